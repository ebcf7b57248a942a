// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "bom/parts_list.h"

#include "bom/cell_pattern.h"
#include "bom/designator.h"
#include "bom/list_formats.h"
#include "bom/list_reading.h"
#include "bom/odd_package.h"
#include "bom/part_kind.h"
#include "bom/reading_limits.h"
#include "bom/reading_stop.h"
#include "bom/reference_cell.h"
#include "bom/spreadsheet.h"
#include "bom/text_file.h"
#include "bom/zip_archive.h"

#include "core/number_text.h"
#include "core/quoted_text.h"
#include "core/value_notation.h"

#include <QRegularExpression>

#include <cstdlib>
#include <new>

namespace tq::bom {

namespace {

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
    static const QRegularExpression designator =
        cellPattern(QStringLiteral("^\\s*+(") + designatorLetters() + QStringLiteral(")(") + designatorNumber() +
                    QStringLiteral(")\\s*+$"));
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

// What the parts of a list come to: resistors, parts left out and why, rows that cannot be read.
Outcome<PartsList> listOf(ListReading read, const ReadingStop& stop)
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
    for (std::size_t i = 0; i < parts.size() && !stop.stopWanted(); ++i)
        fixed[i] = isFixedResistor(parts[i]);
    const std::vector<bool> odd = oddPackages(parts, fixed);

    long long partsNamed = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const RawPart& part = parts[i];
        if (stop.stopWanted())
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
    if (stop.stopWanted())
        return Result::failure(kCancelled);
    return Result::success(std::move(list));
}

// Why a file no kind recognises cannot be read.
std::string refusalOf(const ListFile& file)
{
    if (isZipArchive(file.bytes()))
        return zipArchiveRefusal(file.bytes());
    return file.text().error;
}

// The list in `bytes`, read within the budget of `stop`.
Outcome<PartsList> readWithinBudget(const QByteArray& bytes, const ReadOptions& options, ReadingStop& stop)
{
    using Result = Outcome<PartsList>;
    const ListFile file(bytes, options.path, &stop);
    const ListFormat* format = formatOf(file);
    if (!format)
        return Result::failure(refusalOf(file));
    auto read = format->read(file, options);
    if (!read)
        return Result::failure(stop.stopWanted() ? kCancelled : read.error);
    if (stop.stopWanted())
        return Result::failure(kCancelled);
    return listOf(std::move(*read.value), stop);
}

}  // namespace

ListRead readPartsList(const QByteArray& bytes, const ReadOptions& options)
{
    ReadingStop stop(options.stop);
    try {
        auto list = readWithinBudget(bytes, options, stop);
        // A file that made more than its budget allows is refused for that, whatever the loops
        // that stopped early made of what they had.
        if (const auto over = stop.overBudget())
            return {Outcome<PartsList>::failure(*over), ReadEnd::OverBudget};
        if (list)
            return {std::move(list), ReadEnd::Read};
        const bool cancelled = options.stop && options.stop->load();
        return {std::move(list), cancelled ? ReadEnd::Cancelled : ReadEnd::Refused};
    } catch (const std::bad_alloc&) {
        // The budget keeps every file we know of far below this; never an abort for a file.
        return {Outcome<PartsList>::failure("Die Datei braucht zum Lesen mehr Speicher, als frei ist"),
                ReadEnd::OutOfMemory};
    }
}

ListRead readPartsListFile(const QString& path, const QString& chosenValueColumn)
{
    const auto bytes = readListFile(path);
    if (!bytes)
        return {Outcome<PartsList>::failure(bytes.error), ReadEnd::Refused};
    return readPartsList(*bytes.value, ReadOptions(path, chosenValueColumn));
}

}  // namespace tq::bom
