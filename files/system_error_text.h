// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

namespace tq::files {

// Why a file could not be written, in German, from the system's error number ("auf dem
// Datenträger ist kein Platz mehr"); the system's own words would be English.
std::string writeErrorText(int error);

}  // namespace tq::files
