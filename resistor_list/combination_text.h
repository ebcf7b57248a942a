// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "core/combinations.h"
#include "core/decimal.h"
#include "core/stock_kits.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tq {

// A value as a list shows it, without tolerance: "4.7 KΩ", "0.47 Ω".
std::string ohmsLine(const Decimal& ohms);
// A computed value, to four significant digits: "1.499 KΩ".
std::string ohmsLine(double ohms);

// How far a value lies from its target (a fraction): "+1.06 %", "−0.2 %", "±0 %" when exact.
std::string deviationLine(double fraction);

// The circuit with its parts' value lines: "4.7 KΩ + 270 Ω", "(10 KΩ ∥ 10 KΩ) + 100 Ω",
// "(1 KΩ + 1 KΩ) ∥ 2.2 KΩ"; a single part is its line.
std::string circuitLine(Circuit circuit, const std::array<std::string, 3>& parts);

// The combination's drawers in the order to show them: the larger first among parts that may
// change places ("4.7 KΩ + 270 Ω", "(10 KΩ ∥ 2.2 KΩ) + 100 Ω"), one entry per part.
std::vector<std::size_t> partsInOrder(const Combination& combination, const std::vector<StockDrawer>& drawers);

// The circuit of the combination's drawers, in that order: "4.7 KΩ + 270 Ω".
std::string circuitText(const Combination& combination, const std::vector<StockDrawer>& drawers);

// One part of a combination to take from its drawer: its value line ("4.7 KΩ 5 %") and the colours
// to look for.
struct PartToTake {
    std::string valueLine;
    std::string colours;
};
PartToTake partToTake(const StockDrawer& drawer);

// How far the combination can lie from `target` with each part at the limit of its tolerance (a
// drawer without one held to its series' tolerance).
WorstCase worstCaseOf(const Combination& combination, const std::vector<StockDrawer>& drawers, double target);

// A combination told in full: its circuit of these drawers, the value it makes and its deviation,
// and, where `withWorstCase`, how far it can lie with each part at the limit of its tolerance (a
// drawer without one held to its series' tolerance): "4.7 KΩ + 270 Ω = 4.97 KΩ (−0.06 %;
// schlimmstenfalls −5.06 % bis +4.94 %)".
std::string combinationLine(const Combination& combination, const std::vector<StockDrawer>& drawers, double target,
                            bool withWorstCase);

}  // namespace tq
