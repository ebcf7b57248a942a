// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "core/combinations.h"
#include "core/decimal.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace tq {

// What a parts list needs of one value: how many, and how far a part may lie from it (a fraction,
// 0.05 for 5 %).
struct Need {
    double ohms = 0;
    int count = 0;
    double tolerance = 0.05;
};

// A drawer of the stock: its value, its pieces and, where known, its parts' tolerance (a fraction).
struct Drawer {
    double ohms = 0;
    int pieces = 0;
    std::optional<double> tolerance;
};

// Some of a need served by another value or by a combination of drawers (indexes into the stock),
// `units` times; a neighbour is a Single combination.
struct Substitute {
    Combination combination;
    int units = 0;
};

// How one need is served: pieces of its own value from its drawer, then substitutes, then the rest
// bought.
struct Supply {
    std::optional<std::size_t> drawer;  // the drawer of the value itself, when the stock has one that fits
    int fromDrawer = 0;
    std::vector<Substitute> substitutes;
    int toBuy = 0;
};

// The tolerance a value without a stated one is held to: 5 % for a value of E24 (and so of E6 and
// E12, whose wider tolerances nobody builds to today), 1 % for one of E96, 0.5 % for one of E192,
// else 5 %.
double impliedTolerance(const Decimal& ohms);

// Serves every need from the stock, no drawer giving more pieces than it holds. A drawer fits a need
// when its tolerance is not known or no wider than the need's. Its own value is taken first, for all
// needs (the tighter tolerance first where two want the same drawer); then, the needs that can be
// made the fewest ways first, a neighbour within the need's tolerance (the closest), then the best
// combination of at most `mostParts` parts within it (fewest parts, then the smallest deviation),
// again as long as pieces last; what is left is bought. One Supply per need, in the needs' order.
std::vector<Supply> planSupply(const std::vector<Need>& needs, const std::vector<Drawer>& stock, int mostParts = 3);

}  // namespace tq
