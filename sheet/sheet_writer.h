// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "core/outcome.h"
#include "resistor_list/sorting_sheet.h"

#include <QString>

#include <string>
#include <vector>

class QPagedPaintDevice;

namespace tq::sheet {

// Writes the sheet to `path` as PDF, SVG or PNG by its ending (PDF for any other), whole or not at
// all, or says in German why it cannot. A PNG sheet of more than one page is one picture per page,
// "name-1.png", "name-2.png", ... as pdftoppm names them. Needs a QGuiApplication.
// Returns the files written and the pages.
[[nodiscard]] Outcome<WrittenSheet> writeSheet(const SortingSheet& content, const QString& path);

// Paints the sheet page by page on a paged device, such as a printer.
Outcome<void> printSheet(const SortingSheet& content, QPagedPaintDevice& device);

}  // namespace tq::sheet
