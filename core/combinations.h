// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace tq {

// How up to three parts make one value: a single part, two or three in series or in parallel, or
// a pair in series or parallel with a third in the other way.
enum class Circuit {
    Single,            // a
    Series2,           // a + b
    Parallel2,         // a ∥ b
    Series3,           // a + b + c
    Parallel3,         // a ∥ b ∥ c
    SeriesInParallel,  // (a + b) ∥ c
    ParallelInSeries,  // (a ∥ b) + c
};

// The number of parts a circuit takes.
int partsOf(Circuit circuit);

// A stocked value: ohms (above zero) and the pieces there are of it.
struct StockedValue {
    double ohms = 0;
    int pieces = 0;
};

// One way to make the target: the parts (indexes into the stock, as many as the circuit takes),
// the value they make and how far it lies from the target, as a fraction (+0.01 is 1 % above).
struct Combination {
    Circuit circuit = Circuit::Single;
    std::array<std::size_t, 3> parts{};
    double ohms = 0;
    double deviation = 0;
};

// The value a circuit of these parts makes.
double combinedOhms(Circuit circuit, double a, double b, double c);

// How far a circuit's value can lie from `target` when each part is off by as much as its own
// tolerance allows (fractions: 0.05 for 5 %): every circuit here grows with each of its parts, so
// the extremes are all parts at their lowest and all at their highest.
struct WorstCase {
    double low = 0;   // deviation with every part at its lowest
    double high = 0;  // and at its highest
};
WorstCase worstCase(Circuit circuit, const std::array<double, 3>& ohms, const std::array<double, 3>& tolerances,
                    double target);

// For every circuit of at most `mostParts` parts, the combination of stocked parts closest to
// `target` (above zero) that the pieces allow (a value used twice needs two pieces), or none where
// the stock has too few pieces for that circuit. Exhaustive, yet not by trying every triple: the
// stock is sorted once and each pair looks up its third part. Expects values above zero.
std::vector<Combination> closestCombinations(const std::vector<StockedValue>& stock, double target, int mostParts);

// Whether `a` is better than `b`: one within `tolerance` (a fraction, 0.01 for 1 %) before one
// outside it; within it the fewer parts, then the smaller deviation; outside it the smaller deviation.
bool betterCombination(const Combination& a, const Combination& b, double tolerance);

// The best of them, as betterCombination() orders them.
std::optional<Combination> bestCombination(const std::vector<Combination>& combinations, double tolerance);

}  // namespace tq
