// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// How much a stock covers: the share of the E24 values from 10 Ω to 1 MΩ that up to one, two and
// three of its parts make within ±1 % and within ±5 % (pieces counted, each value on its own).
// Usage: kit-coverage [KIT]   (default kit-30; also e12, e24, e96)
#include "core/combinations.h"
#include "core/stock_kits.h"

#include <cmath>
#include <cstdio>
#include <string>

int main(int argc, char* argv[])
{
    const std::string name = argc > 1 ? argv[1] : "kit-30";
    const auto kit = tq::builtInKit(name);
    const auto targets = tq::builtInKit("e24");
    if (!kit || !targets) {
        std::fprintf(stderr, "kit-coverage: no kit %s\n", name.c_str());
        return 2;
    }
    std::vector<tq::StockedValue> stock;
    for (const tq::StockDrawer& drawer : *kit)
        stock.push_back({drawer.ohms.toDouble(), drawer.pieces});
    std::printf("%s: E24 values 10 Ω to 1 MΩ (%zu) made with at most\n", name.c_str(), targets->size());
    std::printf("           1 part   2 parts   3 parts\n");
    for (double tolerance : {0.01, 0.05}) {
        std::printf("  ±%.0f %%  ", tolerance * 100);
        for (int parts = 1; parts <= 3; ++parts) {
            int reached = 0;
            for (const tq::StockDrawer& target : *targets) {
                const auto ways = tq::closestCombinations(stock, target.ohms.toDouble(), parts);
                const auto best = tq::bestCombination(ways, tolerance);
                reached += best && std::abs(best->deviation) <= tolerance ? 1 : 0;
            }
            std::printf("  %5.1f %%", 100.0 * reached / static_cast<double>(targets->size()));
        }
        std::printf("\n");
    }
    return 0;
}
