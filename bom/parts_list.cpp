// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "bom/parts_list.h"

#include "bom/cell_pattern.h"
#include "bom/csv_rows.h"
#include "bom/eagle_xml.h"
#include "bom/grouped_view.h"
#include "bom/html_tables.h"
#include "bom/interactive_bom.h"
#include "bom/kicad_legacy.h"
#include "bom/kicad_schematic.h"
#include "bom/kicad_xml.h"
#include "bom/odd_package.h"
#include "bom/part_kind.h"
#include "core/number_text.h"
#include "core/quoted_text.h"
#include "bom/reading_stop.h"
#include "bom/value_column_choice.h"
#include "bom/reference_cell.h"
#include "bom/spreadsheet.h"
#include "core/value_notation.h"
#include "bom/table_columns.h"
#include "bom/text_file.h"
#include "bom/text_layouts.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <cstdlib>
#include <functional>
#include <memory>
#include <new>

namespace tq::bom {

namespace {

struct TableReading {
    std::vector<RawPart> parts;
    std::vector<std::string> notes;
    std::vector<std::string> columnNames;  // the table's header
    int valueColumn = -1;
    // Resistor rows above the header, not read: said, never dropped unseen (kept apart, so that
    // they do not count for the layout or sheet they stand in).
    std::vector<RawPart> aboveHeader;
};

// How well a reading explains the rows that name resistors: the measure of which layout reads a
// file right. A row counts once for a value read and once more for the references it is given.
int explainedResistorRows(const std::vector<RawPart>& parts)
{
    int explained = 0;
    for (const RawPart& part : parts) {
        if (stopWanted())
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
std::vector<CsvRow> csvLayout(const QByteArray& text, char delimiter, char likeliestDelimiter, std::string& error)
{
    // Rows of one cell make no table: a delimiter the text lacks is not tried (but the likeliest
    // is, for what it says of quotes).
    if (delimiter != likeliestDelimiter && !text.contains(delimiter))
        return {};
    auto rows = splitCsv(text, delimiter);
    if (rows)
        return std::move(*rows.value);
    if (delimiter == likeliestDelimiter)
        error = rows.error;
    return {};
}

// The header and columns of a table, judged again once references spilled into the cells after
// their own are put back.
std::optional<TableColumns> columnsOf(std::vector<CsvRow>& rows)
{
    auto columns = findHeader(rows);
    if (columns && joinSpilledReferences(rows, *columns))
        columns = findHeader(rows);
    // The value column the user chose for this list, where the header names it.
    const QString chosen = chosenValueColumn();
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
void nameColumns(TableReading& reading, const std::vector<CsvRow>& rows, const TableColumns& columns)
{
    for (const QString& cell : rows[static_cast<std::size_t>(columns.headerIndex)].cells)
        reading.columnNames.push_back(cell.trimmed().toStdString());
    reading.valueColumn = columns.value;
}

// Rows above the header that read, with the header's columns, as resistors with a value ("R1,10k"
// above a header found further down): listed as unreadable, never dropped without a word. Rows
// naming only parts the table below names too (a list given by part, then by value) are no loss.
std::vector<RawPart> resistorsAboveHeader(const std::vector<CsvRow>& rows, const TableColumns& columns,
                                          const std::vector<RawPart>& below)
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
    for (RawPart& part : partsBelowHeader(above, sameColumns)) {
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
void sayLinesLeftOut(const QByteArray& text, TableReading& reading)
{
    QSet<int> read;
    for (const RawPart& part : reading.parts)
        read.insert(part.line);
    for (const RawPart& part : reading.aboveHeader)
        read.insert(part.line);
    static const QRegularExpression designator = cellPattern(QStringLiteral("^\\s*+[A-Za-z]{1,3}\\d++\\s*+$"));
    for (const CsvRow& row : freeFormRows(text, [&read](int line) { return read.contains(line); })) {
        if (stopWanted())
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

// The rows of a table: CSV with `,`, `;` or tab, a Markdown table, text aligned in columns, a
// report in blocks, or lines of free text, whichever gives the most resistor values.
Outcome<TableReading> tableParts(const QByteArray& text)
{
    using Result = Outcome<TableReading>;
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
        {[&] { return csvLayout(text, ',', likeliestDelimiter, csvError); }, true},
        {[&] { return csvLayout(text, ';', likeliestDelimiter, csvError); }, true},
        {[&] { return csvLayout(text, '\t', likeliestDelimiter, csvError); }, true},
        {[&] { return text.contains('|') ? markdownRows(text) : std::vector<CsvRow>(); }, true},
        {[&] { return alignedRows(text); }, true},
        // Tabs as some editors show them.
        {[&] { return text.contains('\t') ? alignedRows(text, 4) : std::vector<CsvRow>(); }, true},
        {[&] { return text.contains("..") ? blockRows(text) : std::vector<CsvRow>(); }, false},
        {[&] { return freeFormRows(text); }, false},
    };

    std::optional<TableReading> best;
    int bestReadable = -1;
    int bestCells = 0;
    bool bestRowPerLine = false;
    for (const Layout& layout : layouts) {
        std::vector<CsvRow> rows = layout.rows();
        if (stopWanted())
            return Result::failure(kCancelled);
        ungroupRows(rows);
        auto columns = columnsOf(rows);
        // Rows copied without their header: the columns are told by their cells alone.
        bool headerless = false;
        if (!columns && !rows.empty()) {
            rows.insert(rows.begin(), CsvRow{0, QStringList(rows.front().cells.size())});
            columns = columnsOf(rows);
            headerless = columns && columns->headerIndex == 0;
        }
        if (!columns)
            continue;
        TableReading reading;
        reading.parts = partsBelowHeader(rows, *columns);
        nameColumns(reading, rows, *columns);
        const int readable = explainedResistorRows(reading.parts);
        if (!headerless)
            reading.aboveHeader = resistorsAboveHeader(rows, *columns, reading.parts);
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
        sayLinesLeftOut(text, *best);
    return Result::success(std::move(*best));
}

// References as every list, table and sheet shows them: a control character in one ("R7" and an
// escape sequence) never reaches a terminal or turns text round.
std::vector<std::string> standardStrings(const QStringList& references)
{
    std::vector<std::string> strings;
    strings.reserve(static_cast<std::size_t>(references.size()));
    for (const QString& reference : references)
        strings.push_back(shownText(reference.toStdString()));
    return strings;
}

constexpr std::size_t kOtherExamples = 3;
// Parts left out are named up to here; a sheet shows fewer still.
constexpr std::size_t kLeftOutNamed = 1000;
// More parts than a board holds: a list built to cost the program, or a quantity typed wrong.
constexpr long long kLargestList = 100000;
constexpr qsizetype kSmallList = 256 * 1024;

// "C1 „100n“" or, without a reference, "Zeile 7 „100n“".
std::string otherExample(const RawPart& part, const QStringList& references)
{
    std::string example =
        references.isEmpty() ? "Zeile " + std::to_string(part.line) : shownText(references.first().toStdString());
    if (!part.value.trimmed().isEmpty())
        example += " " + quotedText(part.value.trimmed().toStdString());
    return example;
}

// "r51" in the value cell of a row whose references are "r50,r52": the rest of a reference list
// that slipped into the next cell, not 0.51 Ω.
bool isAnotherReference(const QString& value, const QStringList& references)
{
    static const QRegularExpression designator = cellPattern(QStringLiteral("^\\s*+([A-Za-z]{1,3})(\\d++)\\s*+$"));
    const auto match = designator.match(value);
    if (!match.hasMatch())
        return false;
    const bool lowerCase = match.captured(1) == match.captured(1).toLower();
    const int number = match.captured(2).toInt();
    for (const QString& reference : references) {
        const auto other = designator.match(reference);
        if (!other.hasMatch() || other.captured(1).compare(match.captured(1), Qt::CaseInsensitive) != 0)
            continue;
        // Values are written in capitals ("R47"); designators, where a list writes them small, are not.
        if ((lowerCase && other.captured(1) == match.captured(1)) || std::abs(other.captured(2).toInt() - number) <= 3)
            return true;
    }
    return false;
}

// A value's cell for a message that quotes only its beginning: whole up to a line's length, tabs
// and line breaks as blanks. Nothing when the quote holds it all.
std::string wholeCell(const QString& value)
{
    constexpr qsizetype kLongestShown = 100;
    QString cell = value.simplified();
    if (cell.size() <= static_cast<qsizetype>(kQuotedCharacters))
        return {};
    if (cell.size() > kLongestShown)
        cell = cell.left(kLongestShown - 1) + QStringLiteral("…");
    return "„" + shownText(cell.toStdString()) + "“";
}

// A resistor row, its references read, as a listed resistor, or why its value cannot be read.
Outcome<ListedResistor> resistorOf(const RawPart& part, const QStringList& references, std::vector<std::string>& notes)
{
    using Result = Outcome<ListedResistor>;
    if (isAnotherReference(valueCell(part), references))
        return Result::failure(quotedText(valueCell(part).trimmed().toStdString()) + " ist eine Referenz wie " +
                               quotedText(references.first().toStdString()) + ", kein Wert");
    const auto& value = valueReading(part);
    if (!value)
        return Result::failure(value.error);
    // Two value columns and nothing to say which the list builds: read where they agree (or the
    // other names no value: "Resistor" in a comment column).
    if (!part.otherValue.trimmed().isEmpty()) {
        const auto other = readResistance(part.otherValue.toStdString(), ValueDialect::PartsList);
        if (other && !(other.value->ohms == value.value->ohms))
            return Result::failure(part.valueColumns + " nennen " +
                                   quotedText(valueCell(part).trimmed().toStdString()) + " und " +
                                   quotedText(part.otherValue.trimmed().toStdString()) + ": welcher Wert gilt?");
    }
    if (value.value->smallMAsMilli) {
        std::string shown = valueText(value.value->ohms);
        if (shown.starts_with('.'))
            shown.insert(0, "0");
        const std::string note = quotedText(valueCell(part).trimmed().toStdString()) + " als " + shown +
                                 "Ω gelesen: kleines „m“ heißt Milli, und mit Mega wäre es kein Wert für eine Platine";
        if (std::find(notes.begin(), notes.end(), note) == notes.end())
            notes.push_back(note);
    }
    ListedResistor resistor;
    resistor.ohms = value.value->ohms;
    resistor.tolerancePercent = value.value->tolerancePercent;
    if (const auto tolerance = firstToleranceIn(part.tolerance.toStdString()))
        resistor.tolerancePercent = tolerance;
    const PackageSeen package = packageOf(part);
    resistor.surfaceMount = package.surfaceMount;
    resistor.package = package.code;
    resistor.line = part.line;
    resistor.references = standardStrings(references);
    // Quantities beyond a board's parts refused the whole list before.
    const auto quantity = quantityOf(part.quantity);
    if (resistor.references.empty()) {
        resistor.quantity = quantity && *quantity > 0 ? static_cast<int>(*quantity) : 1;
    } else {
        resistor.quantity = static_cast<int>(resistor.references.size());
        // "2 | R7 Widerstand": the count holds, the missing references are said.
        if (quantity && *quantity > resistor.quantity)
            resistor.withoutReference = static_cast<int>(*quantity) - resistor.quantity;
    }
    return Result::success(std::move(resistor));
}

// The rows of one table read as parts; nothing without a header.
std::optional<TableReading> readingOf(std::vector<CsvRow>& rows)
{
    const auto columns = columnsOf(rows);
    if (!columns)
        return std::nullopt;
    TableReading reading;
    reading.parts = partsBelowHeader(rows, *columns);
    reading.aboveHeader = resistorsAboveHeader(rows, *columns, reading.parts);
    nameColumns(reading, rows, *columns);
    return reading;
}

// The sheets of a workbook (or tables of a page) that list parts. Two naming mostly the same
// resistors (an order list beside the exported one) are one list: the one that reads more values
// is taken, and said.
Outcome<TableReading> sheetParts(Outcome<std::vector<Sheet>> sheets, const char* noneFound)
{
    using Result = Outcome<TableReading>;
    if (!sheets)
        return Result::failure(sheets.error);
    struct Read {
        QString name;
        TableReading reading;
        int readable;
        QSet<QString> references;
    };
    std::vector<Read> reads;
    for (Sheet& sheet : *sheets.value) {
        auto reading = readingOf(sheet.rows);
        if (!reading)
            continue;
        const int readable = explainedResistorRows(reading->parts);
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
    TableReading all;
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

// What the parts of a list come to: resistors, parts left out and why, rows that cannot be read.
Outcome<PartsList> listOf(TableReading read)
{
    using Result = Outcome<PartsList>;
    std::vector<RawPart> parts = std::move(read.parts);
    parts.insert(parts.end(), std::make_move_iterator(read.aboveHeader.begin()),
                 std::make_move_iterator(read.aboveHeader.end()));
    PartsList list;
    list.notes = std::move(read.notes);
    list.columnNames = std::move(read.columnNames);
    list.valueColumn = read.valueColumn;
    // A row that cannot be read, and why; the column and cell only where the value was read.
    const auto cannotRead = [&list](int line, std::vector<std::string> references, std::string reason) {
        list.unreadable.push_back({line, std::move(references), std::move(reason), {}, {}});
    };

    std::vector<bool> fixed(parts.size());
    for (std::size_t i = 0; i < parts.size() && !stopWanted(); ++i)
        fixed[i] = isFixedResistor(parts[i]);
    const std::vector<bool> odd = oddPackages(parts, fixed);

    long long partsNamed = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const RawPart& part = parts[i];
        if (stopWanted())
            return Result::failure(kCancelled);
        // Counted as the list goes, so that a hostile list stops early.
        const auto cell = readReferenceCell(part.references);
        if (!cell) {
            cannotRead(part.line, {}, cell.error);
            continue;
        }
        const auto references = Outcome<QStringList>::success(cell.value->references);
        const auto quantity = quantityOf(part.quantity);
        const int pieces = references.value->isEmpty() && quantity && *quantity > 0
                               ? static_cast<int>(std::min<long long>(*quantity, kLargestList))
                               : std::max<int>(1, static_cast<int>(references.value->size()));
        partsNamed += std::max<long long>({1, references.value->size(), quantity.value_or(0)});
        if (partsNamed > kLargestList)
            return Result::failure("Die Liste nennt mehr als 100.000 Bauteile; so viele trägt keine Platine");
        const auto remember = [&references](std::vector<std::string>& into) {
            for (qsizetype i = 0; i < references.value->size() && into.size() < kLeftOutNamed; ++i)
                into.push_back(shownText(references.value->at(i).toStdString()));
        };
        if (!fixed[i]) {
            list.leftOutAsOther += pieces;
            if (list.otherExamples.size() < kOtherExamples)
                list.otherExamples.push_back(otherExample(part, *references.value));
            remember(list.otherReferences);
            continue;
        }
        if (part.doNotPopulate || valueSaysDoNotPopulate(part.value)) {
            list.leftOutAsDnp += pieces;
            remember(list.dnpReferences);
            continue;
        }
        if (odd[i]) {
            cannotRead(part.line, standardStrings(*references.value),
                       "zu prüfen: die Bauform " + quotedText(part.footprint.trimmed().toStdString()) +
                           " ist keine bekannte Widerstandsbauform, und kein anderer Widerstand der Liste hat sie");
            continue;
        }
        if (!part.leftOutBecause.empty()) {
            cannotRead(part.line, standardStrings(*references.value), part.leftOutBecause);
            continue;
        }
        // "?" or "siehe Plan" and no count: how many parts the row stands for is unknown.
        if (references.value->isEmpty() && !cell.value->notes.isEmpty() && !quantity) {
            cannotRead(part.line, {},
                       "Die Referenzen " + quotedText(part.references.trimmed().toStdString()) +
                           " nennen kein Bauteil, und keine Anzahl sagt, wie viele es sind");
            continue;
        }
        auto resistor = resistorOf(part, *references.value, list.notes);
        if (resistor)
            list.resistors.push_back(std::move(*resistor.value));
        else
            list.unreadable.push_back({part.line, standardStrings(*references.value), resistor.error, part.valueColumn,
                                       wholeCell(valueCell(part))});
    }
    // A loop that stopped early left the list incomplete.
    if (stopWanted())
        return Result::failure(kCancelled);
    return Result::success(std::move(list));
}

// The sheets of a schematic, from the root's folder and never outside it; each file read once,
// under whichever names it is used.
SheetFiles sheetsBeside(const QString& rootPath)
{
    auto read = std::make_shared<QHash<QString, Outcome<QByteArray>>>();
    return [folder = QFileInfo(rootPath).absoluteDir(), read](const QString& name) -> Outcome<SheetFile> {
        const QString inside = folder.canonicalPath();
        const QString path = QFileInfo(folder.filePath(name)).canonicalFilePath();
        if (path.isEmpty() && !QDir::isAbsolutePath(name) && !QFileInfo(folder.filePath(name)).isSymLink())
            return Outcome<SheetFile>::failure("es gibt keine Datei dieses Namens");
        if (QDir::isAbsolutePath(name) || inside.isEmpty() || !path.startsWith(inside + QLatin1Char('/')))
            return Outcome<SheetFile>::failure("es liegt nicht im Ordner des Schaltplans");
        auto known = read->find(path);
        if (known == read->end())
            known = read->insert(path, readListFile(path, ListSource::RegularFileOnly));
        if (!*known)
            return Outcome<SheetFile>::failure(known->error);
        return Outcome<SheetFile>::success({path, *known->value});
    };
}

// The parts of a schematic, or of a table or netlist; the notes on how it was read.
Outcome<TableReading> partsOf(const QByteArray& text, const QString& path)
{
    using Result = Outcome<TableReading>;
    if (isKicadSchematic(text) || isKicadLegacySchematic(text)) {
        // The root is known by what it is, as its sheets are, so that it is found using itself
        // under any name.
        const QString canonical = QFileInfo(path).canonicalFilePath();
        const QString root = canonical.isEmpty() ? QFileInfo(path).fileName() : canonical;
        const SheetFiles none = [](const QString&) {
            return Outcome<SheetFile>::failure("der Schaltplan kam ohne seinen Ordner");
        };
        const SheetFiles sheets = path.isEmpty() ? none : sheetsBeside(path);
        auto schematic = isKicadSchematic(text) ? readKicadSchematic(text, root, sheets)
                                                : readKicadLegacySchematic(text, root, sheets);
        if (!schematic)
            return Result::failure(schematic.error);
        return Result::success({std::move(schematic.value->parts), std::move(schematic.value->notes), {}, -1, {}});
    }
    if (isInteractiveBom(text)) {
        auto parts = readInteractiveBom(text);
        if (!parts)
            return Result::failure(parts.error);
        return Result::success({std::move(*parts.value), {}, {}, -1, {}});
    }
    if (isHtml(text) && !isEagleXml(text) && !isKicadXml(text))
        return sheetParts(htmlTables(text), "Keine Tabelle der Webseite ist eine Stückliste mit Widerständen");
    if (isEagleXml(text)) {
        auto parts = readEagleXml(text);
        if (!parts)
            return Result::failure(parts.error);
        return Result::success({std::move(*parts.value), {}, {}, -1, {}});
    }
    if (isKicadXml(text)) {
        auto components = readKicadXml(text);
        if (!components)
            return Result::failure(components.error);
        return Result::success({std::move(*components.value), {}, {}, -1, {}});
    }
    return tableParts(text);
}

}  // namespace

Outcome<PartsList> readPartsList(const QByteArray& bytes, const std::atomic<bool>* stop)
{
    return readPartsList(bytes, QString(), stop);
}

namespace {

// The list in `bytes`, read within the budget of the reading on this thread.
Outcome<PartsList> readWithinBudget(const QByteArray& bytes, const QString& path, const std::atomic<bool>* stop)
{
    using Result = Outcome<PartsList>;
    // A KiCad project stands for its root schematic beside it.
    if (path.endsWith(QLatin1String(".kicad_pro"), Qt::CaseInsensitive)) {
        const QFileInfo project(path);
        const QString root = project.completeBaseName() + QLatin1String(".kicad_sch");
        const auto schematic = sheetsBeside(path)(root);
        if (!schematic)
            return Result::failure("Zum Projekt gehört kein lesbarer Schaltplan " + quotedText(root.toStdString()) +
                                   ": " + schematic.error);
        return readPartsList(schematic.value->bytes, project.dir().filePath(root), stop);
    }
    if (isSpreadsheet(bytes)) {
        auto read = sheetParts(readSpreadsheet(bytes), "Kein Blatt der Tabelle ist eine Stückliste mit Widerständen");
        if (!read)
            return Result::failure(stopWanted() ? kCancelled : read.error);
        return listOf(std::move(*read.value));
    }
    const auto text = listText(bytes);
    if (!text)
        return Result::failure(text.error);
    // Every row of a list names a part; a file far longer than the parts a board holds is refused
    // before its rows take memory and time.
    if (text.value->count('\n') > 2 * kLargestList)
        return Result::failure("Die Liste hat mehr als 200.000 Zeilen; so viele Bauteile trägt keine Platine");
    auto read = partsOf(*text.value, path);
    if (!read)
        return Result::failure(stopWanted() ? kCancelled : read.error);
    if (stopWanted())
        return Result::failure(kCancelled);
    return listOf(std::move(*read.value));
}

}  // namespace

Outcome<PartsList> readPartsList(const QByteArray& bytes, const QString& path, const std::atomic<bool>* stop)
{
    const ReadingStop stopping(stop);
    try {
        auto list = readWithinBudget(bytes, path, stop);
        // A file that made more than its budget allows is refused for that, whatever the loops
        // that stopped early made of what they had.
        if (const auto over = overBudget())
            return Outcome<PartsList>::failure(*over);
        return list;
    } catch (const std::bad_alloc&) {
        // The budget keeps every file we know of far below this; never an abort for a file.
        return Outcome<PartsList>::failure("Die Datei braucht zum Lesen mehr Speicher, als frei ist");
    }
}

Outcome<PartsList> readPartsListFile(const QString& path)
{
    const auto bytes = readListFile(path);
    if (!bytes)
        return Outcome<PartsList>::failure(bytes.error);
    // A kit's list is read faster by PCRE's interpreter than by compiling its patterns to machine
    // code first; Qt decides once, at the first match, and the user's own choice stands.
    if (bytes.value->size() < kSmallList && !qEnvironmentVariableIsSet("QT_ENABLE_REGEXP_JIT"))
        qputenv("QT_ENABLE_REGEXP_JIT", "0");
    return readPartsList(*bytes.value, path);
}

}  // namespace tq::bom
