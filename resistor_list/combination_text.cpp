// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "resistor_list/combination_text.h"

#include "core/number_text.h"
#include "core/stock_plan.h"
#include "resistor_list/value_groups.h"

#include <algorithm>
#include <cmath>

namespace tq {

namespace {

std::string withLeadingZero(std::string text)
{
    // In a list ".47 Ω" stands beside "47 Ω": a missed dot is a part a hundred times off.
    if (text.starts_with('.'))
        text.insert(0, "0");
    return text;
}

// Rounds to `digits` significant digits by scaling from the decimal exponent. For example,
// 0.0123456 with 4 digits has floor(log10) = -2 and a scale of 10^5, giving 1234.56, then 1235,
// then 0.01235. Zero and negative values are returned as they are, since log10 has no finite value
// there.
double roundedTo(double value, int digits)
{
    if (value <= 0)
        return value;
    const double scale = std::pow(10.0, digits - 1 - static_cast<int>(std::floor(std::log10(value))));
    return std::round(value * scale) / scale;
}

}  // namespace

std::string ohmsLine(const Decimal& ohms) { return withLeadingZero(valueText(ohms)) + "Ω"; }

// A computed total is first cut to 4 significant digits; the Decimal overload above prints a stock
// value exactly as stored.
std::string ohmsLine(double ohms) { return withLeadingZero(valueText(roundedTo(ohms, 4))) + "Ω"; }

// The fraction becomes a percentage rounded to two decimals, for example 0.012345 gives 1.2345 %,
// shown as +1.23 %. A nonzero deviation that rounds to zero keeps its sign as 0.00, and only an
// exact zero is shown as ±0 %.
std::string deviationLine(double fraction)
{
    const double percent = fraction * 100;
    const double rounded = std::round(percent * 100.0) / 100.0;
    if (rounded == 0)
        return percent == 0 ? "±0 %" : (percent < 0 ? "\u22120.00 %" : "+0.00 %");
    // The minus uses U+2212 rather than a hyphen.
    return (rounded < 0 ? "\u2212" : "+") + withLeadingZero(numberText(std::abs(rounded))) + " %";
}

std::string circuitLine(Circuit circuit, const std::array<std::string, 3>& parts)
{
    const std::string& a = parts[0];
    const std::string& b = parts[1];
    const std::string& c = parts[2];
    switch (circuit) {
    case Circuit::Single: return a;
    case Circuit::Series2: return a + " + " + b;
    case Circuit::Parallel2: return a + " ∥ " + b;
    case Circuit::Series3: return a + " + " + b + " + " + c;
    case Circuit::Parallel3: return a + " ∥ " + b + " ∥ " + c;
    case Circuit::SeriesInParallel: return "(" + a + " + " + b + ") ∥ " + c;
    case Circuit::ParallelInSeries: return "(" + a + " ∥ " + b + ") + " + c;
    }
    // Reached only for a value outside the enumerators.
    return a;
}

std::vector<std::size_t> partsInOrder(const Combination& combination, const std::vector<StockDrawer>& drawers)
{
    // Only the first partsOf(circuit) entries are used; the remaining slots are ignored.
    std::vector<std::size_t> parts(combination.parts.begin(), combination.parts.begin() + partsOf(combination.circuit));
    const auto larger = [&drawers](std::size_t a, std::size_t b) {
        return drawers[a].ohms.toDouble() > drawers[b].ohms.toDouble();
    };
    // In the mixed circuits only the pair may change places; the third part stands alone.
    const bool mixed =
        combination.circuit == Circuit::SeriesInParallel || combination.circuit == Circuit::ParallelInSeries;
    // Sorted from largest to smallest resistance, so a series of 100 and 470 reads as 470 first.
    // In the mixed circuits only the first two are sorted.
    std::sort(parts.begin(), mixed ? parts.begin() + 2 : parts.end(), larger);
    return parts;
}

std::string circuitText(const Combination& combination, const std::vector<StockDrawer>& drawers)
{
    std::array<std::string, 3> lines;
    const std::vector<std::size_t> parts = partsInOrder(combination, drawers);
    for (std::size_t p = 0; p < parts.size(); ++p)
        lines[p] = ohmsLine(drawers[parts[p]].ohms);
    return circuitLine(combination.circuit, lines);
}

PartToTake partToTake(const StockDrawer& drawer)
{
    ListedResistor resistor;
    resistor.ohms = drawer.ohms;
    resistor.tolerancePercent = drawer.tolerancePercent;
    // A single resistor is grouped so that its value line and colours come out exactly as they do
    // in the list's groups.
    const std::vector<ValueGroup> groups = groupResistors({resistor});
    return {groups.front().valueLine, coloursToLookFor(groups.front())};
}

WorstCase worstCaseOf(const Combination& combination, const std::vector<StockDrawer>& drawers, double target)
{
    // The slots the circuit does not use stay at 1 with zero tolerance.
    std::array<double, 3> ohms{1, 1, 1};
    std::array<double, 3> tolerances{};
    for (int p = 0; p < partsOf(combination.circuit); ++p) {
        const StockDrawer& drawer = drawers[combination.parts[static_cast<std::size_t>(p)]];
        ohms[static_cast<std::size_t>(p)] = drawer.ohms.toDouble();
        tolerances[static_cast<std::size_t>(p)] =
            drawer.tolerancePercent ? drawer.tolerancePercent->toDouble() / 100 : impliedTolerance(drawer.ohms);
    }
    return worstCase(combination.circuit, ohms, tolerances, target);
}

std::string combinationLine(const Combination& combination, const std::vector<StockDrawer>& drawers, double target,
                            bool withWorstCase)
{
    std::string line = circuitText(combination, drawers);
    // A single part is its own total, so " = total" appears only for two or three parts.
    if (partsOf(combination.circuit) > 1)
        line += " = " + ohmsLine(combination.ohms);
    line += " (" + deviationLine(combination.deviation);
    // The worst case adds the low and high deviations after a semicolon, inside the same
    // parentheses as the nominal deviation.
    if (withWorstCase) {
        const WorstCase worst = worstCaseOf(combination, drawers, target);
        line += "; schlimmstenfalls " + deviationLine(worst.low) + " bis " + deviationLine(worst.high);
    }
    return line + ")";
}

}  // namespace tq
