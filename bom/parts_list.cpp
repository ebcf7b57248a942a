// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "bom/parts_list.h"

#include "bom/csv_rows.h"
#include "bom/kicad_xml.h"
#include "bom/part_kind.h"
#include "core/quoted_text.h"
#include "bom/reading_stop.h"
#include "core/value_notation.h"
#include "bom/table_columns.h"
#include "bom/text_file.h"
#include "bom/text_layouts.h"

#include <functional>

namespace tq::bom {

namespace {

// The cell a row's value is read from: its value cell, or its description when that is empty.
const QString& valueCell(const RawPart& part)
{
    return part.value.trimmed().isEmpty() ? part.describedValue : part.value;
}

struct TableReading {
    std::vector<RawPart> parts;
    std::vector<std::string> notes;
};

// How many rows of a reading give a resistor value: the measure of which layout reads a file right.
int readableResistorRows(const std::vector<RawPart>& parts)
{
    int readable = 0;
    for (const RawPart& part : parts) {
        if (stopWanted())
            break;
        if (isFixedResistor(part) && readResistance(valueCell(part).toStdString(), ValueDialect::PartsList))
            ++readable;
    }
    return readable;
}

std::string columnNote(const char* role, const std::vector<CsvRow>& rows, const TableColumns& columns, int column,
                       const char* why = "nach dem, was ihre Zellen enthalten")
{
    const QString name = rows[static_cast<std::size_t>(columns.headerIndex)].cells.value(column).trimmed();
    std::string note = std::string(role) + " aus Spalte " + std::to_string(column + 1);
    if (!name.isEmpty())
        note += " " + quotedText(name.toStdString());
    return note + ", " + why;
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

// The rows of a table: CSV with `,`, `;` or tab, a Markdown table, text aligned in columns, or
// lines of free text, whichever gives the most resistor values.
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
    const std::function<std::vector<CsvRow>()> layouts[] = {
        [&] { return csvLayout(text, ',', likeliestDelimiter, csvError); },
        [&] { return csvLayout(text, ';', likeliestDelimiter, csvError); },
        [&] { return csvLayout(text, '\t', likeliestDelimiter, csvError); },
        [&] { return text.contains('|') ? markdownRows(text) : std::vector<CsvRow>(); },
        [&] { return alignedRows(text); },
        [&] { return freeFormRows(text); },
    };

    std::optional<TableReading> best;
    int bestReadable = -1;
    int bestCells = 0;
    for (const auto& layout : layouts) {
        const std::vector<CsvRow> rows = layout();
        if (stopWanted())
            return Result::failure(kCancelled);
        const auto columns = findHeader(rows);
        if (!columns)
            continue;
        TableReading reading;
        reading.parts = partsBelowHeader(rows, *columns);
        const int readable = readableResistorRows(reading.parts);
        if (best && (readable < bestReadable || (readable == bestReadable && columns->cellCount <= bestCells)))
            continue;
        if (columns->referencesByContent)
            reading.notes.push_back(columnNote("Referenzen", rows, *columns, columns->references));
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
    }
    if (!best)
        return Result::failure(csvError.empty() ? "Die Datei ist keine Stückliste: keine Kopfzeile mit Spalten wie "
                                                  "„Reference“ und „Value“ (oder „Bauteil“ und „Wert“)"
                                                : csvError);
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

// A resistor row, its references read, as a listed resistor, or why its value cannot be read.
Outcome<ListedResistor> resistorOf(const RawPart& part, const QStringList& references)
{
    using Result = Outcome<ListedResistor>;
    const auto value = readResistance(valueCell(part).toStdString(), ValueDialect::PartsList);
    if (!value)
        return Result::failure(value.error);
    ListedResistor resistor;
    resistor.ohms = value.value->ohms;
    resistor.tolerancePercent = value.value->tolerancePercent;
    if (const auto tolerance = firstToleranceIn(part.tolerance.toStdString()))
        resistor.tolerancePercent = tolerance;
    resistor.surfaceMount = isSurfaceMount(part);
    resistor.line = part.line;
    resistor.references = standardStrings(references);
    // Quantities beyond a board's parts refused the whole list before.
    bool ok = false;
    const long long quantity = part.quantity.trimmed().toLongLong(&ok);
    if (resistor.references.empty()) {
        resistor.quantity = ok && quantity > 0 ? static_cast<int>(quantity) : 1;
    } else {
        resistor.quantity = static_cast<int>(resistor.references.size());
        // "2 | R7 Widerstand": the count holds, the missing references are said.
        if (ok && quantity > resistor.quantity)
            resistor.withoutReference = static_cast<int>(quantity) - resistor.quantity;
    }
    return Result::success(std::move(resistor));
}

}  // namespace

Outcome<PartsList> readPartsList(const QByteArray& bytes, const std::atomic<bool>* stop)
{
    const ReadingStop stopping(stop);
    using Result = Outcome<PartsList>;
    const auto text = listText(bytes);
    if (!text)
        return Result::failure(text.error);
    // Every row of a list names a part; a file far longer than the parts a board holds is refused
    // before its rows take memory and time.
    if (text.value->count('\n') > 2 * kLargestList)
        return Result::failure("Die Liste hat mehr als 200.000 Zeilen; so viele Bauteile trägt keine Platine");
    PartsList list;
    std::vector<RawPart> parts;
    if (isKicadXml(*text.value)) {
        auto components = readKicadXml(*text.value);
        if (!components)
            return Result::failure(components.error);
        parts = std::move(*components.value);
        if (stopWanted())
            return Result::failure(kCancelled);
    } else {
        auto table = tableParts(*text.value);
        if (!table)
            return Result::failure(table.error);
        parts = std::move(table.value->parts);
        list.notes = std::move(table.value->notes);
    }

    long long partsNamed = 0;
    for (const RawPart& part : parts) {
        if (stopWanted())
            return Result::failure(kCancelled);
        // Counted as the list goes, so that a hostile list stops early.
        const auto references = readReferences(part.references);
        if (!references) {
            list.unreadable.push_back({part.line, {}, references.error});
            continue;
        }
        bool counted = false;
        const long long quantity = part.quantity.trimmed().toLongLong(&counted);
        partsNamed += std::max<long long>({1, references.value->size(), counted ? quantity : 0});
        if (partsNamed > kLargestList)
            return Result::failure("Die Liste nennt mehr als 100.000 Bauteile; so viele trägt keine Platine");
        const auto remember = [&references](std::vector<std::string>& into) {
            for (qsizetype i = 0; i < references.value->size() && into.size() < kLeftOutNamed; ++i)
                into.push_back(shownText(references.value->at(i).toStdString()));
        };
        if (!isFixedResistor(part)) {
            list.leftOutAsOther += std::max<int>(1, static_cast<int>(references.value->size()));
            if (list.otherExamples.size() < kOtherExamples)
                list.otherExamples.push_back(otherExample(part, *references.value));
            remember(list.otherReferences);
            continue;
        }
        if (part.doNotPopulate || valueSaysDoNotPopulate(part.value)) {
            list.leftOutAsDnp += std::max<int>(1, static_cast<int>(references.value->size()));
            remember(list.dnpReferences);
            continue;
        }
        auto resistor = resistorOf(part, *references.value);
        if (resistor)
            list.resistors.push_back(std::move(*resistor.value));
        else
            list.unreadable.push_back({part.line, standardStrings(*references.value), resistor.error});
    }
    // A loop that stopped early left the list incomplete.
    if (stopWanted())
        return Result::failure(kCancelled);
    return Result::success(std::move(list));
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
    return readPartsList(*bytes.value);
}

}  // namespace tq::bom
