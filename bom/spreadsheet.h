// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside bom/.

// Spreadsheets as people save parts lists: .xlsx (shared and inline strings, numbers, the cached
// results of formulas), .ods (repeated rows and cells) and Excel's older .xls (xls_workbook.h).
// Every sheet becomes rows of cells as text, to be read like any table.

#include "bom/csv_rows.h"
#include "core/outcome.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace tq::bom {

class ReadingStop;

struct Sheet {
    QString name;
    std::vector<CsvRow> rows;  // a row's line is its row number
};

// Puts a cell's text in its place, the row widened to it; cells beyond a list's columns are left,
// a long text is kept to its head, and what is made is counted against the reading's budget.
void setCell(CsvRow& row, int column, const QString& text, ReadingStop* stop);

// Counts a row made once more (a repeat of it) against the reading's budget; false once over.
bool spendRow(const CsvRow& row, ReadingStop* stop);

// A number cell as a person would type it: 4700, 0.1, 2.2E-3.
QString numberText(double value);

// Whether the bytes are an Excel workbook (.xlsx) or an OpenDocument spreadsheet (.ods); the table
// of formats asks in that order.
bool isXlsx(const QByteArray& bytes);
bool isOds(const QByteArray& bytes);

// Every sheet of the workbook, or why it cannot be read.
Outcome<std::vector<Sheet>> readXlsx(const QByteArray& bytes, ReadingStop* stop = nullptr);
Outcome<std::vector<Sheet>> readOds(const QByteArray& bytes, ReadingStop* stop = nullptr);

// Why a zip archive that is no spreadsheet cannot be read.
std::string zipArchiveRefusal(const QByteArray& bytes);

}  // namespace tq::bom
