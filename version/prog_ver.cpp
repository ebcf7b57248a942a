// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "version/prog_ver.h"

#include "version/build_numbers.h"
#include "version/version_text.h"

namespace tq {

std::string ProgVer() { return versionText(build::kMajor, build::kMinor, build::kRevision); }

}  // namespace tq
