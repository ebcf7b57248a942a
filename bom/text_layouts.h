// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "csv_rows.h"

#include <QByteArray>

#include <vector>

namespace tq::bom {

// Tables that are not CSV, as rows of cells like CSV's, for the same search of header and columns.

// Markdown tables: the lines that start with "|", split at "|"; the line of dashes under the header
// is left out.
std::vector<CsvRow> markdownRows(const QByteArray& text);

// Text aligned in columns by blanks under a header line (EAGLE's "Partlist", Protel and OrCAD
// reports), with any preamble before it: each word goes to the header column it stands under, so a
// cell may hold blanks and may be empty. Nothing when no line looks like such a header.
std::vector<CsvRow> alignedRows(const QByteArray& text);

}  // namespace tq::bom
