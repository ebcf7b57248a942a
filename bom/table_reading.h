// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside bom/.

// Tables read as parts lists: text in any layout, and the sheets of workbooks and web pages.

#include "bom/list_reading.h"
#include "bom/spreadsheet.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace tq::bom {

// The rows of a table in text: CSV with `,`, `;` or tab, a Markdown table, text aligned in
// columns, a report in blocks, or lines of free text, whichever gives the most resistor values.
// `chosenValueColumn` is the user's choice of value column by its name; empty: the reader's own.
Outcome<ListReading> tableParts(const QByteArray& text, const QString& chosenValueColumn, const ReadingStop* stop);

// The sheets of a workbook (or tables of a page) that list parts. Two naming mostly the same
// resistors (an order list beside the exported one) are one list: the one that reads more values
// is taken, and said. `noneFound` when no sheet lists resistors.
Outcome<ListReading> sheetParts(Outcome<std::vector<Sheet>> sheets, const QString& chosenValueColumn,
                                const char* noneFound, const ReadingStop* stop);

}  // namespace tq::bom
