// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

namespace tq {

// Returns the version text of this build ("1.10"), from the numbers the build was configured with.
std::string ProgVer();

}  // namespace tq
