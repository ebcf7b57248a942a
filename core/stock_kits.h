// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "core/decimal.h"

#include <optional>
#include <string_view>
#include <vector>

namespace tq {

// A drawer of a stock: a value, its pieces and, where known, its tolerance in percent.
struct StockDrawer {
    Decimal ohms;
    int pieces = 0;
    std::optional<Decimal> tolerancePercent;
};

// The kits a builder starts a stock from: "kit-30" (the common assortment: 30 values from 10 Ω to
// 1 MΩ, 20 pieces each), "e12" and "e24" (10 Ω to 1 MΩ, 10 pieces each, 5 %) and "e96" (10 Ω to
// 1 MΩ, 10 pieces each, 1 %). None for another name.
std::optional<std::vector<StockDrawer>> builtInKit(std::string_view name);

// The names builtInKit() knows, for messages.
std::vector<std::string_view> builtInKitNames();

}  // namespace tq
