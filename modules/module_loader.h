// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "core/outcome.h"
#include "modules/module_entries.h"

#include <string>

namespace tq::modules {

// The full path of one of the program's modules, found from where the program itself lies, never
// from the environment or the working folder.
Outcome<std::string> modulePath(const std::string& fileName);

// Opens a module file and returns its exported `symbol`; refused with a German reason (the
// loader's own words, or that the file is no module of this program).
Outcome<void*> findSymbol(const std::string& fileName, const char* symbol);

// Loads a module and returns its entry, typed.
template <typename Function>
Outcome<Function> loadEntry(const ModuleEntry<Function>& entry)
{
    const auto found = findSymbol(entry.file, entry.symbol);
    if (!found)
        return Outcome<Function>::failure(found.error);
    return Outcome<Function>::success(reinterpret_cast<Function>(*found.value));
}

}  // namespace tq::modules
