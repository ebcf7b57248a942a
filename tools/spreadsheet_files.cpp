// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "tools/spreadsheet_files.h"

#include <quazip.h>
#include <quazipfile.h>
#include <QBuffer>

namespace tq::tools {

// Builds the archive in memory through a QBuffer over bytes. Entries are written in list order,
// and a failure to open the archive or an entry, or a short write, yields an empty array.
QByteArray zipOf(const QList<QPair<QString, QByteArray>>& entries)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdCreate))
        return {};
    for (const auto& [name, content] : entries) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)) || file.write(content) != content.size())
            return {};
        // Each entry is closed before the next one is opened on the same archive.
        file.close();
    }
    // The bytes are complete only once the archive has been closed.
    zip.close();
    return bytes;
}

// The tables are spliced in as given, unescaped, and the mimetype entry is written first.
QByteArray odsOf(const QByteArray& tables)
{
    return zipOf({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                  {"content.xml",
                   "<?xml version=\"1.0\"?><office:document-content "
                   "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                   "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                   "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body>"
                   "<office:spreadsheet>" +
                       tables + "</office:spreadsheet></office:body></office:document-content>"}});
}

QByteArray xlsxOf(const QByteArray& strings, const QByteArray& sheet, int uses)
{
    QByteArray workbook =
        "<?xml version=\"1.0\"?><workbook "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>";
    // Every sheet element, S1 to S<uses>, points at relationship rId1. With uses of 1000, the
    // workbook names 1000 sheets while the archive holds one worksheet; uses of 0 or less lists
    // none.
    for (int i = 1; i <= uses; ++i)
        workbook +=
            "<sheet name=\"S" + QByteArray::number(i) + "\" sheetId=\"" + QByteArray::number(i) + "\" r:id=\"rId1\"/>";
    workbook += "</sheets></workbook>";
    // The shared strings and rows are spliced in unescaped, and the single relationship maps rId1
    // to worksheets/sheet1.xml.
    return zipOf({{"xl/workbook.xml", workbook},
                  {"xl/_rels/workbook.xml.rels",
                   "<?xml version=\"1.0\"?><Relationships "
                   "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
                   "Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
                  {"xl/sharedStrings.xml", "<?xml version=\"1.0\"?><sst>" + strings + "</sst>"},
                  {"xl/worksheets/sheet1.xml",
                   "<?xml version=\"1.0\"?><worksheet><sheetData>" + sheet + "</sheetData></worksheet>"}});
}

}  // namespace tq::tools
