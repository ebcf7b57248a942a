// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside bom/.

// Spreadsheets as people save parts lists: .xlsx (shared and inline strings, numbers, the cached
// results of formulas) and .ods (repeated rows and cells). Every sheet becomes rows of cells as
// text, to be read like any table. Excel's older .xls is recognised and refused with a way out.

#include "bom/csv_rows.h"
#include "core/outcome.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace tq::bom {

struct Sheet {
    QString name;
    std::vector<CsvRow> rows;  // a row's line is its row number
};

// Whether the bytes are a spreadsheet this reader knows.
bool isSpreadsheet(const QByteArray& bytes);

// Every sheet of the workbook, or why it cannot be read.
Outcome<std::vector<Sheet>> readSpreadsheet(const QByteArray& bytes);

}  // namespace tq::bom
