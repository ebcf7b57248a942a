// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "resistor_list/stock_supply.h"

#include "core/stock_plan.h"

namespace tq {

namespace {

// "20 Stück".
std::string piecesText(int pieces) { return std::to_string(pieces) + " Stück"; }

WayToServe substituteWay(const Substitute& substitute, const std::vector<StockDrawer>& stock, double target)
{
    WayToServe way;
    // A substitute with a single part is a neighbouring value from one drawer. Its text is
    // prefixed "Nachbar " and has no worst case, while combinations state theirs.
    const bool single = substitute.combination.circuit == Circuit::Single;
    way.kind = single ? WayToServe::Kind::Neighbour : WayToServe::Kind::Combination;
    way.units = substitute.units;
    way.text = (single ? "Nachbar " : "") + combinationLine(substitute.combination, stock, target, !single);
    // Parts and drawers are pushed in the same display order, so parts[i] is taken from
    // drawers[i].
    for (std::size_t drawer : partsInOrder(substitute.combination, stock)) {
        way.parts.push_back(partToTake(stock[drawer]));
        way.drawers.push_back(drawer);
    }
    return way;
}

// The parts' value lines with their colours, joined by "; ": "4.7 KΩ gelb violett rot gold; 2.2 KΩ
// rot rot rot gold".
std::string partsLine(const WayToServe& way)
{
    std::string line;
    for (std::size_t p = 0; p < way.parts.size(); ++p)
        line += (p == 0 ? "" : "; ") + way.parts[p].valueLine + " " + way.parts[p].colours;
    return line;
}

}  // namespace

std::vector<GroupSupply> supplyGroups(const std::vector<ValueGroup>& groups, const std::vector<StockDrawer>& stock,
                                      int mostParts)
{
    // Tolerances go to planSupply as fractions, 1 % as 0.01; a group without one takes
    // impliedTolerance of its value.
    std::vector<Need> needs;
    for (const ValueGroup& group : groups)
        needs.push_back(
            {group.ohms.toDouble(), group.count,
             group.tolerancePercent ? group.tolerancePercent->toDouble() / 100 : impliedTolerance(group.ohms)});
    // A drawer without a tolerance is passed with none, so the planner can apply its own rule to
    // it.
    std::vector<Drawer> drawers;
    for (const StockDrawer& drawer : stock)
        drawers.push_back(
            {drawer.ohms.toDouble(), drawer.pieces,
             drawer.tolerancePercent ? std::optional(drawer.tolerancePercent->toDouble() / 100) : std::nullopt});
    // Pieces are allocated over the whole list at once, and the result is read below by group
    // index, one supply per need in the same order.
    const std::vector<Supply> supplies = planSupply(needs, drawers, mostParts);

    std::vector<GroupSupply> result;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const Supply& supply = supplies[g];
        const int count = groups[g].count;
        GroupSupply served;
        served.toBuy = supply.toBuy;
        std::vector<std::string> pieces;
        // When the own drawer gives anything, it is the first way, with the drawer's part and
        // bands.
        if (supply.fromDrawer > 0) {
            WayToServe own;
            own.units = supply.fromDrawer;
            own.text = "aus der Schublade";
            own.parts.push_back(partToTake(stock[*supply.drawer]));
            own.drawers.push_back(*supply.drawer);
            served.ways.push_back(own);
            // A drawer that covers the count shows its stock, e.g. "im Vorrat: 20 Stück";
            // otherwise the share it gives: "reicht nicht: 3 von 5".
            pieces.push_back(supply.fromDrawer == count ? "im Vorrat: " + piecesText(stock[*supply.drawer].pieces)
                                                        : "reicht nicht: " + std::to_string(supply.fromDrawer) +
                                                              " von " + std::to_string(count));
        }
        // A drawer of the value that is empty (or emptied by the list's other rows) is said too.
        if (supply.drawer && supply.fromDrawer == 0 && count > 0)
            pieces.push_back("reicht nicht: 0 von " + std::to_string(count));
        // Each substitute adds a way and a piece of text, prefixed with its units unless it alone
        // serves the whole count: "2 × Nachbar 4.75 KΩ (+1.06 %)".
        for (const Substitute& substitute : supply.substitutes) {
            served.ways.push_back(substituteWay(substitute, stock, needs[g].ohms));
            const WayToServe& way = served.ways.back();
            pieces.push_back(way.units == count ? way.text : std::to_string(way.units) + " × " + way.text);
        }
        if (supply.toBuy > 0)
            pieces.push_back(supply.toBuy == count ? "kaufen" : std::to_string(supply.toBuy) + " kaufen");
        for (const std::string& piece : pieces)
            served.text += (served.text.empty() ? "" : "; ") + piece;
        // InStock when the own drawer covers the count. Short whenever the value has a drawer that
        // falls short, even an empty one. Substituted when substitutes leave less than the count
        // to buy. Otherwise Buy.
        served.state = supply.fromDrawer == count               ? GroupSupply::State::InStock
                       : supply.fromDrawer > 0 || supply.drawer ? GroupSupply::State::Short
                       : supply.toBuy < count                   ? GroupSupply::State::Substituted
                                                                : GroupSupply::State::Buy;
        result.push_back(std::move(served));
    }
    return result;
}

std::vector<std::string> wayLines(const GroupSupply& supply)
{
    std::vector<std::string> lines;
    // Unlike the cell text, every line carries its units, and each line ends with the parts and
    // their bands.
    for (const WayToServe& way : supply.ways)
        lines.push_back(std::to_string(way.units) + " × " + way.text + ": " + partsLine(way));
    if (supply.toBuy > 0)
        lines.push_back(std::to_string(supply.toBuy) + " × kaufen");
    return lines;
}

std::vector<std::string> supplyDetails(const GroupSupply& supply)
{
    // Nothing extra for a value served wholly from its own drawer, nor for one that has no way but
    // buying.
    if (supply.state == GroupSupply::State::InStock || supply.ways.empty())
        return {};
    // A single way with nothing to buy needs only its parts; everything else is listed way by way.
    if (supply.ways.size() == 1 && supply.toBuy == 0)
        return {"Teile: " + partsLine(supply.ways.front())};
    return wayLines(supply);
}

}  // namespace tq
