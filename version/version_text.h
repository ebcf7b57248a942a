// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

namespace tq {

// Returns the version text for any build numbers: major, ".", the last two digits of "00"+minor,
// then a suffix chosen by the revision (".5", " Alpha 3", " Beta", "ß", or nothing). UTF-8.
std::string versionText(unsigned major, unsigned minor, unsigned revision);

}  // namespace tq
