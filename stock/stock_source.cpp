// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "stock/stock_source.h"

#include "bom/parts_list.h"
#include "bom/text_file.h"
#include "core/quoted_text.h"
#include "resistor_list/list_summary.h"
#include "resistor_list/value_groups.h"
#include "stock/stock_csv.h"

#include <QFileInfo>

namespace tq::stock {

namespace {

// The kit names are joined by comma and space for the error message.
std::string kitNames()
{
    std::string names;
    for (std::string_view name : builtInKitNames())
        names += (names.empty() ? "" : ", ") + std::string(name);
    return names;
}

// A list's values as drawers: its quantities summed per value.
Outcome<LoadedStock> drawersOfList(const PartsList& list)
{
    using Result = Outcome<LoadedStock>;
    LoadedStock stock;
    // The groups come ascending, a value's tolerances side by side.
    for (const ValueGroup& group : groupResistors(list.resistors)) {
        // Because equal values arrive side by side, comparing with the last drawer is enough to
        // merge them. A new drawer starts at 0 pieces; the count is added below.
        if (stock.drawers.empty() || !(stock.drawers.back().ohms == group.ohms)) {
            stock.drawers.push_back({group.ohms, 0, group.tolerancePercent});
        } else {
            // The widest tolerance of the value's rows; none known where one row states none.
            std::optional<Decimal>& tolerance = stock.drawers.back().tolerancePercent;
            // For rows at 1 % then 5 %, the drawer takes 5 %. For 1 % then none, it takes none.
            // Once none, a later 5 % leaves it none, since `tolerance` is empty.
            if (!group.tolerancePercent || (tolerance && group.tolerancePercent->toDouble() > tolerance->toDouble()))
                tolerance = group.tolerancePercent;
        }
        StockDrawer& drawer = stock.drawers.back();
        // The sum is taken in long long so it cannot overflow int before the check. 999990 plus 20
        // pieces is refused.
        if (static_cast<long long>(drawer.pieces) + group.count > kMostPieces)
            return Result::failure("von " + group.valueLine + " hat die Liste mehr als " + std::to_string(kMostPieces) +
                                   " Stück");
        drawer.pieces += group.count;
    }
    // Unreadable rows do not fail the load; they become notes.
    for (const UnreadableRow& row : list.unreadable)
        stock.notes.push_back(unreadableRowText(row) + " – nicht im Vorrat");
    if (stock.drawers.empty())
        return Result::failure("keine Widerstände gefunden");
    return Result::success(std::move(stock));
}

}  // namespace

Outcome<LoadedStock> loadStock(const QString& fileOrKit)
{
    using Result = Outcome<LoadedStock>;
    // A kit name is tried first, so it wins over a file of the same name in the working folder.
    if (const auto kit = builtInKit(fileOrKit.toStdString()))
        return Result::success({*kit, {}});
    const std::string name = quotedName(QFileInfo(fileOrKit).fileName().toStdString());
    const QFileInfo info(fileOrKit);
    // "-" skips the existence check and goes straight to readListFile().
    if (fileOrKit != QLatin1String("-") && !info.exists())
        return Result::failure(quotedText(fileOrKit.toStdString()) + " ist weder eine Datei noch ein Bausatz (" +
                               kitNames() + ")");
    const auto bytes = bom::readListFile(fileOrKit);
    if (!bytes)
        return Result::failure(name + ": " + bytes.error);
    const auto text = bom::listText(*bytes.value);
    // Text that listText() cannot give, or that lacks the stock header, goes to the parts-list
    // reader. That reader works from the raw bytes and reports its own error.
    if (text && looksLikeStockCsv(*text.value)) {
        auto drawers = readStockCsv(*text.value);
        if (!drawers)
            return Result::failure(name + ": " + drawers.error);
        return Result::success({std::move(*drawers.value), {}});
    }
    const auto list = bom::readPartsList(*bytes.value, bom::ReadOptions(fileOrKit));
    if (!list)
        return Result::failure(name + ": " + list.error);
    auto stock = drawersOfList(*list.value);
    if (!stock)
        return Result::failure(name + ": " + stock.error);
    return stock;
}

}  // namespace tq::stock
