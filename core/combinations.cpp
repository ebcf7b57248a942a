// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "core/combinations.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tq {

namespace {

double parallel(double a, double b) { return a * b / (a + b); }

// The stock's values in ascending order, with where each stands in the stock.
struct Sorted {
    std::vector<double> ohms;
    std::vector<std::size_t> index;
    std::vector<int> pieces;
};

Sorted sortedStock(const std::vector<StockedValue>& stock)
{
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < stock.size(); ++i) {
        if (stock[i].pieces > 0 && stock[i].ohms > 0)
            order.push_back(i);
    }
    std::sort(order.begin(), order.end(),
              [&stock](std::size_t a, std::size_t b) { return stock[a].ohms < stock[b].ohms; });
    Sorted sorted;
    for (std::size_t i : order) {
        sorted.ohms.push_back(stock[i].ohms);
        sorted.index.push_back(i);
        sorted.pieces.push_back(stock[i].pieces);
    }
    return sorted;
}

// Whether the pieces allow these sorted positions together (a position twice takes two pieces).
bool enoughPieces(const Sorted& sorted, std::initializer_list<std::size_t> positions)
{
    for (std::size_t p : positions) {
        const auto uses = std::count(positions.begin(), positions.end(), p);
        if (uses > sorted.pieces[p])
            return false;
    }
    return true;
}

// Keeps the closer of two candidates.
void keepCloser(std::optional<Combination>& best, Circuit circuit, std::array<std::size_t, 3> parts, double ohms,
                double target)
{
    const double deviation = (ohms - target) / target;
    if (!best || std::abs(deviation) < std::abs(best->deviation))
        best = Combination{circuit, parts, ohms, deviation};
}

// With the other parts fixed (sorted positions in `fixed`), the part whose value makes `make(x)`
// closest to the target: the value is monotone in that part, so the nearest allowed positions
// on either side of where it would lie are the only ones to try. `cursor` is where the last look-up
// of the same sweep ended: the ideal part moves one way as the sweep goes on, so walking from
// there costs little over the whole sweep (two pointers instead of a binary search each time).
template <typename Make>
void closestThird(const Sorted& sorted, std::initializer_list<std::size_t> fixed, double ideal, Make make,
                  double target, Circuit circuit, std::optional<Combination>& best, std::size_t& cursor)
{
    std::size_t at = std::min(cursor, sorted.ohms.size());
    while (at > 0 && sorted.ohms[at - 1] >= ideal)
        --at;
    while (at < sorted.ohms.size() && sorted.ohms[at] < ideal)
        ++at;
    cursor = at;
    // The fixed parts were checked by the caller: only `p` among them can run out.
    const auto allowed = [&](std::size_t p) {
        return 1 + std::count(fixed.begin(), fixed.end(), p) <= sorted.pieces[p];
    };
    const auto consider = [&](std::size_t p) {
        std::array<std::size_t, 3> parts{};
        std::size_t n = 0;
        for (std::size_t q : fixed)
            parts[n++] = sorted.index[q];
        parts[n] = sorted.index[p];
        keepCloser(best, circuit, parts, make(sorted.ohms[p]), target);
    };
    for (std::size_t p = at; p < sorted.ohms.size(); ++p) {
        if (allowed(p)) {
            consider(p);
            break;
        }
    }
    for (std::size_t p = at; p-- > 0;) {
        if (allowed(p)) {
            consider(p);
            break;
        }
    }
}

// Three parts are sought among this many values at most: the pairs grow with the square of the
// stock. A larger stock is thinned evenly along its sorted values for them; its one and two part
// ways, which use every value, already lie closer than any tolerance.
constexpr std::size_t kMostValuesForThreeParts = 2000;

Sorted thinned(const Sorted& sorted)
{
    const std::size_t n = sorted.ohms.size();
    if (n <= kMostValuesForThreeParts)
        return sorted;
    Sorted fewer;
    const std::size_t step = (n + kMostValuesForThreeParts - 1) / kMostValuesForThreeParts;
    for (std::size_t i = 0; i < n; i += step) {
        fewer.ohms.push_back(sorted.ohms[i]);
        fewer.index.push_back(sorted.index[i]);
        fewer.pieces.push_back(sorted.pieces[i]);
    }
    return fewer;
}

