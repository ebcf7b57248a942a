// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "bom/table_columns.h"

#include "bom/cell_pattern.h"
#include "bom/column_content.h"
#include "bom/column_roles.h"
#include "bom/designator.h"
#include "bom/leading_references.h"
#include "bom/reading_limits.h"
#include "bom/reading_stop.h"
#include "bom/vocabulary.h"

#include "core/quoted_text.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace tq::bom {

namespace {

// How well a header row and the rows below it make a parts list; columns chosen by name and content.
struct Candidate {
    TableColumns columns;
    double score = -1;
};

Candidate judge(const std::vector<CsvRow>& rows, const CellKinds& kinds, std::size_t headerIndex)
{
    const HeaderView view(rows, kinds, headerIndex);
    Candidate candidate;
    TableColumns& columns = candidate.columns;
    columns.headerIndex = static_cast<int>(headerIndex);
    columns.cellCount = static_cast<int>(rows[headerIndex].cells.size());
    const double references = pickReferences(view, columns);
    pickQuantity(view, columns);
    pickMoreReferences(view, columns);
    double values = pickValue(view, columns);
    pickOtherValue(view, columns);
    values = std::max(values, pickDescription(view, columns));
    // No list without values and something that counts them; the rest is not looked for.
    if (columns.value < 0 || (columns.references < 0 && columns.quantity < 0))
        return candidate;
    pickTolerance(view, columns);
    pickFootprint(view, columns);
    pickFitting(view, columns);
    markTakenByContent(view, columns);
    // A header names columns; a row of parts is no header, however clean the rows below it are.
    // ("Field4" is a fine column name, so only the two columns that matter are looked at.)
    int partLike = 0;
    for (int c : {columns.references, columns.value})
        partLike += view.headerCellLooksLikeAPart(c) ? 1 : 0;
    candidate.score = references + values + 0.05 * view.knownCount() - partLike;
    return candidate;
}

// A rule under the header ("-----", "===="): no column name and no part. (Asked of every row: a
// plain look at the characters.)
bool isRule(const QStringList& cells)
{
    bool marks = false;
    for (const QString& cell : cells) {
        for (QChar c : cell) {
            if (c == u'-' || c == u'=' || c == u'_' || c == u'~' || c == u'*' || c == u'+' || c == u'|' || c == u':')
                marks = true;
            else if (!c.isSpace())
                return false;
        }
    }
    return marks;
}

QString cellAt(const QStringList& cells, int column)
{
    return column >= 0 && column < cells.size() ? cells[column].trimmed() : QString();
}

// "R1,R2,R3,10k" under "Reference,Value": a reference list written unquoted into a comma list
// fills the cells after its own. Designators of the same letters in the cells the row has too
// many are put back into the reference cell.
QStringList joinedRow(const QStringList& cells, qsizetype headerSize, int referenceColumn)
{
    if (referenceColumn < 0 || cells.size() <= headerSize || referenceColumn + 1 >= cells.size())
        return cells;
    static const QRegularExpression designator =
        cellPattern(QStringLiteral("^\\s*+(") + designatorLetters() + QLatin1Char(')') + designatorNumber() +
                    QStringLiteral("\\s*+$"));
    const auto first = designator.match(cells[referenceColumn]);
    if (!first.hasMatch())
        return cells;
    QStringList joined = cells;
    for (qsizetype extra = cells.size() - headerSize; extra > 0 && referenceColumn + 1 < joined.size(); --extra) {
        const auto next = designator.match(joined[referenceColumn + 1]);
        if (!next.hasMatch() || next.captured(1) != first.captured(1))
            break;
        joined[referenceColumn] += QLatin1Char(',') + joined[referenceColumn + 1].trimmed();
        joined.removeAt(referenceColumn + 1);
    }
    return joined;
}

// In a table without a reference column, the column whose cells mostly begin with designators;
// -1 when there is none.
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

}  // namespace

bool isKnownColumnName(const QString& cell) { return isKnownName(normalisedName(cell)); }

std::string columnCalled(const QStringList& header, int column)
{
    const QString name = header.value(column).trimmed();
    return "Spalte " + std::to_string(column + 1) +
           (name.isEmpty() ? std::string() : " " + quotedText(name.toStdString()));
}

std::optional<TableColumns> findHeader(const std::vector<CsvRow>& rows, const ReadingStop* stop)
{
    std::optional<Candidate> best;
    const CellKinds kinds(rows, kHeaderSearchRows + kSampleRows, stop);
    for (std::size_t i = 0; i < rows.size() && i < kHeaderSearchRows && !stopWanted(stop); ++i) {
        if (isRule(rows[i].cells))
            continue;
        Candidate candidate = judge(rows, kinds, i);
        if (candidate.score >= 0 && (!best || candidate.score > best->score))
            best = std::move(candidate);
    }
    if (!best)
        return std::nullopt;
    best->columns.referencesInText = columnOfLeadingReferences(rows, best->columns);
    return best->columns;
}

