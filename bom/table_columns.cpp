// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "bom/table_columns.h"

#include "bom/cell_pattern.h"
#include "bom/designator.h"
#include "bom/leading_references.h"
#include "bom/reading_stop.h"
#include "bom/vocabulary.h"

#include "core/quoted_text.h"
#include "core/value_cell.h"
#include "core/value_notation.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <limits>

namespace tq::bom {

namespace {

// How far down a header may stand, below title lines.
constexpr std::size_t kHeaderSearchRows = 30;

// Column names are hints, looked up in the trade's vocabulary: what the cells hold decides.

bool valueNamed(const QString& name)
{
    return isName(TradeRole::ValueColumn, name) || isName(TradeRole::ValueColumnStart, name);
}

// Of two value columns, the one a list builds by its name: 1 for the changed or fitted one
// ("Value (modified)", "Wert neu", "Bestückt"), -1 for the one it replaces ("Original value") or
// one that says it is not fitted ("Value (not fitted)", "Value unused").
int builtRank(const QString& name)
{
    if (holdsWord(TradeRole::NotFitted, name))
        return -1;
    const int rank = (holdsWord(TradeRole::BuiltValueColumn, name) ? 1 : 0) -
                     (holdsWord(TradeRole::ReplacedValueColumn, name) ? 1 : 0);
    return rank;
}

// The column among the first kMaxColumns whose name ranks best among the role's names, or -1.
int columnNamed(const std::vector<QString>& header, TradeRole role)
{
    int best = -1;
    int bestRank = std::numeric_limits<int>::max();
    const int width = std::min<int>(static_cast<int>(header.size()), kMaxColumns);
    for (int i = 0; i < width; ++i) {
        const int rank = nameRank(role, header[static_cast<std::size_t>(i)]);
        if (rank >= 0 && rank < bestRank) {
            best = i;
            bestRank = rank;
        }
    }
    return best;
}

bool isKnownName(const QString& name)
{
    for (TradeRole role : {TradeRole::ReferenceColumn, TradeRole::ValueColumn, TradeRole::DescriptionColumn,
                           TradeRole::QuantityColumn, TradeRole::ToleranceColumn, TradeRole::FootprintColumn,
                           TradeRole::NotFitted, TradeRole::Fitted, TradeRole::OtherColumn}) {
        if (isName(role, name))
            return true;
    }
    return false;
}

// What the cells of one column hold, as shares of its non-empty cells.
struct ColumnContent {
    double designators = 0;         // "R1", "R1, R2", "R7-R16"
    double leadingDesignators = 0;  // designators first, perhaps a note after them
    double values = 0;              // part values, a number first: "4k7", "100nF", "2,2 µF", "470"
    double writtenValues = 0;       // part values with a prefix, unit or letter code: not a bare number
    double integers = 0;
    double tolerances = 0;  // "1%"
    double distinct = 0;
    bool counting = false;  // 1, 2, 3, ...: a row number
    int filled = 0;
};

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

// What one cell looks like, found once per cell.
struct CellKind {
    bool filled = false;
    bool designators = false;
    bool leadingDesignator = false;  // "R1-R7 Pullups", "R11 Mpp-set": designators, then a note
    bool integer = false;
    int valueWeight = 0;        // 2: a part value; 1: a bare number, which might be a count or a price
    bool writtenValue = false;  // a value with a prefix, unit or letter code
    bool tolerance = false;
    long long number = -1;
};

CellKind kindOf(const QString& text)
{
    static const QRegularExpression integer = cellPattern(QStringLiteral("^\\d{1,12}$"));
    static const QRegularExpression tolerance =
        cellPattern(QStringLiteral("^[±+\\-/]*+\\s*+\\d++(?:[.,]\\d++)?+\\s*+%$"));
    CellKind kind;
    const QString cell = text.trimmed();
    if (cell.isEmpty())
        return kind;
    kind.filled = true;
    kind.integer = integer.match(cell).hasMatch();
    kind.tolerance = tolerance.match(cell).hasMatch();
    kind.number = kind.integer ? cell.toLongLong() : -1;
    static const QRegularExpression leading =
        cellPattern(QLatin1Char('^') + designator() + QStringLiteral("(?=[\\s,;/]|$)"));
    if (isDesignatorList(cell))
        kind.designators = kind.leadingDesignator = true;
    else if (leading.match(cell).hasMatch())
        kind.leadingDesignator = true;
    if (!kind.designators && (startsWithOtherPartsValue(cell.toStdString()) ||
                              readResistance(cell.toStdString(), ValueDialect::PartsList))) {
        static const QRegularExpression bareNumber = cellPattern(QStringLiteral("^[\\d.,\\s]++$"));
        kind.writtenValue = !bareNumber.match(cell).hasMatch();
        kind.valueWeight = kind.writtenValue ? 2 : 1;
    }
    return kind;
}

// The kinds of the cells of the first rows, each looked at once however many header rows are tried.
class CellKinds {
public:
    CellKinds(const std::vector<CsvRow>& rows, std::size_t rowCount) : rows_(rows)
    {
        for (std::size_t r = 0; r < rows.size() && r < rowCount && !stopWanted(); ++r) {
            std::vector<CellKind> kinds;
            const int width = std::min<int>(static_cast<int>(rows[r].cells.size()), kMaxColumns);
            for (int c = 0; c < width; ++c)
                kinds.push_back(kindOf(rows[r].cells[c]));
            kinds_.push_back(std::move(kinds));
        }
    }
    std::size_t rowCount() const { return kinds_.size(); }
    // Rows beyond those looked at (a reading stopped early) hold nothing.
    int width(std::size_t row) const { return row < kinds_.size() ? static_cast<int>(kinds_[row].size()) : 0; }
    const CellKind& at(std::size_t row, int column) const
    {
        static const CellKind empty;
        return column < width(row) ? kinds_[row][static_cast<std::size_t>(column)] : empty;
    }
    QString text(std::size_t row, int column) const { return rows_[row].cells.value(column).trimmed(); }

private:
    const std::vector<CsvRow>& rows_;
    std::vector<std::vector<CellKind>> kinds_;
};

ColumnContent contentOf(const CellKinds& kinds, std::size_t firstRow, int column)
{
    ColumnContent content;
    int designators = 0, leadingDesignators = 0, values = 0, writtenValues = 0, integers = 0, tolerances = 0;
    QSet<QString> seen;
    bool counting = true;
    long long previous = -1;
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
        counting = counting && kind.integer && (previous < 0 ? kind.number <= 1 : kind.number == previous + 1);
        previous = kind.number;
    }
    if (content.filled == 0)
        return content;
    const double filled = content.filled;
    content.designators = designators / filled;
    content.leadingDesignators = leadingDesignators / filled;
    content.values = values / (2 * filled);
    content.writtenValues = writtenValues / filled;
    content.integers = integers / filled;
    content.tolerances = tolerances / filled;
    content.distinct = seen.size() / filled;
    content.counting = counting && content.filled >= 3;
    return content;
}

// How well a header row and the rows below it make a parts list; columns chosen by name and content.
struct Candidate {
    TableColumns columns;
    double score = -1;
};

Candidate judge(const std::vector<CsvRow>& rows, const CellKinds& kinds, std::size_t headerIndex)
{
    // Column names compared in lower case, each made once; only the columns roles are looked for in.
    std::vector<QString> header;
    const QStringList& cells = rows[headerIndex].cells;
    for (qsizetype c = 0; c < cells.size() && c < kMaxColumns; ++c)
        header.push_back(normalisedName(cells[c]));
    // Whether each column's name is one lists use, asked once per column.
    std::vector<bool> knownNames;
    for (const QString& name : header)
        knownNames.push_back(isKnownName(name));
    const auto knownAt = [&knownNames](int column) {
        return column >= 0 && column < static_cast<int>(knownNames.size()) &&
               knownNames[static_cast<std::size_t>(column)];
    };
    const auto nameOf = [&header](int column) {
        return column >= 0 && column < static_cast<int>(header.size()) ? header[static_cast<std::size_t>(column)]
                                                                       : QString();
    };
    int width = std::min<int>(static_cast<int>(header.size()), kMaxColumns);
    for (std::size_t r = headerIndex + 1; r < kinds.rowCount() && r < headerIndex + 1 + kSampleRows; ++r)
        width = std::max(width, kinds.width(r));
    std::vector<ColumnContent> contents;
    for (int c = 0; c < width; ++c)
        contents.push_back(contentOf(kinds, headerIndex + 1, c));
    // A column found by its name may lie beyond the cells sampled: nothing is known of its content.
    const auto contentAt = [&contents](int column) {
        static const ColumnContent unknown;
        return column >= 0 && column < static_cast<int>(contents.size()) ? contents[static_cast<std::size_t>(column)]
                                                                         : unknown;
    };

    Candidate candidate;
    TableColumns& columns = candidate.columns;
    columns.headerIndex = static_cast<int>(headerIndex);
    columns.cellCount = static_cast<int>(cells.size());

    // References: mostly designators, mostly different from row to row.
    double bestReferences = 0;
    for (int c = 0; c < width; ++c) {
        const ColumnContent& content = contents[static_cast<std::size_t>(c)];
        const bool named = isName(TradeRole::ReferenceColumn, nameOf(c));
        // A column named for something else ("Footprint" full of "R_0805") holds no references.
        if (!named && knownAt(c))
            continue;
        // A named column with no rows below (an empty list) still makes the header; there, cells
        // that begin with designators count too.
        const double designators =
            named ? std::max(content.designators, content.leadingDesignators) : content.designators;
        if (designators < (named ? 0.3 : 0.5) && !(named && content.filled == 0))
            continue;
        const double score = designators * content.distinct + (named ? 0.5 : 0);
        if (score > bestReferences) {
            bestReferences = score;
            columns.references = c;
        }
    }
    columns.quantity = columnNamed(header, TradeRole::QuantityColumn);
    if (columns.quantity >= 0) {
        const ColumnContent& content = contentAt(columns.quantity);
        if (content.integers < 0.5 && content.filled > 0)
            columns.quantity = -1;
    }
    // A second column of designators beside a quantity: the parts of one value on two boards,
    // some rows naming parts in one column only. (A "Name" column of "R0603" beside the
    // references is filled wherever they are.)
    const auto standsAlone = [&](int c) {
        int alone = 0;
        for (std::size_t r = headerIndex + 1; r < kinds.rowCount() && r < headerIndex + 1 + kSampleRows; ++r)
            alone += kinds.at(r, c).designators && !kinds.at(r, columns.references).filled ? 1 : 0;
        return alone >= 2;
    };
    for (int c = 0; c < width && columns.references >= 0 && columns.quantity >= 0; ++c) {
        const ColumnContent& content = contents[static_cast<std::size_t>(c)];
        const bool named = isName(TradeRole::ReferenceColumn, nameOf(c));
        if (c == columns.references || (!named && knownAt(c)) || content.designators < 0.8 || content.distinct < 0.9 ||
            !standsAlone(c))
            continue;
        if (columns.moreReferences < 0 ||
            content.designators > contents[static_cast<std::size_t>(columns.moreReferences)].designators)
            columns.moreReferences = c;
    }
    // Values: a column named so that holds some part values (a list of chips and connectors has
    // few), else one that holds mostly values written with a prefix, unit or letter code (bare
    // numbers are as often counts and prices), else a column named so with few values ("0603 10 kΩ
    // resistor" among capacitors), else the description.
    double bestValues = 0;
    for (int c = 0; c < width; ++c) {
        const ColumnContent& content = contents[static_cast<std::size_t>(c)];
        if (c == columns.references || c == columns.moreReferences || c == columns.quantity || content.counting)
            continue;
        const int rank = nameRank(TradeRole::ValueColumn, nameOf(c));
        const bool named = rank >= 0 || isName(TradeRole::ValueColumnStart, nameOf(c));
        double score = 0;
        if (named && (content.values >= 0.15 || content.filled == 0))
            score = 1.3 + content.values - 0.01 * rank;
        else if (named)
            score = 0.2 + content.values;
        else if (!named && content.writtenValues >= 0.4 && !holdsWord(TradeRole::NeverValueColumn, nameOf(c)) &&
                 !isName(TradeRole::FootprintColumn, nameOf(c)) && !isName(TradeRole::QuantityColumn, nameOf(c)) &&
                 !isName(TradeRole::ToleranceColumn, nameOf(c)))
            score = content.values;
        if (score > bestValues) {
            bestValues = score;
            columns.value = c;
        }
    }
    // A second column named for values: the one a list builds is told by the names alone.
    for (int c = 0; c < width && columns.value >= 0; ++c) {
        const ColumnContent& content = contents[static_cast<std::size_t>(c)];
        if (c == columns.value || !valueNamed(nameOf(c)) || !valueNamed(nameOf(columns.value)) ||
            content.values < 0.15 || content.counting)
            continue;
        const int built = builtRank(nameOf(c)) - builtRank(nameOf(columns.value));
        int other = c;
        if (built > 0)
            std::swap(other, columns.value);
        columns.otherValue = other;
        columns.valueColumnUnclear = built == 0;
        break;
    }
    columns.description = columnNamed(header, TradeRole::DescriptionColumn);
    // No column named for a description either: the column of text that holds the most values
    // ("Resistor 4.7K, 1%, 0805" under "Part" beside the designators).
    for (int c = 0; c < width && columns.value < 0 && columns.description < 0; ++c) {
        const ColumnContent& content = contents[static_cast<std::size_t>(c)];
        if (c == columns.references || c == columns.moreReferences || c == columns.quantity ||
            content.designators >= 0.3 || content.writtenValues < 0.1 ||
            holdsWord(TradeRole::NeverValueColumn, nameOf(c)) || isName(TradeRole::FootprintColumn, nameOf(c)))
            continue;
        columns.description = c;
    }
    if (columns.value < 0 && columns.description >= 0) {
        columns.value = columns.description;
        columns.valueFromDescription = true;
        bestValues = 0.5;
    }
    // No list without values and something that counts them; the rest is not looked for.
    if (columns.value < 0 || (columns.references < 0 && columns.quantity < 0))
        return candidate;
    columns.tolerance = columnNamed(header, TradeRole::ToleranceColumn);
    for (int c = 0; c < width && columns.tolerance < 0; ++c) {
        if (c != columns.value && contents[static_cast<std::size_t>(c)].tolerances >= 0.8)
            columns.tolerance = c;
    }
    columns.footprint = columnNamed(header, TradeRole::FootprintColumn);
    const int named = std::min<int>(static_cast<int>(header.size()), kMaxColumns);
    for (int c = 0; c < named && columns.fitting == FittingColumn::None; ++c) {
        columns.fitting = fittingColumnNamed(header[static_cast<std::size_t>(c)]);
        columns.doNotPopulate = columns.fitting == FittingColumn::None ? -1 : c;
    }
    columns.referencesByContent =
        columns.references >= 0 && !isName(TradeRole::ReferenceColumn, nameOf(columns.references));
    columns.valueByContent = columns.value >= 0 && !columns.valueFromDescription && !valueNamed(nameOf(columns.value));
    const auto known = std::count(knownNames.begin(), knownNames.end(), true);
    // A header names columns; a row of parts is no header, however clean the rows below it are.
    // ("Field4" is a fine column name, so only the two columns that matter are looked at.)
    int partLike = 0;
    for (int c : {columns.references, columns.value}) {
        if (c >= 0)
            partLike += kinds.at(headerIndex, c).designators || kinds.at(headerIndex, c).writtenValue ? 1 : 0;
    }
    candidate.score = bestReferences + bestValues + 0.05 * known - partLike;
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

}  // namespace

bool isKnownColumnName(const QString& cell) { return isKnownName(normalisedName(cell)); }

std::string columnCalled(const QStringList& header, int column)
{
    const QString name = header.value(column).trimmed();
    return "Spalte " + std::to_string(column + 1) +
           (name.isEmpty() ? std::string() : " " + quotedText(name.toStdString()));
}

std::optional<TableColumns> findHeader(const std::vector<CsvRow>& rows)
{
    std::optional<Candidate> best;
    const CellKinds kinds(rows, kHeaderSearchRows + kSampleRows);
    for (std::size_t i = 0; i < rows.size() && i < kHeaderSearchRows && !stopWanted(); ++i) {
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

std::vector<RawPart> partsBelowHeader(const std::vector<CsvRow>& rows, const TableColumns& columns)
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
    for (std::size_t r = static_cast<std::size_t>(columns.headerIndex) + 1; r < rows.size() && !stopWanted(); ++r) {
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
