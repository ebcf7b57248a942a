// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "core/outcome.h"
#include "core/stock_kits.h"

#include <QByteArray>
#include <QString>

#include <optional>

#include <vector>

namespace tq::stock {

// No drawer holds more; a larger count is a typing slip.
inline constexpr int kMostPieces = 1000000;

// A tolerance as a person writes it: "5", "5 %", "±1%", "0,25"; above 0 and at most 50 %.
std::optional<Decimal> readTolerancePercent(const QString& text);

// Whether the text is a stock file, not a parts list: its first row names the columns "Wert" and
// "Anzahl".
bool looksLikeStockCsv(const QByteArray& utf8);

// Reads a stock file (UTF-8; comma, semicolon or tab): a header "Wert,Anzahl[,Toleranz]", then
// one drawer per row: the value as a person writes it ("4k7", "4,7 kΩ", "4700"), its pieces
// (0 to kMostPieces) and an optional tolerance ("1", "1 %", "±1%"). Refused with one German
// line naming the row: an unreadable or out-of-range count, a value that cannot be read or lies
// outside 0 Ω to 1 TΩ, a tolerance that cannot be read, a value listed twice. Empty rows are
// skipped.
Outcome<std::vector<StockDrawer>> readStockCsv(const QByteArray& utf8);

// Puts the drawers in ascending order of value, as the stock is kept and shown.
void sortByValue(std::vector<StockDrawer>& drawers);

// The file for these drawers, as readStockCsv() reads it: a header, then "4700,20,5" rows (the
// value in plain ohms, the tolerance in percent or empty), CRLF as CSV has it.
QByteArray stockCsv(const std::vector<StockDrawer>& drawers);

}  // namespace tq::stock
