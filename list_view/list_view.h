// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// A parts list as it is shown: the same on the command line, in the list window and on the sorting
// sheet.

#include "resistor_list/list_summary.h"
#include "resistor_list/listed_resistor.h"
#include "resistor_list/sorting_sheet.h"
#include "resistor_list/stock_supply.h"
#include "resistor_list/value_groups.h"

#include <optional>
#include <string>
#include <vector>

namespace tq::view {

struct ListView {
    std::vector<ValueGroup> groups;  // by value, each value's references in the order people count
    ListSummary summary;
    std::string summaryText;              // what the list came to, in one line
    std::vector<std::string> unreadable;  // each row that could not be read: "Zeile 9 (R17): …"
    std::vector<std::string> leftOut;     // "Als DNP ausgelassen (2): R5, R9", other parts
};

// The view of a list, its values on the bands chosen (nothing: as each value shows best).
ListView viewOf(const PartsList& list, std::optional<Mode> bands = std::nullopt);

// The sorting sheet of a view: `listName` (the file's name), the day it is made, and what the stock
// gives for each value where the list is compared with one.
SortingSheet sheetOf(const ListView& view, const std::string& listName, const std::string& date,
                     const std::vector<GroupSupply>& supplies = {});

}  // namespace tq::view
