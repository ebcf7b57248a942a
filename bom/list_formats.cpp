// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "bom/list_formats.h"

namespace tq::bom {

const std::vector<ListFormat>& listFormats()
{
    static const std::vector<ListFormat> formats{
        {"CSV", {QStringLiteral("*.csv")}, {QStringLiteral("text/csv")}},
        {"TSV", {QStringLiteral("*.tsv"), QStringLiteral("*.tab")}, {QStringLiteral("text/tab-separated-values")}},
        // Any text may be a list, but the file manager should not offer the program for every one.
        {"Text", {QStringLiteral("*.txt"), QStringLiteral("*.lst")}, {}},
        {"Markdown", {QStringLiteral("*.md")}, {}},
        {"KiCad-Netzliste (XML)",
         {QStringLiteral("*.xml"), QStringLiteral("*.net")},
         {QStringLiteral("application/xml")}},
        {"KiCad-Schaltplan 6–9", {QStringLiteral("*.kicad_sch")}, {QStringLiteral("application/x-kicad-schematic")}},
        {"KiCad-Projekt", {QStringLiteral("*.kicad_pro")}, {QStringLiteral("application/x-kicad-project")}},
        {"KiCad-Schaltplan 4/5, EAGLE-Schaltplan",
         {QStringLiteral("*.sch")},
         {QStringLiteral("application/x-kicad-schematic-legacy"), QStringLiteral("application/x-eagle-schematic")}},
        {"EAGLE-Platine", {QStringLiteral("*.brd")}, {QStringLiteral("application/x-eagle-board")}},
        {"Excel-Tabelle",
         {QStringLiteral("*.xlsx"), QStringLiteral("*.xls")},
         {QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"),
          QStringLiteral("application/vnd.ms-excel")}},
        {"OpenDocument-Tabelle",
         {QStringLiteral("*.ods")},
         {QStringLiteral("application/vnd.oasis.opendocument.spreadsheet")}},
        // Any web page may hold a list, but the file manager should not offer the program for every one.
        {"Webseite", {QStringLiteral("*.html"), QStringLiteral("*.htm")}, {}},
    };
    return formats;
}

QString openDialogFilter()
{
    QStringList patterns;
    for (const ListFormat& format : listFormats())
        patterns << format.patterns;
    return QStringLiteral("Stücklisten und Schaltpläne (") + patterns.join(QLatin1Char(' ')) +
           QStringLiteral(");;Alle Dateien (*)");
}

}  // namespace tq::bom
