// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "bom/spreadsheet.h"

#include "bom/reading_limits.h"
#include "bom/reading_stop.h"
#include "bom/table_columns.h"
#include "bom/xml_error.h"
#include "bom/zip_archive.h"

#include <QXmlStreamReader>

#include <cmath>
#include <map>

namespace tq::bom {

namespace {

using Result = Outcome<std::vector<Sheet>>;

// "C12" → column 2 (from 0).
int columnOf(QStringView reference)
{
    // Letters are read as a number in base 26 with A as 1, stopping at the first non-letter: "C12"
    // gives 3 − 1 = 2, "AA1" gives 27 − 1 = 26. Beyond 16384 (XFD) the result is −1, as it is for
    // a reference that starts with a digit; setCell leaves both out.
    int column = 0;
    for (QChar c : reference) {
        if (!c.isLetter())
            break;
        column = column * 26 + (c.toUpper().unicode() - 'A' + 1);
        if (column > 16384)
            return -1;
    }
    return column - 1;
}

// Reads to the end of the element the reader stands on, gathering its text in <t> elements (a
// shared string with runs of formatting is several).
QString stringItem(QXmlStreamReader& xml)
{
    QString text;
    // The element the reader stands on is depth 1; the loop ends on its own end element.
    int depth = 1;
    bool inText = false;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (++depth > kDeepestSpreadsheet)
                xml.raiseError(QStringLiteral("das XML ist zu tief verschachtelt"));
            // Only characters directly inside a <t> are taken; any end element clears the flag
            // again.
            inText = xml.name() == QLatin1String("t");
            // Phonetic guides (<rPh>) repeat the text in another script.
            if (xml.name() == QLatin1String("rPh")) {
                // skipCurrentElement reads the element's end too, so its depth is undone here by
                // hand.
                xml.skipCurrentElement();
                --depth;
            }
        } else if (xml.isEndElement()) {
            --depth;
            inText = false;
        } else if (inText && xml.isCharacters()) {
            text += xml.text();
        }
    }
    return text;
}

Outcome<QStringList> sharedStrings(const ZipArchive& zip, const ReadingStop* stop)
{
    QStringList strings;
    // A workbook without shared strings gives an empty list; any "s" cell then has an index out of
    // range and reads as empty.
    if (!zip.contains(QStringLiteral("xl/sharedStrings.xml")))
        return Outcome<QStringList>::success(strings);
    const auto bytes = zip.read(QStringLiteral("xl/sharedStrings.xml"));
    if (!bytes)
        return Outcome<QStringList>::failure(bytes.error);
    QXmlStreamReader xml(*bytes.value);
    // A stop ends the reading early and the strings read so far are still returned as success. A
    // string's place in the list is the index its cells use.
    while (!xml.atEnd() && !stopWanted(stop)) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si"))
            strings << stringItem(xml);
    }
    if (xml.hasError())
        return Outcome<QStringList>::failure("Die Texte der Tabelle sind beschädigt: " + xmlErrorText(xml));
    return Outcome<QStringList>::success(std::move(strings));
}

// The sheets of the workbook in their order: name and the entry they are kept in.
Outcome<std::vector<std::pair<QString, QString>>> xlsxSheets(const ZipArchive& zip)
{
    using Sheets = Outcome<std::vector<std::pair<QString, QString>>>;
    const auto relations = zip.read(QStringLiteral("xl/_rels/workbook.xml.rels"));
    const auto workbook = zip.read(QStringLiteral("xl/workbook.xml"));
    // Both entries are read first; where both fail, the workbook's error is the one given.
    if (!relations || !workbook)
        return Sheets::failure(!workbook ? workbook.error : relations.error);
    std::map<QString, QString> targets;
    QXmlStreamReader rels(*relations.value);
    while (!rels.atEnd()) {
        if (rels.readNext() == QXmlStreamReader::StartElement && rels.name() == QLatin1String("Relationship")) {
            QString target = rels.attributes().value(QLatin1String("Target")).toString();
            // A target is relative to xl/ unless it begins with "/", which counts from the
            // archive's root: "worksheets/sheet1.xml" and "/xl/worksheets/sheet1.xml" both become
            // "xl/worksheets/sheet1.xml".
            target = target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
            targets[rels.attributes().value(QLatin1String("Id")).toString()] = target;
        }
    }
    std::vector<std::pair<QString, QString>> sheets;
    QXmlStreamReader xml(*workbook.value);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("sheet"))
            continue;
        QString id;
        // The relation id is matched by its local name "id", so whatever prefix the file gives it
        // is found.
        for (const QXmlStreamAttribute& attribute : xml.attributes()) {
            if (attribute.name() == QLatin1String("id"))
                id = attribute.value().toString();
        }
        const auto target = targets.find(id);
        // A sheet whose id has no relation is left out; the rest keep the workbook's order. Of two
        // relations with one Id the later wins.
        if (target != targets.end())
            sheets.emplace_back(xml.attributes().value(QLatin1String("name")).toString(), target->second);
    }
    if (xml.hasError() || rels.hasError())
        return Sheets::failure("Die Mappe ist beschädigt: " + xmlErrorText(xml.hasError() ? xml : rels));
    return Sheets::success(std::move(sheets));
}

