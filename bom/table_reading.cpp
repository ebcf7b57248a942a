// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "bom/table_reading.h"

#include "bom/cell_pattern.h"
#include "bom/csv_rows.h"
#include "bom/designator.h"
#include "bom/grouped_view.h"
#include "bom/part_kind.h"
#include "bom/reading_stop.h"
#include "bom/table_columns.h"
#include "bom/text_layouts.h"

#include "core/quoted_text.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <functional>

namespace tq::bom {

namespace {

// How well a reading explains the rows that name resistors: the measure of which layout reads a
// file right. A row counts once for a value read and once more for the references it is given.
int explainedResistorRows(const std::vector<RawPart>& parts, const ReadingStop* stop)
{
    int explained = 0;
    for (const RawPart& part : parts) {
        if (stopWanted(stop))
            break;
        if (isFixedResistor(part) && valueReading(part))
            explained += part.references.trimmed().isEmpty() ? 1 : 2;
    }
    return explained;
}

std::string columnNote(const char* role, const std::vector<CsvRow>& rows, const TableColumns& columns, int column,
                       const char* why = "nach dem, was ihre Zellen enthalten")
{
    return std::string(role) + " aus " +
           columnCalled(rows[static_cast<std::size_t>(columns.headerIndex)].cells, column) + ", " + why;
}

// The rows of `text` as CSV with `delimiter`; none when it is no CSV so, the reason kept when
// `delimiter` is the one the first line suggests.
std::vector<CsvRow> csvLayout(const QByteArray& text, char delimiter, char likeliestDelimiter, std::string& error,
                              const ReadingStop* stop)
{
    // Rows of one cell make no table: a delimiter the text lacks is not tried (but the likeliest
    // is, for what it says of quotes).
    if (delimiter != likeliestDelimiter && !text.contains(delimiter))
        return {};
    auto rows = splitCsv(text, delimiter, stop);
    if (rows)
        return std::move(*rows.value);
    if (delimiter == likeliestDelimiter)
        error = rows.error;
    return {};
}

// The header and columns of a table, judged again once references spilled into the cells after
// their own are put back.
std::optional<TableColumns> columnsOf(std::vector<CsvRow>& rows, const QString& chosen, const ReadingStop* stop)
{
    auto columns = findHeader(rows, stop);
    if (columns && joinSpilledReferences(rows, *columns))
        columns = findHeader(rows, stop);
    // The value column the user chose for this list, where the header names it.
    if (columns && !chosen.isEmpty()) {
        const QStringList& header = rows[static_cast<std::size_t>(columns->headerIndex)].cells;
        for (int c = 0; c < header.size(); ++c) {
            if (header[c].trimmed() == chosen && c != columns->references) {
                columns->value = c;
                columns->otherValue = -1;
                columns->valueColumnUnclear = false;
                columns->valueByContent = false;
                columns->valueFromDescription = false;
                break;
            }
        }
    }
    return columns;
}

// The header's names, for the user to choose the value column from.
void nameColumns(ListReading& reading, const std::vector<CsvRow>& rows, const TableColumns& columns)
{
    for (const QString& cell : rows[static_cast<std::size_t>(columns.headerIndex)].cells)
        reading.columnNames.push_back(cell.trimmed().toStdString());
    reading.valueColumn = columns.value;
}

// Rows above the header that read, with the header's columns, as resistors with a value ("R1,10k"
// above a header found further down): listed as unreadable, never dropped without a word. Rows
// naming only parts the table below names too (a list given by part, then by value) are no loss.
std::vector<RawPart> resistorsAboveHeader(const std::vector<CsvRow>& rows, const TableColumns& columns,
                                          const std::vector<RawPart>& below, const ReadingStop* stop)
{
    if (columns.headerIndex <= 0)
        return {};
    QSet<QString> named;
    for (const RawPart& part : below) {
        for (const QString& reference : expandReferences(part.references))
            named.insert(reference);
    }
    std::vector<CsvRow> above{rows[static_cast<std::size_t>(columns.headerIndex)]};
    above.insert(above.end(), rows.begin(), rows.begin() + columns.headerIndex);
    TableColumns sameColumns = columns;
    sameColumns.headerIndex = 0;
    std::vector<RawPart> said;
    for (RawPart& part : partsBelowHeader(above, sameColumns, stop)) {
        if (!isFixedResistor(part) || !valueReading(part))
            continue;
        const QStringList references = expandReferences(part.references);
        if (!references.isEmpty() &&
            std::all_of(references.begin(), references.end(), [&named](const QString& r) { return named.contains(r); }))
            continue;
        part.leftOutBecause =
            "steht über der Kopfzeile (Zeile " + std::to_string(above.front().line) + ") und wurde nicht gelesen: " +
            quotedText(QString(part.references.trimmed() + QLatin1Char(' ') + valueCell(part).trimmed()).toStdString());
        said.push_back(std::move(part));
    }
    return said;
}

// Lines that name a resistor and its value as free text ("R5 10k") beside the table a file was
// read as, in no row of it: listed as unreadable, never dropped without a word.
void sayLinesLeftOut(const QByteArray& text, ListReading& reading, const ReadingStop* stop)
{
    QSet<int> read;
    for (const RawPart& part : reading.parts)
        read.insert(part.line);
    for (const RawPart& part : reading.aboveHeader)
        read.insert(part.line);
    static const QRegularExpression designator =
        cellPattern(QStringLiteral("^\\s*+") + designatorLetters() + designatorNumber() + QStringLiteral("\\s*+$"));
    for (const CsvRow& row : freeFormRows(
             text, [&read](int line) { return read.contains(line); }, stop)) {
        if (stopWanted(stop))
            return;
        if (row.line == 0 || designator.match(row.cells.value(1)).hasMatch())
            continue;
        RawPart part;
        part.line = row.line;
        part.references = row.cells.value(0);
        part.value = row.cells.value(1);
        part.quantity = row.cells.value(2);
        if (!isFixedResistor(part) || !valueReading(part))
            continue;
        part.leftOutBecause = "steht außerhalb der Tabelle und wurde nicht gelesen: " +
                              quotedText(QString(part.references + QLatin1Char(' ') + part.value).toStdString());
        reading.parts.push_back(std::move(part));
    }
}

// The rows of one table read as parts; nothing without a header.
std::optional<ListReading> readingOf(std::vector<CsvRow>& rows, const QString& chosenValueColumn,
                                     const ReadingStop* stop)
{
    const auto columns = columnsOf(rows, chosenValueColumn, stop);
    if (!columns)
        return std::nullopt;
    ListReading reading;
    reading.parts = partsBelowHeader(rows, *columns, stop);
    reading.aboveHeader = resistorsAboveHeader(rows, *columns, reading.parts, stop);
    nameColumns(reading, rows, *columns);
    return reading;
}

}  // namespace

Outcome<ListReading> tableParts(const QByteArray& text, const QString& chosenValueColumn, const ReadingStop* stop)
{
    using Result = Outcome<ListReading>;
    std::string csvError;
    const QByteArray firstLine = text.left(text.indexOf('\n'));
    char likeliestDelimiter = ',';
    for (char delimiter : {',', ';', '\t'}) {
        if (firstLine.count(delimiter) > firstLine.count(likeliestDelimiter))
            likeliestDelimiter = delimiter;
    }
    // Each layout is split, judged and let go before the next, so that a large file is held in
    // one layout at a time.
    struct Layout {
        std::function<std::vector<CsvRow>()> rows;
        bool rowPerLine;  // a table of a row per line, beside which free text may stand
    };
    const Layout layouts[] = {
        {[&] { return csvLayout(text, ',', likeliestDelimiter, csvError, stop); }, true},
        {[&] { return csvLayout(text, ';', likeliestDelimiter, csvError, stop); }, true},
        {[&] { return csvLayout(text, '\t', likeliestDelimiter, csvError, stop); }, true},
        {[&] { return text.contains('|') ? markdownRows(text, stop) : std::vector<CsvRow>(); }, true},
        {[&] { return alignedRows(text, 8, stop); }, true},
        // Tabs as some editors show them.
        {[&] { return text.contains('\t') ? alignedRows(text, 4, stop) : std::vector<CsvRow>(); }, true},
        {[&] { return text.contains("..") ? blockRows(text, stop) : std::vector<CsvRow>(); }, false},
        {[&] { return freeFormRows(text, {}, stop); }, false},
    };

    std::optional<ListReading> best;
    int bestReadable = -1;
    int bestCells = 0;
    bool bestRowPerLine = false;
    for (const Layout& layout : layouts) {
        std::vector<CsvRow> rows = layout.rows();
        if (stopWanted(stop))
            return Result::failure(kCancelled);
        ungroupRows(rows);
        auto columns = columnsOf(rows, chosenValueColumn, stop);
        // Rows copied without their header: the columns are told by their cells alone.
        bool headerless = false;
        if (!columns && !rows.empty()) {
            rows.insert(rows.begin(), CsvRow{0, QStringList(rows.front().cells.size())});
            columns = columnsOf(rows, chosenValueColumn, stop);
            headerless = columns && columns->headerIndex == 0;
        }
        if (!columns)
            continue;
        ListReading reading;
        reading.parts = partsBelowHeader(rows, *columns, stop);
        nameColumns(reading, rows, *columns);
        const int readable = explainedResistorRows(reading.parts, stop);
        if (!headerless)
            reading.aboveHeader = resistorsAboveHeader(rows, *columns, reading.parts, stop);
        if (best && (readable < bestReadable || (readable == bestReadable && columns->cellCount <= bestCells)))
            continue;
        if (headerless)
            reading.notes.push_back("Keine Kopfzeile: die Spalten nach dem, was ihre Zellen enthalten");
        if (columns->referencesByContent)
            reading.notes.push_back(columnNote("Referenzen", rows, *columns, columns->references));
        if (columns->moreReferences >= 0)
            reading.notes.push_back(columnNote("Weitere Referenzen", rows, *columns, columns->moreReferences));
        if (columns->otherValue >= 0 && !columns->valueColumnUnclear) {
            const QStringList& names = rows[static_cast<std::size_t>(columns->headerIndex)].cells;
            reading.notes.push_back(columnNote("Werte", rows, *columns, columns->value, "") + "nicht aus " +
                                    columnCalled(names, columns->otherValue) + ", wie die Spaltennamen sagen");
        }
        if (columns->valueByContent)
            reading.notes.push_back(columnNote("Werte", rows, *columns, columns->value));
        if (columns->referencesInText >= 0)
            reading.notes.push_back(
                columnNote("Referenzen", rows, *columns, columns->referencesInText, "vom Anfang ihrer Zellen"));
        if (columns->valueFromDescription)
            reading.notes.push_back(columnNote("Werte", rows, *columns, columns->value,
                                               "keine Spalte nennt Werte, "
                                               "so gilt die Beschreibung"));
        best = std::move(reading);
        bestReadable = readable;
        bestCells = columns->cellCount;
        bestRowPerLine = layout.rowPerLine;
    }
    if (!best)
        return Result::failure(csvError.empty() ? "Die Datei ist keine Stückliste: keine Kopfzeile mit Spalten wie "
                                                  "„Reference“ und „Value“ (oder „Bauteil“ und „Wert“)"
                                                : csvError);
    if (bestRowPerLine)
        sayLinesLeftOut(text, *best, stop);
    return Result::success(std::move(*best));
}

Outcome<ListReading> sheetParts(Outcome<std::vector<Sheet>> sheets, const QString& chosenValueColumn,
                                const char* noneFound, const ReadingStop* stop)
{
    using Result = Outcome<ListReading>;
    if (!sheets)
        return Result::failure(sheets.error);
    struct Read {
        QString name;
        ListReading reading;
        int readable;
        QSet<QString> references;
    };
    std::vector<Read> reads;
    for (Sheet& sheet : *sheets.value) {
        auto reading = readingOf(sheet.rows, chosenValueColumn, stop);
        if (!reading)
            continue;
        const int readable = explainedResistorRows(reading->parts, stop);
        if (readable == 0)
            continue;
        QSet<QString> references;
        for (const RawPart& part : reading->parts) {
            if (isFixedResistor(part))
                for (const QString& reference : expandReferences(part.references))
                    references.insert(reference);
        }
        reads.push_back({sheet.name, std::move(*reading), readable, std::move(references)});
    }
    if (reads.empty())
        return Result::failure(noneFound);
    std::sort(reads.begin(), reads.end(), [](const Read& a, const Read& b) { return a.readable > b.readable; });
    ListReading all;
    std::vector<const Read*> taken;
    for (const Read& read : reads) {
        const auto same = std::find_if(taken.begin(), taken.end(), [&read](const Read* other) {
            const qsizetype shared = QSet<QString>(read.references).intersect(other->references).size();
            return 2 * shared >= std::min(read.references.size(), other->references.size());
        });
        if (same != taken.end()) {
            all.notes.push_back("Blatt " + quotedText(read.name.toStdString()) + " nennt dieselben Widerstände wie " +
                                quotedText((*same)->name.toStdString()) + "; gelesen wurde " +
                                quotedText((*same)->name.toStdString()));
            continue;
        }
        taken.push_back(&read);
    }
    for (const Read* read : taken) {
        if (taken.size() > 1)
            all.notes.push_back("Blatt " + quotedText(read->name.toStdString()) + " gelesen");
        for (const RawPart& part : read->reading.parts)
            all.parts.push_back(part);
        all.aboveHeader.insert(all.aboveHeader.end(), read->reading.aboveHeader.begin(),
                               read->reading.aboveHeader.end());
        if (all.columnNames.empty()) {
            all.columnNames = read->reading.columnNames;
            all.valueColumn = read->reading.valueColumn;
        }
    }
    return Result::success(std::move(all));
}

}  // namespace tq::bom
