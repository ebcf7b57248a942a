// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "core/standard_series.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tq {

namespace {

// The published tables. E24 and below differ from rounding 10^(i/n) in eight places
// (2.7, 3.0, 3.3, 3.6, 3.9, 4.3, 4.7, 8.2), E192 in one (9.20).
constexpr std::array<int, 6> kE6{100, 150, 220, 330, 470, 680};
// E12 is every second value of E24, and E6 every second value of E12, so a value held by the
// smaller of these series is also held by each larger one.
constexpr std::array<int, 12> kE12{100, 120, 150, 180, 220, 270, 330, 390, 470, 560, 680, 820};
constexpr std::array<int, 24> kE24{100, 110, 120, 130, 150, 160, 180, 200, 220, 240, 270, 300,
                                   330, 360, 390, 430, 470, 510, 560, 620, 680, 750, 820, 910};
// E48 is every second value of E96. Each table here must stay ascending, because seriesHolding and
// e96Position search them by halves.
constexpr std::array<int, 48> kE48{100, 105, 110, 115, 121, 127, 133, 140, 147, 154, 162, 169, 178, 187, 196, 205,
                                   215, 226, 237, 249, 261, 274, 287, 301, 316, 332, 348, 365, 383, 402, 422, 442,
                                   464, 487, 511, 536, 562, 590, 619, 649, 681, 715, 750, 787, 825, 866, 909, 953};
constexpr std::array<int, 96> kE96{100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143,
                                   147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210,
                                   215, 221, 226, 232, 237, 243, 249, 255, 261, 267, 274, 280, 287, 294, 301, 309,
                                   316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412, 422, 432, 442, 453,
                                   464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
                                   681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};
constexpr std::array<int, 192> kE192{
    100, 101, 102, 104, 105, 106, 107, 109, 110, 111, 113, 114, 115, 117, 118, 120, 121, 123, 124, 126, 127, 129,
    130, 132, 133, 135, 137, 138, 140, 142, 143, 145, 147, 149, 150, 152, 154, 156, 158, 160, 162, 164, 165, 167,
    169, 172, 174, 176, 178, 180, 182, 184, 187, 189, 191, 193, 196, 198, 200, 203, 205, 208, 210, 213, 215, 218,
    221, 223, 226, 229, 232, 234, 237, 240, 243, 246, 249, 252, 255, 258, 261, 264, 267, 271, 274, 277, 280, 284,
    287, 291, 294, 298, 301, 305, 309, 312, 316, 320, 324, 328, 332, 336, 340, 344, 348, 352, 357, 361, 365, 370,
    374, 379, 383, 388, 392, 397, 402, 407, 412, 417, 422, 427, 432, 437, 442, 448, 453, 459, 464, 470, 475, 481,
    487, 493, 499, 505, 511, 517, 523, 530, 536, 542, 549, 556, 562, 569, 576, 583, 590, 597, 604, 612, 619, 626,
    634, 642, 649, 657, 665, 673, 681, 690, 698, 706, 715, 723, 732, 741, 750, 759, 768, 777, 787, 796, 806, 816,
    825, 835, 845, 856, 866, 876, 887, 898, 909, 920, 931, 942, 953, 965, 976, 988};

// The order here is the order of seriesHolding's result and of seriesNamed's search. Each span
// takes its size from its std::array.
constexpr std::array<StandardSeries, 6> kSeries{{
    {"E6", kE6},
    {"E12", kE12},
    {"E24", kE24},
    {"E48", kE48},
    {"E96", kE96},
    {"E192", kE192},
}};

}  // namespace

// A view of the static array, valid for the whole program; nothing is copied.
std::span<const StandardSeries> standardSeries() { return kSeries; }

std::vector<std::string_view> seriesHolding(const Decimal& value)
{
    std::vector<std::string_view> names;
    const int digits = value.significantDigits();
    // Zero has no digits to look up, and four or more significant digits can match no three-digit
    // entry.
    if (digits == 0 || digits > 3)
        return names;
    // Pads the significant digits with zeros to the tables' three-digit form. A mantissa of 47
    // with two significant digits becomes 470, and one of 1 becomes 100.
    int threeDigits = static_cast<int>(value.mantissa());
    for (int i = digits; i < 3; ++i)
        threeDigits *= 10;
    for (const StandardSeries& series : kSeries) {
        if (std::binary_search(series.values.begin(), series.values.end(), threeDigits))
            names.push_back(series.name);
    }
    return names;
}

namespace {

// Exact match on the name, so case counts: "e96" finds nothing.
const StandardSeries* seriesNamed(std::string_view name)
{
    for (const StandardSeries& series : kSeries) {
        if (series.name == name)
            return &series;
    }
    return nullptr;
}

}  // namespace

std::optional<NearestStandard> nearestInSeries(const Decimal& value, std::string_view seriesName)
{
    const StandardSeries* series = seriesNamed(seriesName);
    // Refusing zero here also keeps the division by v below away from zero.
    if (!series || value.isZero())
        return std::nullopt;
    // The decade whose three-digit values span the value: 100 × 10^k <= value < 1000 × 10^k.
    const int k = value.significantDigits() + value.exponent() - 3;
    const double v = value.toDouble();
    std::optional<NearestStandard> best;
    const auto consider = [&](int digits, int exponent) {
        const Decimal candidate = Decimal::of(digits, exponent);
        const double deviation = (candidate.toDouble() - v) / v * 100.0;
        // The strict comparison keeps the first of two equally close candidates. That is the lower
        // one, since the candidates run upward.
        if (!best || std::abs(deviation) < std::abs(best->deviationPercent))
            best = NearestStandard{candidate, deviation};
    };
    // Example: 4.7 kΩ held as 47 × 10^2 gives k = 2 + 2 − 3 = 1, so the candidates are each series
    // value × 10, from 1 kΩ to just under 10 kΩ.
    for (int digits : series->values)
        consider(digits, k);
    // The next decade's lowest value, for values near the top of a decade. Take 990 Ω in E24 (k =
    // 0): it lies −8.1 % from 910 but +1.0 % from 1000, so 1 kΩ wins. The decade below needs no
    // candidate, since 100 × 10^k never lies above the value.
    consider(100, k + 1);
    return best;
}

std::optional<int> e96Position(const Decimal& value)
{
    const int digits = value.significantDigits();
    if (digits == 0 || digits > 3)
        return std::nullopt;
    int threeDigits = static_cast<int>(value.mantissa());
    for (int i = digits; i < 3; ++i)
        threeDigits *= 10;
    // Dereferenced without a check, so this relies on kSeries holding a series named exactly
    // "E96".
    const auto& e96 = seriesNamed("E96")->values;
    const auto found = std::lower_bound(e96.begin(), e96.end(), threeDigits);
    // lower_bound gives the first entry not below the digits. Only an equal entry counts, so 471
    // yields nothing.
    if (found == e96.end() || *found != threeDigits)
        return std::nullopt;
    return static_cast<int>(found - e96.begin()) + 1;
}

}  // namespace tq