// The closest way of each three-part circuit among the values of `sorted`.
void searchThreeParts(const Sorted& sorted, double target, std::optional<Combination>& series3,
                      std::optional<Combination>& parallel3, std::optional<Combination>& seriesInParallel,
                      std::optional<Combination>& parallelInSeries)
{
    const std::size_t n = sorted.ohms.size();
    for (std::size_t a = 0; a < n; ++a) {
        // As b grows, every third part's ideal value falls.
        std::size_t series3Cursor = n, parallel3Cursor = n, seriesInParallelCursor = n, parallelInSeriesCursor = n;
        for (std::size_t b = a; b < n; ++b) {
            if (!enoughPieces(sorted, {a, b}))
                continue;
            const double x = sorted.ohms[a];
            const double y = sorted.ohms[b];
            closestThird(
                sorted, {a, b}, target - x - y, [x, y](double z) { return x + y + z; }, target, Circuit::Series3,
                series3, series3Cursor);
            const double pair = 1.0 / (1.0 / x + 1.0 / y);
            closestThird(
                sorted, {a, b}, pair > target ? 1.0 / (1.0 / target - 1.0 / pair) : sorted.ohms.back() + 1,
                [x, y](double z) { return 1.0 / (1.0 / x + 1.0 / y + 1.0 / z); }, target, Circuit::Parallel3, parallel3,
                parallel3Cursor);
            // The pair in series, parallel to the third; the pair in parallel, in series with it.
            const double sum = x + y;
            closestThird(
                sorted, {a, b}, sum > target ? 1.0 / (1.0 / target - 1.0 / sum) : sorted.ohms.back() + 1,
                [sum](double z) { return parallel(sum, z); }, target, Circuit::SeriesInParallel, seriesInParallel,
                seriesInParallelCursor);
            closestThird(
                sorted, {a, b}, target - pair, [pair](double z) { return pair + z; }, target, Circuit::ParallelInSeries,
                parallelInSeries, parallelInSeriesCursor);
        }
    }
}

}  // namespace

int partsOf(Circuit circuit)
{
    switch (circuit) {
    case Circuit::Single: return 1;
    case Circuit::Series2:
    case Circuit::Parallel2: return 2;
    default: return 3;
    }
}

double combinedOhms(Circuit circuit, double a, double b, double c)
{
    switch (circuit) {
    case Circuit::Single: return a;
    case Circuit::Series2: return a + b;
    case Circuit::Parallel2: return parallel(a, b);
    case Circuit::Series3: return a + b + c;
    case Circuit::Parallel3: return 1.0 / (1.0 / a + 1.0 / b + 1.0 / c);
    case Circuit::SeriesInParallel: return parallel(a + b, c);
    case Circuit::ParallelInSeries: return parallel(a, b) + c;
    }
    return a;
}

WorstCase worstCase(Circuit circuit, const std::array<double, 3>& ohms, const std::array<double, 3>& tolerances,
                    double target)
{
    const auto at = [&](double sign) {
        return combinedOhms(circuit, ohms[0] * (1 + sign * tolerances[0]), ohms[1] * (1 + sign * tolerances[1]),
                            ohms[2] * (1 + sign * tolerances[2]));
    };
    return {(at(-1) - target) / target, (at(+1) - target) / target};
}

std::vector<Combination> closestCombinations(const std::vector<StockedValue>& stock, double target, int mostParts)
{
    const Sorted sorted = sortedStock(stock);
    const std::size_t n = sorted.ohms.size();
    std::vector<Combination> found;
    const auto add = [&found](const std::optional<Combination>& best) {
        if (best)
            found.push_back(*best);
    };
    if (n == 0 || target <= 0)
        return found;

    std::optional<Combination> single;
    std::size_t singleCursor = n;
    closestThird(
        sorted, {}, target, [](double x) { return x; }, target, Circuit::Single, single, singleCursor);
    add(single);
    if (mostParts < 2)
        return found;

    std::optional<Combination> series2, parallel2;
    std::size_t series2Cursor = n, parallel2Cursor = n;
    for (std::size_t a = 0; a < n; ++a) {
        const double x = sorted.ohms[a];
        closestThird(
            sorted, {a}, target - x, [x](double y) { return x + y; }, target, Circuit::Series2, series2, series2Cursor);
        // a ∥ y = target: y = 1 / (1/target − 1/a), only for a above the target.
        if (x > target)
            closestThird(
                sorted, {a}, 1.0 / (1.0 / target - 1.0 / x), [x](double y) { return parallel(x, y); }, target,
                Circuit::Parallel2, parallel2, parallel2Cursor);
        else
            closestThird(
                sorted, {a}, sorted.ohms.back() + 1, [x](double y) { return parallel(x, y); }, target,
                Circuit::Parallel2, parallel2, parallel2Cursor);
    }
    add(series2);
    add(parallel2);
    if (mostParts < 3)
        return found;

    std::optional<Combination> series3, parallel3, seriesInParallel, parallelInSeries;
    const Sorted three = thinned(sorted);
    searchThreeParts(three, target, series3, parallel3, seriesInParallel, parallelInSeries);
    add(series3);
    add(parallel3);
    add(seriesInParallel);
    add(parallelInSeries);
    return found;
}

bool betterCombination(const Combination& a, const Combination& b, double tolerance)
{
    const bool aWithin = std::abs(a.deviation) <= tolerance;
    const bool bWithin = std::abs(b.deviation) <= tolerance;
    if (aWithin != bWithin)
        return aWithin;
    if (aWithin && partsOf(a.circuit) != partsOf(b.circuit))
        return partsOf(a.circuit) < partsOf(b.circuit);
    return std::abs(a.deviation) < std::abs(b.deviation);
}

std::optional<Combination> bestCombination(const std::vector<Combination>& combinations, double tolerance)
{
    std::optional<Combination> best;
    for (const Combination& combination : combinations) {
        if (!best || betterCombination(combination, *best, tolerance))
            best = combination;
    }
    return best;
}

}  // namespace tq
