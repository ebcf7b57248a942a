// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "bom/reference_cell.h"

#include "bom/cell_pattern.h"
#include "bom/part_kind.h"
#include "core/value_notation.h"

#include <QRegularExpression>

#include <algorithm>

namespace tq::bom {

namespace {

bool isNote(const QString& word)
{
    // "RG", "RFB": a designator without a number, as some lists name a part.
    static const QRegularExpression namedPart = cellPattern(QStringLiteral("^[A-Z]{1,5}$"));
    if (std::none_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); }))
        return !namedPart.match(word).hasMatch();
    if (word.startsWith(QLatin1Char('(')) || word.endsWith(QLatin1Char(')')))
        return true;
    // "R1 10k": a value after the designators. "R47" reads as a value too, but has a designator's
    // shape, and so stays one; so does a bare number.
    static const QRegularExpression designatorOrNumber = cellPattern(QStringLiteral("^[A-Za-z_]++\\d|^\\d++$"));
    return !designatorOrNumber.match(word).hasMatch() && readResistance(word.toStdString(), ValueDialect::PartsList);
}

// "R2,3,4": numbers after a designator share its letters.
QString withPrefixOf(const QString& previous, const QString& word)
{
    static const QRegularExpression number = cellPattern(QStringLiteral("^\\d++$"));
    static const QRegularExpression prefix = cellPattern(QStringLiteral("^([A-Za-z_]++)\\d"));
    if (!number.match(word).hasMatch())
        return word;
    const auto letters = prefix.match(previous);
    return letters.hasMatch() ? letters.captured(1) + word : word;
}

}  // namespace

Outcome<ReferenceCell> readReferenceCell(const QString& cell)
{
    auto words = readReferences(cell);
    if (!words)
        return Outcome<ReferenceCell>::failure(words.error);
    ReferenceCell read;
    for (const QString& word : *words.value) {
        if (isNote(word)) {
            read.notes << word;
            continue;
        }
        const QString reference = read.references.isEmpty() ? word : withPrefixOf(read.references.last(), word);
        if (!read.references.contains(reference))
            read.references << reference;
    }
    return Outcome<ReferenceCell>::success(std::move(read));
}

std::optional<long long> quantityOf(const QString& cell)
{
    static const QRegularExpression quantity =
        cellPattern(QStringLiteral("^\\s*+(?:[x×]\\s*+)?(\\d{1,18})(?:[.,]0++)?\\s*+"
                                   "(?:x|×|pcs?\\.?|pieces?|stk\\.?|stück|st\\.?|ea\\.?)?\\s*+$"),
                    QRegularExpression::CaseInsensitiveOption);
    const auto match = quantity.match(cell);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toLongLong();
}

}  // namespace tq::bom
