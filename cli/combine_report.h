// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside cli/.

#include "core/outcome.h"
#include "core/stock_kits.h"

#include <optional>
#include <string>
#include <vector>

namespace tq::cli {

// Where --combine takes its parts from: a stock, or a whole series over the decades a builder
// buys (1 Ω to 10 MΩ, as many pieces of each as a combination can use).
struct CombineSource {
    std::vector<StockDrawer> drawers;
    std::string name;  // "E24 (1 Ω bis 10 MΩ)", "Vorrat „kit-30“"
};

// The source for a series name "E3" to "E192" (E3 is every other value of E6); none for another.
std::optional<CombineSource> seriesSource(const std::string& name);

// What --combine prints for a value: the best ways to make it of at most `mostParts` parts, fewest
// parts within the tolerance (a fraction) first, then the smallest deviation, each with its
// parts' bands; as CSV (Ohm, Teile, Schaltung, Abweichung, worst case, colours) with `csv`.
// Refused when no way comes within the tolerance, naming the closest.
Outcome<std::string> combineReport(const std::string& valueText, std::optional<double> tolerance, int mostParts,
                                   const CombineSource& source, bool csv);

}  // namespace tq::cli
