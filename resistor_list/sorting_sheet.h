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
    std::vector<ValueGroup> groups;
};

}  // namespace tq