Outcome<std::vector<CsvRow>> xlsxRows(const QByteArray& bytes, const QStringList& strings, ReadingStop* stop)
{
    std::vector<CsvRow> rows;
    QXmlStreamReader xml(bytes);
    // Cells before the first <row> are ignored while this is null; it is set to the back again
    // after each push, so a reallocating push leaves it valid.
    CsvRow* row = nullptr;
    int nextColumn = 0;
    while (!xml.atEnd() && !stopWanted(stop)) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("row")) {
            // Once the budget is spent the sheet ends there, and the rows read so far are returned
            // as success.
            if (!spend(stop, Made::Rows))
                break;
            const int number = xml.attributes().value(QLatin1String("r")).toInt();
            rows.push_back({number > 0 ? number : static_cast<int>(rows.size()) + 1, {}});
            row = &rows.back();
            nextColumn = 0;
        } else if (xml.name() == QLatin1String("c") && row) {
            const auto reference = xml.attributes().value(QLatin1String("r"));
            // A cell without r goes after the row's previous cell: <c r="C2"/> then <c/> fill
            // columns 2 and 3; the first such cell in a row is column 0.
            const int column = reference.isEmpty() ? nextColumn : columnOf(reference);
            nextColumn = column + 1;
            const QString type = xml.attributes().value(QLatin1String("t")).toString();
            QString value, inline_;
            int depth = 1;
            // Reads to the cell's end; readElementText and stringItem each read their element's
            // end, so depth is undone for them. Of several <v>, the last wins.
            while (depth > 0 && !xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement()) {
                    ++depth;
                    if (xml.name() == QLatin1String("v")) {
                        value = xml.readElementText(QXmlStreamReader::SkipChildElements);
                        --depth;
                    } else if (xml.name() == QLatin1String("is")) {
                        inline_ = stringItem(xml);
                        --depth;
                    }
                } else if (xml.isEndElement()) {
                    --depth;
                }
            }
            QString text;
            if (type == QLatin1String("s")) {
                bool ok = false;
                const int index = value.toInt(&ok);
                // A shared string's index out of range, or not a number, leaves the cell empty.
                text = ok && index >= 0 && index < strings.size() ? strings[index] : QString();
            } else if (type == QLatin1String("inlineStr")) {
                text = inline_;
            } else if (type == QLatin1String("n") || type.isEmpty()) {
                bool ok = false;
                const double number = value.toDouble(&ok);
                // A stored number is written as numberText gives it ("4.7E3" becomes "4700"); a
                // value that is no number stays as written. Error cells ("e") stay empty.
                text = ok ? numberText(number) : value;
            } else if (type != QLatin1String("e")) {
                text = value;  // "str", the cached result of a formula, and "b"
            }
            setCell(*row, column, text, stop);
        }
    }
    if (xml.hasError())
        return Outcome<std::vector<CsvRow>>::failure("Ein Blatt ist beschädigt: " + xmlErrorText(xml));
    return Outcome<std::vector<CsvRow>>::success(std::move(rows));
}

