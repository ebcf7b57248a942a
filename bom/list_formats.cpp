// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "bom/list_formats.h"

#include "bom/eagle_xml.h"
#include "bom/html_tables.h"
#include "bom/interactive_bom.h"
#include "bom/kicad_files.h"
#include "bom/kicad_xml.h"
#include "bom/list_reading.h"
#include "bom/spreadsheet.h"
#include "bom/table_reading.h"
#include "bom/xls_workbook.h"

namespace tq::bom {

namespace {

using Reading = Outcome<ListReading>;

// This wraps readers that yield only parts: the reading has no notes or column names, and
// valueColumn stays -1. A failure passes its message through unchanged.
Reading partsOnly(Outcome<std::vector<RawPart>> parts)
{
    if (!parts)
        return Reading::failure(parts.error);
    ListReading reading;
    reading.parts = std::move(*parts.value);
    return Reading::success(std::move(reading));
}

// This dereferences the decoded text without checking it. Every use here follows a test of
// isText(), either in the same lambda or in the row's recognises test.
const QByteArray& textOf(const ListFile& file) { return *file.text().value; }

bool isEagle(const ListFile& file) { return file.isText() && isEagleXml(textOf(file)); }

Reading readEagle(const ListFile& file, const ReadOptions&)
{
    return partsOnly(readEagleXml(textOf(file), file.stop()));
}

// Any text may be a table; every text kind is read alike, by the first of their rows.
bool isAnyText(const ListFile& file) { return file.isText(); }

Reading readTextTable(const ListFile& file, const ReadOptions& options)
{
    return tableParts(textOf(file), options.valueColumn, file.stop());
}

// A file read as the first kind that recognises it.
Reading readAsItsKind(const ListFile& file, const ReadOptions& options)
{
    // formatOf returns none only for a file that is not text, because the CSV row accepts any
    // text. The text's own error then says why the file could not be read.
    const ListFormat* format = formatOf(file);
    if (!format)
        return Reading::failure(file.text().error);
    return format->read(file, options);
}

// The sheets of a workbook read as one list.
Reading workbookParts(Outcome<std::vector<Sheet>> sheets, const ListFile& file, const ReadOptions& options)
{
    // The message is the failure given when no sheet of the workbook qualifies.
    return sheetParts(std::move(sheets), options.valueColumn,
                      "Kein Blatt der Tabelle ist eine Stückliste mit Widerständen", file.stop());
}

}  // namespace

const std::vector<ListFormat>& listFormats()
{
    // The order decides recognition, since formatOf takes the first row whose test passes.
    // Projects, workbooks and schematics are tried before the text rows, and the interactive HTML
    // list comes before the plain web page so that such a page is not read as ordinary tables. The
    // table is built once, on the first call.
    static const std::vector<ListFormat> formats{
        {"KiCad-Projekt",
         {QStringLiteral("*.kicad_pro")},
         {QStringLiteral("application/x-kicad-project")},
         isKicadProject,
         [](const ListFile& file, const ReadOptions& options) {
             // readKicadProject receives readAsItsKind, so any file it reads with it is judged by
             // this same table.
             return readKicadProject(file, options, readAsItsKind);
         }},
        {"Excel-Tabelle",
         {QStringLiteral("*.xlsx")},
         {QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")},
         [](const ListFile& file) { return isXlsx(file.bytes()); },
         [](const ListFile& file, const ReadOptions& options) {
             return workbookParts(readXlsx(file.bytes(), file.stop()), file, options);
         }},
        {"OpenDocument-Tabelle",
         {QStringLiteral("*.ods")},
         {QStringLiteral("application/vnd.oasis.opendocument.spreadsheet")},
         [](const ListFile& file) { return isOds(file.bytes()); },
         [](const ListFile& file, const ReadOptions& options) {
             return workbookParts(readOds(file.bytes(), file.stop()), file, options);
         }},
        {"Excel-Tabelle (97–2003)",
         {QStringLiteral("*.xls")},
         {QStringLiteral("application/vnd.ms-excel")},
         [](const ListFile& file) { return isXlsWorkbook(file.bytes()); },
         [](const ListFile& file, const ReadOptions& options) {
             return workbookParts(readXlsWorkbook(file.bytes(), xlsHelperPath(), file.stop()), file, options);
         }},
        {"KiCad-Schaltplan 6–9",
         {QStringLiteral("*.kicad_sch")},
         {QStringLiteral("application/x-kicad-schematic")},
         isKicadSchematicFile,
         readKicadSchematicFile},
        {"KiCad-Schaltplan 4/5",
         {QStringLiteral("*.sch")},
         {QStringLiteral("application/x-kicad-schematic-legacy")},
         isKicadLegacySchematicFile,
         readKicadSchematicFile},
        // Any web page may hold a list, but the file manager should not offer the program for every one.
        {"Interaktive HTML-Stückliste",
         {QStringLiteral("*.html")},
         {},
         [](const ListFile& file) { return file.isText() && isInteractiveBom(textOf(file)); },
         [](const ListFile& file, const ReadOptions&) {
             return partsOnly(readInteractiveBom(textOf(file), file.stop()));
         }},
        {"Webseite",
         {QStringLiteral("*.html"), QStringLiteral("*.htm")},
         {},
         [](const ListFile& file) {
             // EAGLE and KiCad XML files are turned away here even when isHtml accepts them, so
             // they fall through to their own rows below.
             return file.isText() && isHtml(textOf(file)) && !isEagleXml(textOf(file)) && !isKicadXml(textOf(file));
         },
         [](const ListFile& file, const ReadOptions& options) {
             return sheetParts(htmlTables(textOf(file), file.stop()), options.valueColumn,
                               "Keine Tabelle der Webseite ist eine Stückliste mit Widerständen", file.stop());
         }},
        {"EAGLE-Schaltplan",
         {QStringLiteral("*.sch")},
         {QStringLiteral("application/x-eagle-schematic")},
         isEagle,
         readEagle},
        {"EAGLE-Platine", {QStringLiteral("*.brd")}, {QStringLiteral("application/x-eagle-board")}, isEagle, readEagle},
        {"KiCad-Netzliste (XML)",
         {QStringLiteral("*.xml"), QStringLiteral("*.net")},
         {QStringLiteral("application/xml")},
         [](const ListFile& file) { return file.isText() && isKicadXml(textOf(file)); },
         [](const ListFile& file, const ReadOptions&) { return partsOnly(readKicadXml(textOf(file), file.stop())); }},
        {"CSV", {QStringLiteral("*.csv")}, {QStringLiteral("text/csv")}, isAnyText, readTextTable},
        {"TSV",
         {QStringLiteral("*.tsv"), QStringLiteral("*.tab")},
         {QStringLiteral("text/tab-separated-values")},
         isAnyText,
         readTextTable},
        // Any text may be a list, but the file manager should not offer the program for every one.
        {"Text", {QStringLiteral("*.txt"), QStringLiteral("*.lst")}, {}, isAnyText, readTextTable},
        {"Markdown", {QStringLiteral("*.md")}, {}, isAnyText, readTextTable},
    };
    return formats;
}

const ListFormat* formatOf(const ListFile& file)
{
    // The CSV row accepts any text, so formatOf never returns the TSV, Text or Markdown rows after
    // it. Those rows read the same way and still supply their patterns to the dialog and help
    // texts.
    for (const ListFormat& format : listFormats()) {
        if (format.recognises(file))
            return &format;
    }
    return nullptr;
}

QString openDialogFilter()
{
    QStringList patterns;
    for (const ListFormat& format : listFormats()) {
        for (const QString& pattern : format.patterns) {
            // The same pattern can stand in more than one row ("*.html" twice, "*.sch" twice).
            // Each is listed once, where it first appears.
            if (!patterns.contains(pattern))
                patterns << pattern;
        }
    }
    // In a Qt file dialog ";;" separates two filters, and the second one matches every file.
    return QStringLiteral("Stücklisten und Schaltpläne (") + patterns.join(QLatin1Char(' ')) +
           QStringLiteral(");;Alle Dateien (*)");
}

QString formatLines()
{
    // Unlike the dialog filter, repeats are kept here: each row gives its own line, and a row with
    // several patterns joins them with spaces, as in "  TSV (*.tsv *.tab)".
    QString lines;
    for (const ListFormat& format : listFormats())
        lines += QStringLiteral("  ") + QString::fromUtf8(format.name) + QStringLiteral(" (") +
                 format.patterns.join(QLatin1Char(' ')) + QStringLiteral(")\n");
    return lines;
}

}  // namespace tq::bom
