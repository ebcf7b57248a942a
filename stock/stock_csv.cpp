// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "stock/stock_csv.h"

#include "bom/csv_rows.h"
#include "core/quoted_text.h"
#include "core/value_notation.h"

#include <QString>

#include <algorithm>
#include <set>

namespace tq::stock {

namespace {

// Whether a value lies above 1 TΩ (10^12): its leading digit stands at 10^12 or higher, and
// at 10^12 it is more than a one.
bool aboveOneTeraohm(const Decimal& ohms)
{
    // The position of the leading digit is digits plus exponent minus one. 4700 as mantissa 47,
    // exponent 2 gives 2 + 2 − 1 = 3. A mantissa of 1 at exponent 12 gives 12 and is not above. A
    // mantissa of 15 at exponent 11 gives 12 with a mantissa other than 1, so it is above.
    const int leading = ohms.significantDigits() + ohms.exponent() - 1;
    return leading > 12 || (leading == 12 && ohms.mantissa() != 1);
}

// The first of comma, semicolon and tab found in the first line wins, in that order. A header
// holding both a comma and a semicolon is read as comma-separated. Without a newline, left(-1)
// takes the whole text.
char delimiterOf(const QByteArray& utf8)
{
    const QByteArray header = utf8.left(utf8.indexOf('\n'));
    for (char delimiter : {',', ';', '\t'}) {
        if (header.contains(delimiter))
            return delimiter;
    }
    return ',';
}

// Cells are trimmed and lowercased, so " WERT " matches "wert". The byte order mark is dropped
// first, or it would cling to the first column's name.
QStringList headerCells(const QByteArray& utf8)
{
    QByteArray header = utf8.left(utf8.indexOf('\n'));
    if (header.startsWith("\xEF\xBB\xBF"))
        header.remove(0, 3);
    const auto rows = bom::splitCsv(header, delimiterOf(utf8));
    if (!rows || rows.value->empty())
        return {};
    QStringList cells;
    for (const QString& cell : rows.value->front().cells)
        cells << cell.trimmed().toLower();
    return cells;
}

std::string quoted(const QString& text) { return quotedText(text.toStdString()); }

// "20" as a count of pieces: plain digits only, so that "-3", "2.5" and "1e9" are refused.
std::optional<int> readCount(const QString& text)
{
    // Seven digits at most keep toInt() within int before the kMostPieces check. "0" is a valid
    // count, and "007" reads as 7.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > 7 ||
        !std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    const int count = trimmed.toInt();
    return count <= kMostPieces ? std::optional<int>(count) : std::nullopt;
}

}  // namespace

std::optional<Decimal> readTolerancePercent(const QString& text)
{
    QString number = text.trimmed();
    // Only one sign prefix is stripped. "±5 %" becomes "5 %", then "5 " after chopping the percent
    // sign, then "5" once trimmed.
    for (const QString& sign : {QStringLiteral("±"), QStringLiteral("+-"), QStringLiteral("+/-")}) {
        if (number.startsWith(sign)) {
            number = number.mid(sign.size());
            break;
        }
    }
    if (number.endsWith(QLatin1Char('%')))
        number.chop(1);
    const auto percent = parseDecimal(number.trimmed().toStdString());
    // Zero and anything above 50 are refused; 50 itself is accepted.
    if (!percent || percent->isZero() || percent->toDouble() > 50)
        return std::nullopt;
    return percent;
}

bool looksLikeStockCsv(const QByteArray& utf8)
{
    const QStringList cells = headerCells(utf8);
    // The columns may stand in any order and beside others, in any letter case.
    return cells.contains(QLatin1String("wert")) && cells.contains(QLatin1String("anzahl"));
}

Outcome<std::vector<StockDrawer>> readStockCsv(const QByteArray& utf8)
{
    using Result = Outcome<std::vector<StockDrawer>>;
    const QStringList header = headerCells(utf8);
    const qsizetype valueColumn = header.indexOf(QLatin1String("wert"));
    const qsizetype countColumn = header.indexOf(QLatin1String("anzahl"));
    // Toleranz is optional; -1 here means the value's own tolerance, if any, is kept.
    const qsizetype toleranceColumn = header.indexOf(QLatin1String("toleranz"));
    if (valueColumn < 0 || countColumn < 0)
        return Result::failure("Die erste Zeile nennt nicht die Spalten „Wert“ und „Anzahl“");
    // The delimiter is taken from the untouched text, since the mark's bytes are none of the three
    // candidates.
    QByteArray text = utf8;
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    const auto rows = bom::splitCsv(text, delimiterOf(utf8));
    if (!rows)
        return Result::failure(rows.error);
    std::vector<StockDrawer> drawers;
    std::set<std::pair<std::int64_t, int>> seen;
    // Row 0 is the header.
    for (std::size_t r = 1; r < rows.value->size(); ++r) {
        const bom::CsvRow& row = (*rows.value)[r];
        // A row of nothing but delimiters, such as ",,", counts as empty and is skipped.
        if (std::all_of(row.cells.begin(), row.cells.end(),
                        [](const QString& cell) { return cell.trimmed().isEmpty(); }))
            continue;
        const std::string where = "Zeile " + std::to_string(row.line) + ": ";
        // value() yields an empty string for a row shorter than the header, so a missing cell
        // fails to parse rather than reading past the row.
        const QString valueCell = row.cells.value(valueColumn).trimmed();
        const auto value = readResistance(valueCell.toStdString(), ValueDialect::Typed);
        if (!value)
            return Result::failure(where + "der Wert " + quoted(valueCell) + " lässt sich nicht lesen (" + value.error +
                                   ")");
        const Decimal ohms = value.value->ohms;
        if (aboveOneTeraohm(ohms))
            return Result::failure(where + "der Wert " + quoted(valueCell) + " liegt über 1 TΩ");
        const QString countCell = row.cells.value(countColumn);
        const auto pieces = readCount(countCell);
        if (!pieces)
            return Result::failure(where + "die Anzahl " + quoted(countCell.trimmed()) +
                                   " ist keine Stückzahl von 0 bis " + std::to_string(kMostPieces));
        // A non-empty Toleranz cell replaces any tolerance read with the value. A blank one keeps
        // it.
        std::optional<Decimal> tolerance = value.value->tolerancePercent;
        if (toleranceColumn >= 0 && !row.cells.value(toleranceColumn).trimmed().isEmpty()) {
            const QString toleranceCell = row.cells.value(toleranceColumn);
            tolerance = readTolerancePercent(toleranceCell);
            if (!tolerance)
                return Result::failure(where + "die Toleranz " + quoted(toleranceCell.trimmed()) +
                                       " lässt sich nicht lesen (etwa 5 oder 1 %)");
        }
        // A value counts as already seen when its mantissa and exponent pair matches. This holds
        // whatever the tolerances, and the whole read fails at the second row.
        if (!seen.insert({ohms.mantissa(), ohms.exponent()}).second)
            return Result::failure(where + "der Wert " + quoted(valueCell) +
                                   " steht zweimal im Vorrat; jeder Wert hat eine Zeile");
        drawers.push_back({ohms, *pieces, tolerance});
    }
    // Sorting here makes the file's row order irrelevant to callers.
    sortByValue(drawers);
    return Result::success(std::move(drawers));
}

void sortByValue(std::vector<StockDrawer>& drawers)
{
    // Values are compared as doubles. With duplicates already refused, equal keys can only come
    // from rounding.
    std::sort(drawers.begin(), drawers.end(),
              [](const StockDrawer& a, const StockDrawer& b) { return a.ohms.toDouble() < b.ohms.toDouble(); });
}

QByteArray stockCsv(const std::vector<StockDrawer>& drawers)
{
    // The header is exactly what readStockCsv() looks for. A missing tolerance is written as an
    // empty cell, so it reads back as none.
    QByteArray text = "Wert,Anzahl,Toleranz\r\n";
    for (const StockDrawer& drawer : drawers) {
        text += QByteArray::fromStdString(drawer.ohms.toString()) + ',' + QByteArray::number(drawer.pieces) + ',' +
                (drawer.tolerancePercent ? QByteArray::fromStdString(drawer.tolerancePercent->toString()) : "") +
                "\r\n";
    }
    return text;
}

}  // namespace tq::stock
