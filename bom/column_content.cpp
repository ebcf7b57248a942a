// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "bom/column_content.h"

#include "bom/cell_pattern.h"
#include "bom/designator.h"
#include "bom/reading_limits.h"
#include "bom/reading_stop.h"

#include "core/value_cell.h"
#include "core/value_notation.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace tq::bom {

namespace {

CellKind kindOf(const QString& text)
{
    // At most 12 digits are allowed, so toLongLong below cannot overflow; a 13-digit cell is not
    // an integer here.
    static const QRegularExpression integer = cellPattern(QStringLiteral("^\\d{1,12}$"));
    // Matches a number, with an optional decimal part after a dot or comma, before a percent sign,
    // perhaps after sign characters and blanks: "±1%", "0,5 %".
    static const QRegularExpression tolerance =
        cellPattern(QStringLiteral("^[±+\\-/]*+\\s*+\\d++(?:[.,]\\d++)?+\\s*+%$"));
    CellKind kind;
    const QString cell = text.trimmed();
    // A blank cell keeps every flag false and its number at -1.
    if (cell.isEmpty())
        return kind;
    kind.filled = true;
    kind.integer = integer.match(cell).hasMatch();
    kind.tolerance = tolerance.match(cell).hasMatch();
    kind.number = kind.integer ? cell.toLongLong() : -1;
    static const QRegularExpression leading =
        cellPattern(QLatin1Char('^') + designator() + QStringLiteral("(?=[\\s,;/]|$)"));
    // A designator list also counts as a leading designator. Otherwise, a designator followed by a
    // blank, comma, semicolon, slash or the end, as in "R11 Mpp-set", sets only the leading flag.
    if (isDesignatorList(cell))
        kind.designators = kind.leadingDesignator = true;
    else if (leading.match(cell).hasMatch())
        kind.leadingDesignator = true;
    // Value tests are skipped for designator lists, so such a cell never counts as a value.
    if (!kind.designators && (startsWithOtherPartsValue(cell.toStdString()) ||
                              readResistance(cell.toStdString(), ValueDialect::PartsList))) {
        static const QRegularExpression bareNumber = cellPattern(QStringLiteral("^[\\d.,\\s]++$"));
        // A cell of digits, dots, commas and blanks alone, such as "470", weighs 1; "4k7" weighs
        // 2.
        kind.writtenValue = !bareNumber.match(cell).hasMatch();
        kind.valueWeight = kind.writtenValue ? 2 : 1;
    }
    return kind;
}

}  // namespace

bool isDesignatorList(const QString& cell)
{
    // Designators apart by a comma, semicolon or slash, or by blanks alone; ranges as people write
    // them ("R7-R16", "R21 to R30", "R80..R89").
    static const QString item =
        designator() + QStringLiteral("(?:\\s*+(?:[-–—]|\\.\\.|to|TO|bis)\\s*+[A-Za-z_]*+") + designatorNumber() + ")?";
    static const QRegularExpression list =
        cellPattern(QStringLiteral("^\\s*+") + item + QStringLiteral("(?:(?:\\s*+[,;/]|\\s)\\s*+") + item +
                    QStringLiteral(")*\\s*+[,;]?+\\s*+$"));
    return list.match(cell).hasMatch();
}

CellKinds::CellKinds(const std::vector<CsvRow>& rows, std::size_t rowCount, const ReadingStop* stop) : rows_(rows)
{
    // Rows stop at rowCount, at the end of rows, or once a stop is wanted, so kinds_ may cover
    // fewer rows than asked. rows_ is held by reference and must outlive this object.
    for (std::size_t r = 0; r < rows.size() && r < rowCount && !stopWanted(stop); ++r) {
        std::vector<CellKind> kinds;
        // Cells beyond kMaxColumns get no kind, and at() returns an empty one for them.
        const int width = std::min<int>(static_cast<int>(rows[r].cells.size()), kMaxColumns);
        for (int c = 0; c < width; ++c)
            kinds.push_back(kindOf(rows[r].cells[c]));
        kinds_.push_back(std::move(kinds));
    }
}

ColumnContent contentOf(const CellKinds& kinds, std::size_t firstRow, int column)
{
    ColumnContent content;
    int designators = 0, leadingDesignators = 0, values = 0, writtenValues = 0, integers = 0, tolerances = 0;
    QSet<QString> seen;
    bool counting = true;
    long long previous = -1;
    // Empty cells are skipped: they count toward no share and do not break a counting run.
    for (std::size_t r = firstRow; r < kinds.rowCount() && r < firstRow + kSampleRows; ++r) {
        const CellKind& kind = kinds.at(r, column);
        if (!kind.filled)
            continue;
        ++content.filled;
        seen.insert(kinds.text(r, column));
        integers += kind.integer ? 1 : 0;
        designators += kind.designators ? 1 : 0;
        leadingDesignators += kind.leadingDesignator ? 1 : 0;
        values += kind.valueWeight;
        writtenValues += kind.writtenValue ? 1 : 0;
        tolerances += kind.tolerance ? 1 : 0;
        // The first filled cell must be an integer of 0 or 1, and each later one exactly one more.
        // So 1, 2, 3 counts but 1, 3 does not, and any non-integer ends the run for good.
        counting = counting && kind.integer && (previous < 0 ? kind.number <= 1 : kind.number == previous + 1);
        previous = kind.number;
    }
    if (content.filled == 0)
        return content;
    const double filled = content.filled;
    content.designators = designators / filled;
    content.leadingDesignators = leadingDesignators / filled;
    // Each cell weighs 2 or 1, so a column of written values gives 1.0 and one of bare numbers
    // gives 0.5.
    content.values = values / (2 * filled);
    content.writtenValues = writtenValues / filled;
    content.integers = integers / filled;
    content.tolerances = tolerances / filled;
    // This is distinct trimmed texts per filled cell: four cells holding two different texts give
    // 0.5.
    content.distinct = seen.size() / filled;
    // Two filled cells are too few to call a column a row number.
    content.counting = counting && content.filled >= 3;
    return content;
}

// How well a header row and the rows below it make a parts list; columns chosen by name and content.

}  // namespace tq::bom
