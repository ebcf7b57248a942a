// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "core/stock_kits.h"

#include "core/standard_series.h"

#include <algorithm>
#include <array>

namespace tq {

namespace {

// The common 30-value assortment, in ohms as mantissa and power of ten.
constexpr std::array<std::pair<int, int>, 30> kKit30{{
    {10, 0},  {22, 0},  {47, 0}, {100, 0}, {150, 0}, {200, 0}, {220, 0}, {270, 0}, {330, 0}, {470, 0},
    {510, 0}, {680, 0}, {1, 3},  {2, 3},   {22, 2},  {33, 2},  {47, 2},  {51, 2},  {68, 2},  {10, 3},
    {20, 3},  {47, 3},  {51, 3}, {68, 3},  {100, 3}, {220, 3}, {300, 3}, {470, 3}, {680, 3}, {1, 6},
}};

// A whole series from 10 Ω up to 1 MΩ.
std::vector<StockDrawer> seriesKit(std::string_view series, int pieces, int tolerancePercent)
{
    const auto all = standardSeries();
    const auto found =
        std::find_if(all.begin(), all.end(), [series](const StandardSeries& s) { return s.name == series; });
    std::vector<StockDrawer> drawers;
    // Values stand as three digits (470 for 4.7): 10 Ω is 100 × 10^-1.
    for (int exponent = -1; exponent <= 3; ++exponent) {
        for (int value : found->values)
            drawers.push_back({Decimal::of(value, exponent), pieces, Decimal::of(tolerancePercent)});
    }
    drawers.push_back({Decimal::of(1, 6), pieces, Decimal::of(tolerancePercent)});
    return drawers;
}

}  // namespace

std::optional<std::vector<StockDrawer>> builtInKit(std::string_view name)
{
    if (name == "kit-30") {
        std::vector<StockDrawer> drawers;
        for (const auto& [mantissa, exponent] : kKit30)
            drawers.push_back({Decimal::of(mantissa, exponent), 20, std::nullopt});
        return drawers;
    }
    if (name == "e12")
        return seriesKit("E12", 10, 5);
    if (name == "e24")
        return seriesKit("E24", 10, 5);
    if (name == "e96")
        return seriesKit("E96", 10, 1);
    return std::nullopt;
}

std::vector<std::string_view> builtInKitNames() { return {"kit-30", "e12", "e24", "e96"}; }

}  // namespace tq
