// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "bom/leading_references.h"

#include "bom/cell_pattern.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace tq::bom {

QString leadingReferences(const QString& cell)
{
    // Designators joined by "+", "," or "/", or ranges, then a blank and more text or the cell's end.
    static const QRegularExpression leading = cellPattern(QStringLiteral(
        "^\\s*+([A-Za-z]{1,5}\\d{1,5}(?:\\s*+[-+,/]\\s*+(?:[A-Za-z]{1,5})?\\d{1,5})*)(?:\\s++\\S|\\s*+$)"));
    static const QRegularExpression designator(QStringLiteral("^([A-Za-z]{1,5})\\d+$"));
    const auto match = leading.match(cell);
    if (!match.hasMatch())
        return {};
    // "C3+4": a number alone takes the letters of the designator before it.
    QStringList references;
    QString letters;
    static const QRegularExpression joins = cellPattern(QStringLiteral("\\s*+[+,/]\\s*+"));
    for (QString item : match.captured(1).split(joins)) {
        item.remove(QLatin1Char(' '));
        if (const auto named = designator.match(item.section(QLatin1Char('-'), 0, 0)); named.hasMatch())
            letters = named.captured(1);
        else
            item.prepend(letters);
        references << item;
    }
    // "R7 Widerstand (+R2 auf Erweiterung)": one more part, named in brackets.
    static const QRegularExpression added = cellPattern(QStringLiteral("\\(\\s*+\\+\\s*+([A-Za-z]{1,5}\\d{1,5})\\b"));
    for (auto more = added.globalMatch(cell, match.capturedEnd(1)); more.hasNext();)
        references << more.next().captured(1);
    return references.join(QLatin1Char(','));
}

int columnOfLeadingReferences(const std::vector<CsvRow>& rows, const TableColumns& columns)
{
    if (columns.references >= 0 || columns.headerIndex < 0)
        return -1;
    int best = -1;
    int bestCount = 0;
    const int width =
        std::min<int>(static_cast<int>(rows[static_cast<std::size_t>(columns.headerIndex)].cells.size()), kMaxColumns);
    for (int c = 0; c < width; ++c) {
        if (c == columns.value || c == columns.quantity || c == columns.footprint || c == columns.tolerance ||
            c == columns.doNotPopulate)
            continue;
        int filled = 0;
        int leading = 0;
        QSet<QString> distinct;
        const std::size_t end = std::min(rows.size(), static_cast<std::size_t>(columns.headerIndex) + 1 + kSampleRows);
        for (std::size_t r = static_cast<std::size_t>(columns.headerIndex) + 1; r < end; ++r) {
            const QString cell = rows[r].cells.value(c).trimmed();
            if (cell.isEmpty())
                continue;
            ++filled;
            const QString references = leadingReferences(cell);
            if (!references.isEmpty()) {
                ++leading;
                distinct.insert(references);
            }
        }
        // A good part of the column (hand-made lists add screws and boards), more than a stray
        // "R1 ..." in a column of notes, and each part named once: "SMD0805 resistor" on every row
        // names a package, not parts.
        if (leading >= 3 && 3 * leading >= filled && 5 * distinct.size() >= 4 * qsizetype(leading) &&
            leading > bestCount) {
            best = c;
            bestCount = leading;
        }
    }
    return best;
}

}  // namespace tq::bom
