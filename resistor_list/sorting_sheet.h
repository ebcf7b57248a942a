// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "resistor_list/value_groups.h"

#include <string>
#include <vector>

namespace tq {

// What a sorting sheet shows: a title, one row per value and the rows that could not be read.
struct SortingSheet {
    std::string listName;  // the parts list's file name
    std::string date;      // the day it is made, "13.12.2026"
    std::vector<ValueGroup> groups;
    std::string summary;                  // what the list came to; empty: counted from the groups
    std::vector<std::string> unreadable;  // rows to look up by hand, "Zeile 9 (R17): …"
    std::vector<std::string> leftOut;     // "Als DNP ausgelassen (2): R5, R9", other parts
    std::vector<bool> found;              // per group, when known: found values come ticked
    // Per group, when a stock was given: what it does for the value ("im Vorrat: 20 Stück") and the
    // parts to take with their bands.
    struct Supply {
        std::string text;
        std::vector<std::string> ways;
    };
    std::vector<Supply> supply;
    bool missingOnly = false;  // only the values not yet found
    bool onePage = false;      // everything on one page, smaller where it must be
};

// What writing a sheet made: its files (one per page for PNG) and its pages.
struct WrittenSheet {
    std::vector<std::string> files;
    int pages = 0;
};

}  // namespace tq
