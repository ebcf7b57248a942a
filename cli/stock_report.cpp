// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "cli/stock_report.h"

namespace tq::cli {

std::string stockSummary(const std::string& stockName, const std::vector<GroupSupply>& supplies)
{
    // Each group counts once in at most one of inStock and substituted; piecesToBuy sums the
    // pieces, while toBuy counts groups.
    int inStock = 0, substituted = 0, toBuy = 0, piecesToBuy = 0;
    for (const GroupSupply& supply : supplies) {
        inStock += supply.state == GroupSupply::State::InStock ? 1 : 0;
        // A group that is not in stock and needs nothing bought is served by substitutes.
        substituted += supply.toBuy == 0 && supply.state != GroupSupply::State::InStock ? 1 : 0;
        toBuy += supply.toBuy > 0 ? 1 : 0;
        piecesToBuy += supply.toBuy;
    }
    const auto values = [](int n) { return std::to_string(n) + (n == 1 ? " Wert" : " Werte"); };
    std::string line = "Vorrat " + stockName + ": " + values(inStock) + " aus der Schublade, " +
                       std::to_string(substituted) + " mit Ersatz, " + std::to_string(toBuy) + " zu kaufen";
    // For example, groups needing 2 and 3 pieces give "2 zu kaufen (5 Stück)".
    if (piecesToBuy > 0)
        line += " (" + std::to_string(piecesToBuy) + " Stück)";
    return line;
}

std::string substituteLines(const std::vector<ValueGroup>& groups, const std::vector<GroupSupply>& supplies)
{
    std::string text;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // supplies is read by the same index as groups, so it must hold at least one entry per
        // group.
        const GroupSupply& supply = supplies[g];
        if (supply.state == GroupSupply::State::InStock || supply.state == GroupSupply::State::Buy)
            continue;
        // The heading, led by a blank line, appears once before the first listed group and never
        // when every group is in stock or bought.
        if (text.empty())
            text = "\nAus dem Vorrat statt des Werts selbst:\n";
        text += groups[g].valueLine + " (" + std::to_string(groups[g].count) + "):\n";
        for (const std::string& line : wayLines(supply))
            text += "  " + line + "\n";
    }
    return text;
}

}  // namespace tq::cli
