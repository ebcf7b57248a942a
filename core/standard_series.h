// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "core/decimal.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tq {

// One IEC 60063 series: its values in the decade 100 to 999, three digits each (E6 to E24 are
// published with two, and stand here with a zero added: 4.7 is 470).
struct StandardSeries {
    std::string_view name;
    std::span<const int> values;
};

// E6, E12, E24, E48, E96 and E192, as published.
std::span<const StandardSeries> standardSeries();

// Names of the series whose values hold the value's significant digits, in the order above;
// none for zero or a value with more than three significant digits.
std::vector<std::string_view> seriesHolding(const Decimal& value);

// The standard value nearest to a value, and how far it lies from it.
struct NearestStandard {
    Decimal value;
    double deviationPercent;  // (standard - value) / value × 100
};

// The value of the named series ("E24", "E96") nearest to a value above zero, in any decade;
// nothing for zero or an unknown name.
std::optional<NearestStandard> nearestInSeries(const Decimal& value, std::string_view seriesName);

// The position (1-based) of the value's three significant digits in E96, as the EIA-96 marking
// numbers them ("01" is 100, "96" is 976); nothing for a value outside E96.
std::optional<int> e96Position(const Decimal& value);

}  // namespace tq
