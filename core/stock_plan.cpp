// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "core/stock_plan.h"

#include "core/standard_series.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace tq {

namespace {

bool fits(const Drawer& drawer, const Need& need) { return !drawer.tolerance || *drawer.tolerance <= need.tolerance; }

// The pieces left, with the drawers that do not fit the need emptied (their indexes kept).
std::vector<StockedValue> fittingStock(const std::vector<Drawer>& stock, const std::vector<int>& left, const Need& need)
{
    std::vector<StockedValue> values(stock.size());
    for (std::size_t i = 0; i < stock.size(); ++i)
        values[i] = {stock[i].ohms, fits(stock[i], need) ? left[i] : 0};
    return values;
}

bool within(const Combination& combination, const Need& need)
{
    return std::abs(combination.deviation) <= need.tolerance;
}

// The best way to make the need from the pieces left: a neighbour where one lies within the
// tolerance (cheap to find), else the best combination of up to `mostParts` parts.
std::optional<Combination> bestWay(const std::vector<StockedValue>& values, const Need& need, int mostParts)
{
    const auto single = closestCombinations(values, need.ohms, 1);
    if (!single.empty() && within(single.front(), need))
        return single.front();
    if (mostParts < 2)
        return std::nullopt;
    const auto best = bestCombination(closestCombinations(values, need.ohms, mostParts), need.tolerance);
    return best && within(*best, need) ? best : std::nullopt;
}

// How many ways there are to make the need, counted only as far as telling one way from several:
// the neighbours within the tolerance, and where there are fewer than two, the circuits that
// come within it.
int waysToMake(const std::vector<StockedValue>& values, const Need& need, int mostParts)
{
    int ways = 0;
    for (const StockedValue& value : values) {
        if (value.pieces > 0 && std::abs(value.ohms - need.ohms) <= need.tolerance * need.ohms)
            ++ways;
    }
    if (ways >= 2 || mostParts < 2)
        return ways;
    for (const Combination& combination : closestCombinations(values, need.ohms, mostParts)) {
        if (partsOf(combination.circuit) > 1 && within(combination, need))
            ++ways;
    }
    return ways;
}

// How many times the pieces left allow the combination.
int timesAllowed(const Combination& combination, const std::vector<int>& left)
{
    int times = std::numeric_limits<int>::max();
    const int parts = partsOf(combination.circuit);
    for (int p = 0; p < parts; ++p) {
        const std::size_t drawer = combination.parts[static_cast<std::size_t>(p)];
        const auto uses = std::count(combination.parts.begin(), combination.parts.begin() + parts, drawer);
        times = std::min(times, static_cast<int>(left[drawer] / uses));
    }
    return times;
}

}  // namespace

double impliedTolerance(const Decimal& ohms)
{
    const auto series = seriesHolding(ohms);
    const auto holds = [&series](std::string_view name) {
        return std::find(series.begin(), series.end(), name) != series.end();
    };
    if (holds("E24"))
        return 0.05;
    if (holds("E96"))
        return 0.01;
    if (holds("E192"))
        return 0.005;
    return 0.05;
}

std::vector<Supply> planSupply(const std::vector<Need>& needs, const std::vector<Drawer>& stock, int mostParts)
{
    std::vector<Supply> supplies(needs.size());
    std::vector<int> left(stock.size());
    for (std::size_t i = 0; i < stock.size(); ++i)
        left[i] = std::max(0, stock[i].pieces);
    std::vector<int> missing(needs.size());
    for (std::size_t n = 0; n < needs.size(); ++n)
        missing[n] = std::max(0, needs[n].count);

    // The value itself, from its drawer: the tighter tolerances first, since a looser need may
    // still take a neighbour.
    std::vector<std::size_t> order(needs.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&needs](std::size_t a, std::size_t b) { return needs[a].tolerance < needs[b].tolerance; });
    for (std::size_t n : order) {
        for (std::size_t d = 0; d < stock.size(); ++d) {
            if (stock[d].ohms != needs[n].ohms || !fits(stock[d], needs[n]))
                continue;
            supplies[n].drawer = d;
            const int taken = std::min(missing[n], left[d]);
            supplies[n].fromDrawer = taken;
            left[d] -= taken;
            missing[n] -= taken;
            break;
        }
    }

    // The rest: what can be made the fewest ways first, so that a value with one way out keeps it.
    std::vector<std::size_t> rest;
    std::vector<int> ways(needs.size());
    for (std::size_t n = 0; n < needs.size(); ++n) {
        if (missing[n] == 0 || needs[n].ohms <= 0)
            continue;
        ways[n] = waysToMake(fittingStock(stock, left, needs[n]), needs[n], mostParts);
        rest.push_back(n);
    }
    std::stable_sort(rest.begin(), rest.end(), [&ways](std::size_t a, std::size_t b) { return ways[a] < ways[b]; });
    for (std::size_t n : rest) {
        while (missing[n] > 0 && ways[n] > 0) {
            const auto way = bestWay(fittingStock(stock, left, needs[n]), needs[n], mostParts);
            if (!way)
                break;
            const int units = std::min(missing[n], timesAllowed(*way, left));
            for (int p = 0; p < partsOf(way->circuit); ++p)
                left[way->parts[static_cast<std::size_t>(p)]] -= units;
            supplies[n].substitutes.push_back({*way, units});
            missing[n] -= units;
        }
    }
    for (std::size_t n = 0; n < needs.size(); ++n)
        supplies[n].toBuy = missing[n];
    return supplies;
}

}  // namespace tq
