// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "prog_ver.h"

#include "build_numbers.h"
#include "version_text.h"

namespace tq {

std::string ProgVer()
{
    return versionText(build::kMajor, build::kMinor, build::kRevision);
}

}  // namespace tq