Result readXlsxArchive(const ZipArchive& zip, ReadingStop* stop)
{
    // The shared strings come first because every sheet's "s" cells index them; any sheet that
    // fails fails the whole workbook.
    const auto strings = sharedStrings(zip, stop);
    if (!strings)
        return Result::failure(strings.error);
    const auto sheets = xlsxSheets(zip);
    if (!sheets)
        return Result::failure(sheets.error);
    std::vector<Sheet> read;
    for (const auto& [name, entry] : *sheets.value) {
        const auto bytes = zip.read(entry);
        if (!bytes)
            return Result::failure(bytes.error);
        auto rows = xlsxRows(*bytes.value, *strings.value, stop);
        if (!rows)
            return Result::failure(rows.error);
        read.push_back({name, std::move(*rows.value)});
    }
    return Result::success(std::move(read));
}

// An OpenDocument cell's text: its paragraphs, one per line.
QString odsCellText(QXmlStreamReader& xml)
{
    QStringList paragraphs;
    QString paragraph;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (++depth > kDeepestSpreadsheet)
                xml.raiseError(QStringLiteral("das XML ist zu tief verschachtelt"));
            // <text:s> stands for c spaces, 1 when missing, held to 1..100: c="3" gives three
            // spaces, c="5000" a hundred.
            if (xml.name() == QLatin1String("s"))
                paragraph += QString(std::clamp(xml.attributes().value(QLatin1String("text:c")).toInt(), 1, 100),
                                     QLatin1Char(' '));
            else if (xml.name() == QLatin1String("tab"))
                paragraph += QLatin1Char('\t');
        } else if (xml.isEndElement()) {
            --depth;
            // Each </p> ends one line; an empty paragraph between "a" and "b" gives "a\n\nb". Text
            // after the last </p> becomes one more line.
            if (xml.name() == QLatin1String("p")) {
                paragraphs << paragraph;
                paragraph.clear();
            }
        } else if (xml.isCharacters()) {
            paragraph += xml.text();
        }
    }
    if (!paragraph.isEmpty())
        paragraphs << paragraph;
    return paragraphs.join(QLatin1Char('\n'));
}

Result readOdsArchive(const ZipArchive& zip, ReadingStop* stop)
{
    const auto content = zip.read(QStringLiteral("content.xml"));
    if (!content)
        return Result::failure(content.error);
    std::vector<Sheet> sheets;
    QXmlStreamReader xml(*content.value);
    int rowNumber = 0;
    while (!xml.atEnd() && !stopWanted(stop)) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto attributes = xml.attributes();
        // Each table element with the prefix "table" starts a sheet, and its rows count again from
        // 1; rows before any table are ignored.
        if (xml.name() == QLatin1String("table") && xml.prefix() == QLatin1String("table")) {
            sheets.push_back({attributes.value(QLatin1String("table:name")).toString(), {}});
            rowNumber = 0;
        } else if (xml.name() == QLatin1String("table-row") && !sheets.empty()) {
            // A missing or zero repeat count counts as 1, both for rows and, further on, for
            // cells.
            const int repeated = std::max(1, attributes.value(QLatin1String("table:number-rows-repeated")).toInt());
            CsvRow row{rowNumber + 1, {}};
            int column = 0;
            // Reads the row's children up to its end; anything that is no cell is skipped whole.
            while (xml.readNextStartElement()) {
                if (xml.name() != QLatin1String("table-cell") && xml.name() != QLatin1String("covered-table-cell")) {
                    xml.skipCurrentElement();
                    continue;
                }
                const auto cell = xml.attributes();
                const int cells = std::max(1, cell.value(QLatin1String("table:number-columns-repeated")).toInt());
                const QString type = cell.value(QLatin1String("office:value-type")).toString();
                // The shown text is read first, which reads the cell to its end; a float's text is
                // then replaced by its stored value, while a percentage keeps the text it shows.
                QString text = odsCellText(xml);
                if (type == QLatin1String("float") || type == QLatin1String("percentage")) {
                    bool ok = false;
                    const double number = cell.value(QLatin1String("office:value")).toDouble(&ok);
                    if (ok && type == QLatin1String("float"))
                        text = numberText(number);
                }
                // Repeated cells beyond the list's columns are never made, however many are said.
                for (int i = 0; i < cells && column < kMaxColumns; ++i, ++column)
                    setCell(row, column, text, stop);
            }
            // Empty rows repeated to the sheet's end stand for nothing. A repeated row is made, and
            // counted, at each repeat (its cells were counted once as they were read).
            const bool empty = row.cells.isEmpty();
            rowNumber += empty ? repeated : 0;
            for (int i = 0; !empty && i < repeated; ++i) {
                // The first copy's cells were counted as setCell made them, so only the row is
                // spent; each further copy is counted whole. Running over stops the copies.
                if (i == 0 ? !spend(stop, Made::Rows) : !spendRow(row, stop))
                    break;
                row.line = ++rowNumber;
                sheets.back().rows.push_back(row);
            }
        }
    }
    if (xml.hasError())
        return Result::failure("Die Tabelle ist beschädigt: " + xmlErrorText(xml));
    return Result::success(std::move(sheets));
}

}  // namespace

