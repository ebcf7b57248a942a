// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside cli/.

#include "resistor_list/stock_supply.h"
#include "resistor_list/value_groups.h"

#include <string>
#include <vector>

namespace tq::cli {

// "Vorrat „kit-30“: 12 Werte aus der Schublade, 3 mit Ersatz, 2 zu kaufen (5 Stück)"
std::string stockSummary(const std::string& stockName, const std::vector<GroupSupply>& supplies);

// For the table: each value served otherwise than wholly from its drawer, with the ways and the
// bands of every part to take.
std::string substituteLines(const std::vector<ValueGroup>& groups, const std::vector<GroupSupply>& supplies);

}  // namespace tq::cli
