// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "value_groups.h"

#include <string>
#include <vector>

namespace tq {

// What a sorting sheet shows: a title and one row per value.
struct SortingSheet {
    std::string listName;  // the parts list's file name
    std::string date;      // the day it is made, "13.12.2026"
    int resistors = 0;
    std::vector<ValueGroup> groups;
};

// The module that draws sorting sheets, loaded only for them (it needs the GUI libraries), and its
// entry: writes the sheet to `path` as PDF, SVG or PNG by the path's ending; false and a German
// reason when it cannot.
inline constexpr char kSheetModule[] = "tarvo-quarnel-sheet.so";
inline constexpr char kSheetEntry[] = "tq_write_sheet";
using SheetEntry = bool (*)(const SortingSheet& sheet, const std::string& path, std::string& error);

}  // namespace tq