void setCell(CsvRow& row, int column, const QString& text, ReadingStop* stop)
{
    // Empty text and columns outside 0..kMaxColumns − 1 make nothing, so a −1 from columnOf is
    // dropped here.
    if (column < 0 || column >= kMaxColumns || text.isEmpty())
        return;
    // Every cell up to this one is made, empty or not.
    if (row.cells.size() <= column && !spend(stop, Made::Cells, column + 1 - row.cells.size()))
        return;
    // The text is cut to kLongestCell characters before its characters are counted.
    const QString head = text.size() > kLongestCell ? text.left(kLongestCell) : text;
    if (!spend(stop, Made::Characters, head.size()))
        return;
    row.cells.resize(column + 1);
    row.cells[column] = head;
}

bool spendRow(const CsvRow& row, ReadingStop* stop)
{
    qint64 characters = 0;
    for (const QString& cell : row.cells)
        characters += cell.size();
    // The row, its cells and its characters are spent in that order; the first that runs over ends
    // it.
    return spend(stop, Made::Rows) && spend(stop, Made::Cells, row.cells.size()) &&
           spend(stop, Made::Characters, characters);
}

// Infinity and NaN give empty text; whole numbers below 1e15 are written as integers (4700.0 gives
// "4700", −3.0 gives "−3"); anything else has up to 12 significant digits, 0.1 giving "0.1" and
// 0.0022 "0.0022".
QString numberText(double value)
{
    if (!std::isfinite(value))
        return {};
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<long long>(value));
    return QString::number(value, 'g', 12);
}

namespace {

// Whether the bytes are a zip archive holding `entry`.
bool zipHolding(const QByteArray& bytes, const QString& entry)
{
    // isZipArchive is asked before the archive is opened; an archive that will not open holds
    // nothing.
    if (!isZipArchive(bytes))
        return false;
    const auto zip = ZipArchive::open(bytes, nullptr);
    return zip && zip.value->contains(entry);
}

// These entries are what decides which kind of spreadsheet a zip archive is.
const QString kXlsxWorkbook = QStringLiteral("xl/workbook.xml");
const QString kOdsContent = QStringLiteral("content.xml");

}  // namespace

bool isXlsx(const QByteArray& bytes) { return zipHolding(bytes, kXlsxWorkbook); }

bool isOds(const QByteArray& bytes) { return zipHolding(bytes, kOdsContent); }

Result readXlsx(const QByteArray& bytes, ReadingStop* stop)
{
    auto zip = ZipArchive::open(bytes, stop);
    if (!zip)
        return Result::failure(zip.error);
    return readXlsxArchive(*zip.value, stop);
}

Result readOds(const QByteArray& bytes, ReadingStop* stop)
{
    auto zip = ZipArchive::open(bytes, stop);
    if (!zip)
        return Result::failure(zip.error);
    return readOdsArchive(*zip.value, stop);
}

std::string zipArchiveRefusal(const QByteArray& bytes)
{
    const auto zip = ZipArchive::open(bytes, nullptr);
    // An archive that opens holds neither entry; one that does not open is refused with the
    // archive's own error.
    return zip ? "Das ZIP-Archiv ist weder eine Excel- noch eine OpenDocument-Tabelle" : zip.error;
}

}  // namespace tq::bom
