// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside sheet/.

#include "sheet/sheet_layout.h"

class QPainter;

namespace tq::sheet {

// Paints page `page` of the sheet at the painter's origin; the painter's device resolution
// gives the scale (points to device pixels).
void paintPage(QPainter& painter, const SortingSheet& sheet, const SheetPages& pages, std::size_t page);

}  // namespace tq::sheet
