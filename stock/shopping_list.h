// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "resistor_list/stock_supply.h"
#include "resistor_list/value_groups.h"

#include <string>
#include <vector>

namespace tq::stock {

// What to order: one CSV record per value the stock cannot serve (all values without a stock):
// Anzahl, Ohm, Toleranz as --csv writes them, then Wert, Farben to look for, Bauform (the packages
// the list names: "0805", "0207", "SMD"), Referenzen.
std::string shoppingCsv(const std::vector<ValueGroup>& groups, const std::vector<GroupSupply>* supplies);

}  // namespace tq::stock
