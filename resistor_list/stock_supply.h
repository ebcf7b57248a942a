// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "core/stock_kits.h"
#include "resistor_list/combination_text.h"
#include "resistor_list/value_groups.h"

#include <string>
#include <vector>

namespace tq {

// One way a value of the list is served: from its own drawer, by a neighbour or by a combination,
// `units` times, with the parts to take.
struct WayToServe {
    enum class Kind { OwnDrawer, Neighbour, Combination };
    Kind kind = Kind::OwnDrawer;
    int units = 0;
    std::string text;  // "aus der Schublade", "Nachbar 4.75 KΩ (+1.06 %)", "4.7 KΩ + 270 Ω = 4.97 KΩ (…)"
    std::vector<PartToTake> parts;
    std::vector<std::size_t> drawers;  // each part's drawer, one entry per piece of one unit
};

// What the stock does for one value of the list.
struct GroupSupply {
    enum class State { InStock, Short, Substituted, Buy };
    State state = State::Buy;
    // For a table cell: "im Vorrat: 20 Stück", "reicht nicht: 3 von 5; 2 kaufen", "Nachbar 4.75 KΩ
    // (+1.06 %)", "kaufen".
    std::string text;
    std::vector<WayToServe> ways;
    int toBuy = 0;
};

// Every group of the list against the stock, as planSupply() allocates it (pieces over the whole
// list; a value without a stated tolerance held to its series'), with combinations of up to
// `mostParts` parts.
std::vector<GroupSupply> supplyGroups(const std::vector<ValueGroup>& groups, const std::vector<StockDrawer>& stock,
                                      int mostParts = 3);

// The ways in full, one line each, with the bands of every part: "2 × Nachbar 4.75 KΩ (+1.06 %):
// 4.75 KΩ 1 % gelb violett grün braun braun", then "1 × kaufen".
std::vector<std::string> wayLines(const GroupSupply& supply);

// What a reader needs beside the supply's text: nothing for a value wholly from its own drawer, the
// parts with their bands ("Teile: 4.7 KΩ gelb violett rot gold; 2.2 KΩ rot rot rot gold") where one
// way serves it all, else wayLines().
std::vector<std::string> supplyDetails(const GroupSupply& supply);

}  // namespace tq
