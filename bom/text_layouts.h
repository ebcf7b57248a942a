// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "bom/csv_rows.h"

#include <QByteArray>

#include <functional>

#include <vector>

namespace tq::bom {

class ReadingStop;

// Tables that are not CSV, as rows of cells like CSV's, for the same search of header and columns.

// Markdown tables: the lines that start with "|", split at "|"; the line of dashes under the header
// is left out.
std::vector<CsvRow> markdownRows(const QByteArray& text, const ReadingStop* stop = nullptr);

// Text aligned in columns by blanks or tabs under a header line (EAGLE's "Partlist", Protel and
// OrCAD reports, lists typed with tabs), with any preamble before it: each word goes to the header
// column it stands under, so a cell may hold blanks and may be empty. A tab reaches the next
// multiple of `tabWidth`. Nothing when no line looks like such a header.
std::vector<CsvRow> alignedRows(const QByteArray& text, int tabWidth = 8, const ReadingStop* stop = nullptr);

// Lines that name parts and a value in free text: "R3 10k", "1x R4 = 4.7Kohms", "R1,R2   10k
// resistor, 1/4W", "R7-R9: 220R". Each such line is a row of three cells (references, value,
// quantity) under a made-up header row; other lines give nothing.
// Lines for which `skip` says true are not looked at.
std::vector<CsvRow> freeFormRows(const QByteArray& text, const std::function<bool(int line)>& skip = {},
                                 const ReadingStop* stop = nullptr);

// Block reports: a block of "Key .....: value" lines per group of parts ("Wert ......: 10k",
// "Toleranz ..: 1%") with its references on the other lines of the block; blocks apart by empty
// lines. Each block is a row under a header of the keys and "Referenzen". Nothing when no line
// reads so.
std::vector<CsvRow> blockRows(const QByteArray& text, const ReadingStop* stop = nullptr);

}  // namespace tq::bom
