// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "decimal.h"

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

}  // namespace tq
