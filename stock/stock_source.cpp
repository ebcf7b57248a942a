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

#include <map>

namespace tq::stock {

namespace {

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
    std::map<std::pair<double, std::string>, StockDrawer> byValue;
    LoadedStock stock;
    for (const ValueGroup& group : groupResistors(list.resistors)) {
        StockDrawer& drawer = byValue[{group.ohms.toDouble(), group.ohms.toString()}];
        const bool first = drawer.pieces == 0 && drawer.ohms.isZero() && !drawer.tolerancePercent;
        drawer.ohms = group.ohms;
        if (static_cast<long long>(drawer.pieces) + group.count > kMostPieces)
            return Result::failure("von " + group.valueLine + " hat die Liste mehr als " + std::to_string(kMostPieces) +
                                   " Stück");
        drawer.pieces += group.count;
        // The widest tolerance of the value's rows; none known where one row states none.
        if (first)
            drawer.tolerancePercent = group.tolerancePercent;
        else if (!group.tolerancePercent ||
                 (drawer.tolerancePercent && group.tolerancePercent->toDouble() > drawer.tolerancePercent->toDouble()))
            drawer.tolerancePercent = group.tolerancePercent;
    }
    for (auto& [key, drawer] : byValue)
        stock.drawers.push_back(drawer);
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
    if (const auto kit = builtInKit(fileOrKit.toStdString()))
        return Result::success({*kit, {}});
    const std::string name = quotedName(QFileInfo(fileOrKit).fileName().toStdString());
    const QFileInfo info(fileOrKit);
    if (fileOrKit != QLatin1String("-") && !info.exists())
        return Result::failure(quotedText(fileOrKit.toStdString()) + " ist weder eine Datei noch ein Bausatz (" +
                               kitNames() + ")");
    const auto bytes = bom::readListFile(fileOrKit);
    if (!bytes)
        return Result::failure(name + ": " + bytes.error);
    const auto text = bom::listText(*bytes.value);
    if (text && looksLikeStockCsv(*text.value)) {
        auto drawers = readStockCsv(*text.value);
        if (!drawers)
            return Result::failure(name + ": " + drawers.error);
        return Result::success({std::move(*drawers.value), {}});
    }
    const auto list = bom::readPartsList(*bytes.value, fileOrKit);
    if (!list)
        return Result::failure(name + ": " + list.error);
    auto stock = drawersOfList(*list.value);
    if (!stock)
        return Result::failure(name + ": " + stock.error);
    return stock;
}

}  // namespace tq::stock
