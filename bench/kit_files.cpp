// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// Writes the benchmark kit (60 resistors in 24 values, as bench/kit.sh prints it) as a KiCad 8
// schematic and as an Excel workbook, for bench/bom.sh to read beside the CSV.
// Usage: kit-files FOLDER   (writes FOLDER/kit.kicad_sch and FOLDER/kit.xlsx)

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <utility>
#include <vector>

namespace {

// Each value with its references, numbered as bench/kit.sh numbers them.
std::vector<std::pair<QString, QStringList>> kit()
{
    const char* values[]{"10",  "22",  "47",  "100", "150", "220", "330", "470", "680", "1k",   "1k5",  "2k2",
                         "3k3", "4k7", "6k8", "10k", "15k", "22k", "33k", "47k", "68k", "100k", "220k", "1M"};
    std::vector<std::pair<QString, QStringList>> rows;
    // n is the next reference number and i the index of the value. Every value takes two
    // references, and those at even indexes take a third, so 12 groups of three and 12 of two make
    // 60. Traced: "10" gets R1, R2 and R3, "22" gets R4 and R5, and "47" gets R6, R7 and R8.
    int n = 1;
    int i = 0;
    for (const char* value : values) {
        QStringList references{QStringLiteral("R%1").arg(n), QStringLiteral("R%1").arg(n + 1)};
        n += 2;
        if (i++ % 2 == 0)
            references << QStringLiteral("R%1").arg(n++);
        rows.emplace_back(QString::fromLatin1(value), references);
    }
    return rows;
}

QByteArray schematic()
{
    // This header's uuid is the one that every symbol's instance path below names as its sheet.
    QByteArray text =
        "(kicad_sch\n\t(version 20231120)\n\t(generator \"eeschema\")\n"
        "\t(uuid \"00000000-0000-0000-0000-000000000001\")\n";
    // The count runs across all groups, so each of the 60 symbols gets a uuid ending in its own
    // number, zero-padded to 12 digits. The third symbol ends in 000000000003.
    int symbol = 0;
    for (const auto& [value, references] : kit()) {
        // Each reference becomes its own symbol. All symbols share one position and one footprint,
        // and each repeats its group's value.
        for (const QString& reference : references) {
            const QByteArray uuid =
                QStringLiteral("00000000-0000-0000-0000-%1").arg(++symbol, 12, 10, QChar(u'0')).toUtf8();
            text +=
                "\t(symbol\n\t\t(lib_id \"Device:R\")\n\t\t(at 50 50 0)\n\t\t(unit 1)\n\t\t(in_bom yes)\n"
                "\t\t(on_board yes)\n\t\t(dnp no)\n\t\t(uuid \"" +
                uuid +
                "\")\n"
                "\t\t(property \"Reference\" \"" +
                reference.toUtf8() +
                "\"\n\t\t\t(at 52 48 0)\n\t\t)\n"
                "\t\t(property \"Value\" \"" +
                value.toUtf8() +
                "\"\n\t\t\t(at 52 52 0)\n\t\t)\n"
                "\t\t(property \"Footprint\" \"Resistor_THT:R_Axial_DIN0207_L6.3mm_D2.5mm_P10.16mm_Horizontal\"\n"
                "\t\t\t(at 50 50 0)\n\t\t)\n"
                "\t\t(instances\n\t\t\t(project \"kit\"\n"
                "\t\t\t\t(path \"/00000000-0000-0000-0000-000000000001\"\n"
                "\t\t\t\t\t(reference \"" +
                reference.toUtf8() +
                "\")\n\t\t\t\t\t(unit 1)\n"
                "\t\t\t\t)\n\t\t\t)\n\t\t)\n\t)\n";
        }
    }
    // This closes the sheet_instances list and then the kicad_sch form opened at the top.
    return text + "\t(sheet_instances\n\t\t(path \"/\"\n\t\t\t(page \"1\")\n\t\t)\n\t)\n)\n";
}

// Builds one cell at a column and row, such as A2, held as an inline string so the package needs
// no shared-strings part. The text is escaped so that a < or & in it keeps the XML well formed.
QByteArray inlineCell(const char* column, int row, const QString& text)
{
    return QByteArray("<c r=\"") + column + QByteArray::number(row) + "\" t=\"inlineStr\"><is><t>" +
           text.toHtmlEscaped().toUtf8() + "</t></is></c>";
}

QByteArray worksheet()
{
    // Row 1 holds the column names, and data rows follow from row 2.
    QByteArray rows = "<row r=\"1\">" + inlineCell("A", 1, QStringLiteral("Reference")) +
                      inlineCell("B", 1, QStringLiteral("Value")) + inlineCell("C", 1, QStringLiteral("Footprint")) +
                      "</row>";
    int row = 1;
    // One row per value gives 24 rows, numbered 2 to 25. The references share one cell, joined by
    // commas without blanks, as in "R1,R2,R3".
    for (const auto& [value, references] : kit()) {
        ++row;
        rows += "<row r=\"" + QByteArray::number(row) + "\">" + inlineCell("A", row, references.join(u',')) +
                inlineCell("B", row, value) +
                inlineCell("C", row, QStringLiteral("Resistor_THT:R_Axial_DIN0207_L6.3mm_D2.5mm_P10.16mm_Horizontal")) +
                "</row>";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" +
           rows + "</sheetData></worksheet>";
}

bool writeWorkbook(const QString& path)
{
    // The five package parts are the content types, the package relationship to the workbook, the
    // workbook naming one sheet "Kit" under rId1, the workbook relationship mapping rId1 to
    // sheet1.xml, and the sheet itself. The part names and ids in these must match each other and
    // the entry names.
    const std::pair<const char*, QByteArray> entries[]{
        {"[Content_Types].xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
         "<Override PartName=\"/xl/workbook.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
         "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/></Types>"},
        {"_rels/.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
         "Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
         "<sheets><sheet name=\"Kit\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
         "Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml", worksheet()},
    };
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const auto& [name, content] : entries) {
        QuaZipFile file(&zip);
        // An entry fails when it cannot be opened or when fewer bytes are written than it holds.
        // The function then returns at once and writes none of the remaining entries.
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(QString::fromLatin1(name))) ||
            file.write(content) != content.size())
            return false;
        file.close();
    }
    // The archive's error state is read only after closing, so errors raised by the close count
    // too.
    zip.close();
    return zip.getZipError() == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // Exactly one argument, the folder, is accepted; anything else prints the usage line and exits
    // with 2.
    if (argc != 2) {
        std::fputs("Usage: kit-files FOLDER\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // The folder and file name are joined with a slash, and opening does not create the folder.
    QFile file(folder + QStringLiteral("/kit.kicad_sch"));
    // The checks run in order and stop at the first failure, so the workbook is written only once
    // the schematic has been written and flushed. Any failure exits with 1.
    if (!file.open(QIODevice::WriteOnly) || file.write(schematic()) < 0 || !file.flush() ||
        !writeWorkbook(folder + QStringLiteral("/kit.xlsx"))) {
        std::fputs("kit-files: could not write the kit's files\n", stderr);
        return 1;
    }
    return 0;
}
