// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "outcome.h"

#include <string>

namespace tq::cli {

// The full path of one of the program's modules ("tarvo-quarnel-window.so"), found from where the
// program itself lies, never from the environment or the working folder.
Outcome<std::string> modulePath(const std::string& fileName);

// Opens that module and returns its function `entry`; refused with a German reason (the loader's
// own words, or that the file is no module of this program).
Outcome<void*> moduleEntry(const std::string& fileName, const char* entry);

}  // namespace tq::cli
