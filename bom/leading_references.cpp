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

}  // namespace tq::bom