bool joinSpilledReferences(std::vector<CsvRow>& rows, const TableColumns& columns)
{
    if (columns.references < 0)
        return false;
    const qsizetype headerSize = rows[static_cast<std::size_t>(columns.headerIndex)].cells.size();
    bool joined = false;
    for (std::size_t r = static_cast<std::size_t>(columns.headerIndex) + 1; r < rows.size(); ++r) {
        if (rows[r].cells.size() <= headerSize)
            continue;
        QStringList cells = joinedRow(rows[r].cells, headerSize, columns.references);
        if (cells.size() != rows[r].cells.size()) {
            rows[r].cells = std::move(cells);
            joined = true;
        }
    }
    return joined;
}

std::vector<RawPart> partsBelowHeader(const std::vector<CsvRow>& rows, const TableColumns& columns,
                                      const ReadingStop* stop)
{
    std::vector<RawPart> parts;
    parts.reserve(rows.size() - static_cast<std::size_t>(columns.headerIndex));
    const QStringList& header = rows[static_cast<std::size_t>(columns.headerIndex)].cells;
    // Notes, makers and links never say what a part is.
    std::vector<bool> saysKind;
    for (const QString& name : header)
        saysKind.push_back(!holdsWord(TradeRole::NotKindColumn, normalisedName(name)));
    // Where the header is the file's own: made-up headers name no column a person could find.
    std::string valueColumnNamed;
    if (rows[static_cast<std::size_t>(columns.headerIndex)].line > 0)
        valueColumnNamed = columnCalled(header, columns.value >= 0 ? columns.value : columns.description);
    std::string valueColumnsNamed;
    if (columns.valueColumnUnclear)
        valueColumnsNamed = columnCalled(header, std::min(columns.value, columns.otherValue)) + " und " +
                            columnCalled(header, std::max(columns.value, columns.otherValue));
    static const QRegularExpression totalWord = cellPattern(
        QStringLiteral("(^|\\s)((sub)?total|summe|gesamt)(\\s|:|$)"), QRegularExpression::CaseInsensitiveOption);
    for (std::size_t r = static_cast<std::size_t>(columns.headerIndex) + 1; r < rows.size() && !stopWanted(stop); ++r) {
        const QStringList& cells = rows[r].cells;
        int filled = 0;
        for (const QString& cell : cells)
            filled += cell.trimmed().isEmpty() ? 0 : 1;
        // Empty rows and section titles ("Widerstände", "Power supply") hold one cell at most.
        if (filled <= 1)
            continue;
        if (cells == header || isRule(cells))
            continue;
        // "Total", "Summe:", "RESISTOR SUBTOTAL": no part, and no row that could not be read.
        const auto firstFilled =
            std::find_if(cells.begin(), cells.end(), [](const QString& cell) { return !cell.trimmed().isEmpty(); });
        const QString first = firstFilled == cells.end() ? QString() : *firstFilled;
        if (totalWord.match(first).hasMatch() &&
            std::none_of(first.begin(), first.end(), [](QChar c) { return c.isDigit(); }))
            continue;

        RawPart part;
        part.line = rows[r].line;
        part.references = columns.referencesInText >= 0 ? leadingReferences(cellAt(cells, columns.referencesInText))
                                                        : cellAt(cells, columns.references);
        if (const QString more = cellAt(cells, columns.moreReferences); !more.isEmpty()) {
            // In the order the columns stand.
            const bool moreFirst = columns.moreReferences < columns.references;
            part.references = part.references.isEmpty() ? more
                              : moreFirst               ? more + QLatin1Char(',') + part.references
                                                        : part.references + QLatin1Char(',') + more;
        }
        part.value = cellAt(cells, columns.value);
        part.quantity = cellAt(cells, columns.quantity);
        part.tolerance = cellAt(cells, columns.tolerance);
        part.footprint = cellAt(cells, columns.footprint);
        if (columns.description != columns.value)
            part.describedValue = cellAt(cells, columns.description);
        part.valueColumn = valueColumnNamed;
        if (columns.valueColumnUnclear) {
            part.otherValue = cellAt(cells, columns.otherValue);
            part.valueColumns = valueColumnsNamed;
        }
        part.doNotPopulate = leftOutBy(columns.fitting, cellAt(cells, columns.doNotPopulate));
        QStringList described;
        for (int c = 0; c < cells.size(); ++c) {
            if (c != columns.references && c != columns.moreReferences && c != columns.value &&
                c != columns.otherValue && c != columns.quantity && c != columns.tolerance && c != columns.footprint &&
                c != columns.doNotPopulate &&
                (c >= static_cast<int>(saysKind.size()) || saysKind[static_cast<std::size_t>(c)]))
                described << cells[c].trimmed();
        }
        part.description = described.join(QLatin1Char(' '));
        parts.push_back(std::move(part));
    }
    return parts;
}

}  // namespace tq::bom
