// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside bom/.

// The tables of a saved web page (a cart, a wiki page, a parts list an EDA tool exported as HTML),
// each as rows of cells, parsed by libxml2's HTML parser, which takes pages as browsers do.

#include "bom/spreadsheet.h"

namespace tq::bom {

class ReadingStop;

bool isHtml(const QByteArray& text);

// Every <table> of the page, its rows and cells as text; a table inside a table is its own.
Outcome<std::vector<Sheet>> htmlTables(const QByteArray& text, ReadingStop* stop = nullptr);

}  // namespace tq::bom
