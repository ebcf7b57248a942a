// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside sheet/.

#include "resistor_list/sorting_sheet.h"

#include <QFont>
#include <QSizeF>
#include <QStringList>

#include <vector>

class QPaintDevice;

namespace tq::sheet {

// Page geometry in points (1/72 inch): A4 with margins wide enough for every printer.
inline constexpr double kPageWidth = 595.0;
inline constexpr double kPageHeight = 842.0;
inline constexpr double kMargin = 40.0;

// One value's row as it will be painted: its texts, wrapped later, and its height in points.
struct SheetRow {
    const ValueGroup* group = nullptr;
    bool found = false;
    double padding = 0.0;  // above and below the row's contents
    QStringList lines;     // under the value line: count and references, colours, SMD, series
    QStringList warnings;  // the traps this value is part of
    double height = 0.0;
};

// The rows, split into pages: a row never spans two pages; the first page starts below the title.
struct SheetPages {
    std::vector<SheetRow> rows;
    std::vector<std::vector<std::size_t>> pages;  // row indexes per page
    // The rows that could not be read and the parts left out, in one block after the values, never
    // split.
    QStringList unreadable;
    QStringList leftOut;
    double unreadableHeight = 0.0;
    std::size_t unreadablePage = 0;
    double unreadableTop = 0.0;
    // A sheet made smaller to fit one page is laid out on a taller page and painted at this scale.
    double scale = 1.0;
    double pageHeight = kPageHeight;
    double contentBottom = 0.0;  // where the last page's contents end
    double padding = 0.0;        // the rows' padding, also around the block after the values
};

// Fonts of the sheet, at their point sizes.
QFont titleFont();
QFont valueFont();
QFont textFont();
QFont bandNameFont();

// Lays the sheet out for a device, whose resolution decides how text is measured. Rows are closer
// together where that saves a page (no value alone on a last page); a one-page sheet is made
// smaller as far as it stays readable, else it runs on to more pages.
SheetPages layOut(const SortingSheet& sheet, const QPaintDevice& device);

// The width of a row's text column in points, and where it starts.
inline constexpr double kTickBoxSize = 14.0;
inline constexpr double kDrawingLeft = kMargin + kTickBoxSize + 12.0;
inline constexpr double kDrawingWidth = 200.0;
inline constexpr double kTextLeft = kDrawingLeft + kDrawingWidth + 16.0;
inline constexpr double kTextWidth = kPageWidth - kMargin - kTextLeft;
inline constexpr double kFullWidth = kPageWidth - 2 * kMargin;
inline constexpr char kUnreadableHeading[] = "Nicht gelesen – in der Liste nachsehen:";
inline constexpr char kLeftOutHeading[] = "Nicht auf diesem Blatt:";
inline constexpr double kTitleHeight = 62.0;
inline constexpr double kRowPadding = 7.0;
inline constexpr double kDenseRowPadding = 2.0;
// A one-page sheet is made no smaller than this; below, it takes more pages.
inline constexpr double kSmallestScale = 0.6;
// The drawing's height at kDrawingWidth, with two lines of band names below it.
double drawingBlockHeight();
// The height of one line of band labels.
inline constexpr double kBandLabelLine = 10.0;

}  // namespace tq::sheet
