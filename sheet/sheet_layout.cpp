// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "sheet/sheet_layout.h"

#include "drawing/resistor_drawing.h"
#include "drawing/twips.h"

#include <QFontMetricsF>
#include <QPaintDevice>

#include <algorithm>

namespace tq::sheet {

namespace {

// At most this many warnings are listed in a row; any further ones are summed up in one extra
// line, so a row holds at most seven warning lines.
constexpr std::size_t kWarningsShown = 6;
// At most this many references are named in a row; the rest are only counted.
constexpr std::size_t kReferencesShown = 60;

// Every sheet font is the same family and differs only in point size and weight, so text measured
// here with a device's metrics matches what the painter draws with the same fonts.
QFont sheetFont(double points, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QString text(const std::string& s) { return QString::fromStdString(s); }

// Height in points of `lines` wrapped to a column, the text column unless told.
double wrappedHeight(const QStringList& lines, const QFont& font, const QPaintDevice& device,
                     double columnWidth = kTextWidth)
{
    // Metrics are taken on the device itself, so wrapping is measured in the same pixels that
    // painting will use.
    const QFontMetricsF metrics(font, &device);
    // Device pixels to points: at 300 dpi one pixel is 72/300 = 0.24 points, so the 273-point text
    // column becomes 1137.5 pixels.
    const double toPoints = 72.0 / device.logicalDpiY();
    const double width = columnWidth / toPoints;
    double height = 0.0;
    // Each line is measured on its own, as drawWrapped draws each one separately; the rectangle is
    // a million pixels tall so the measured height is never cut off.
    for (const QString& line : lines)
        height += metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, line).height() * toPoints;
    return height;
}

}  // namespace

// These sizes must match those used by the painter, else the heights measured in the layout and
// the heights painted differ.
QFont titleFont() { return sheetFont(15, true); }
QFont valueFont() { return sheetFont(12, true); }
QFont textFont() { return sheetFont(8.5, false); }
QFont bandNameFont() { return sheetFont(8, false); }

double drawingBlockHeight()
{
    // Maps the drawing's pixel width onto kDrawingWidth points; the block is the scaled drawing, a
    // 4-point gap and two staggered lines of band labels, as paintDrawing places them.
    const double scale = kDrawingWidth / drawing::px(drawing::kDrawingWidth);
    return drawing::px(drawing::kDrawingHeight) * scale + 4.0 + 2 * kBandLabelLine;
}

namespace {

// Builds the rows and splits them into pages for one row padding and page height; layOut calls it
// several times to compare results.
SheetPages layOutWith(const SortingSheet& sheet, const QPaintDevice& device, double padding, double pageHeight)
{
    SheetPages pages;
    const double valueHeight = QFontMetricsF(valueFont(), &device).height() * 72.0 / device.logicalDpiY();
    for (std::size_t index = 0; index < sheet.groups.size(); ++index) {
        const ValueGroup& group = sheet.groups[index];
        SheetRow row;
        row.group = &group;
        // A found list shorter than the groups counts the remaining values as not found.
        row.found = index < sheet.found.size() && sheet.found[index];
        row.padding = padding;
        // Found values get no row here, so row indexes stop matching group indexes; row.group
        // keeps the link.
        if (row.found && sheet.missingOnly)
            continue;
        // A value with a thousand parts would make a row taller than a page: the first ones stand
        // for the rest, which the table and the list window name.
        QStringList references;
        for (std::size_t r = 0; r < group.references.size() && r < kReferencesShown; ++r)
            references << text(group.references[r]);
        QString named = references.join(", ");
        if (group.references.size() > kReferencesShown)
            named += QStringLiteral(" … und %1 weitere").arg(group.references.size() - kReferencesShown);
        // Three parts R1 and R2 give "3 Stück: R1, R2"; with no references the colon is left out.
        row.lines << QStringLiteral("%1 Stück%2").arg(group.count).arg(named.isEmpty() ? QString() : ": " + named);
        const Outcome<BandCode>& bands = group.bandsToLookFor();
        // A zero-ohm value has a single black band and is worded on its own.
        if (bands && group.ohms.isZero())
            row.lines << QStringLiteral("Ein Ring: schwarz");
        else if (bands)
            row.lines << QStringLiteral("%1 Ringe: %2")
                             .arg(group.lookFor == Mode::FourBand ? 4 : 5)
                             .arg(text(coloursToLookFor(group)));
        else
            row.lines << "Keine Farbringe: " + text(bands.error);
        if (group.smdMarking)
            row.lines << "SMD-Aufdruck: " + text(*group.smdMarking);
        row.lines << text(seriesHint(group));
        if (group.byHand)
            row.lines << QStringLiteral("Wert von Hand eingetragen, nicht aus der Liste gelesen");
        // Which drawer, or which parts to combine, with their bands.
        if (index < sheet.supply.size()) {
            const SortingSheet::Supply& supply = sheet.supply[index];
            // A supply text that already begins with "im Vorrat" is not prefixed again.
            row.lines << (supply.text.starts_with("im Vorrat") ? QString() : QStringLiteral("Vorrat: ")) +
                             text(supply.text);
            for (const std::string& way : supply.ways)
                row.lines << text(way);
        }
        // A handful of warnings say what to watch out for; more would push the row off the page.
        for (std::size_t w = 0; w < group.warnings.size() && w < kWarningsShown; ++w)
            row.warnings << "Achtung: " + text(warningText(sheet.groups, group, group.warnings[w]));
        if (group.warnings.size() > kWarningsShown)
            row.warnings << QStringLiteral("Achtung: %1 weitere Fallen mit diesem Wert")
                                .arg(group.warnings.size() - kWarningsShown);
        // Value line, the same 2-point gap the painter leaves, then the wrapped lines and
        // warnings.
        const double textHeight = valueHeight + 2.0 + wrappedHeight(row.lines, textFont(), device) +
                                  wrappedHeight(row.warnings, textFont(), device);
        // The row takes the taller of drawing block and text, plus padding above and below.
        row.height = std::max(drawingBlockHeight(), textHeight) + 2 * padding;
        pages.rows.push_back(std::move(row));
    }

    // Only the first page starts below the title.
    double y = kMargin + kTitleHeight;
    pages.pages.emplace_back();
    for (std::size_t i = 0; i < pages.rows.size(); ++i) {
        // A row crossing the bottom margin opens a new page unless the current one is still empty;
        // a row taller than a page is put there anyway, so no empty pages are made. With the
        // title, the first row starts at 102 and the limit is 842 − 40 = 802.
        if (y + pages.rows[i].height > pageHeight - kMargin && !pages.pages.back().empty()) {
            pages.pages.emplace_back();
            y = kMargin;
        }
        pages.pages.back().push_back(i);
        y += pages.rows[i].height;
    }

    for (const std::string& row : sheet.unreadable)
        pages.unreadable << text(row);
    for (const std::string& line : sheet.leftOut)
        pages.leftOut << text(line);
    // Heights follow paintUnreadable: full width, bold heading and bold unreadable rows, plain
    // left-out lines, and 4 points before the second heading.
    if (!pages.unreadable.isEmpty() || !pages.leftOut.isEmpty()) {
        QFont bold = textFont();
        bold.setBold(true);
        pages.unreadableHeight = 2 * padding;
        if (!pages.unreadable.isEmpty())
            pages.unreadableHeight += wrappedHeight({QString::fromUtf8(kUnreadableHeading)}, bold, device, kFullWidth) +
                                      wrappedHeight(pages.unreadable, bold, device, kFullWidth);
        if (!pages.leftOut.isEmpty())
            pages.unreadableHeight += 4.0 +
                                      wrappedHeight({QString::fromUtf8(kLeftOutHeading)}, bold, device, kFullWidth) +
                                      wrappedHeight(pages.leftOut, textFont(), device, kFullWidth);
        // The block moves to a new page as a whole, by the same rule as a row.
        if (y + pages.unreadableHeight > pageHeight - kMargin && !pages.pages.back().empty()) {
            pages.pages.emplace_back();
            y = kMargin;
        }
        // paintPage draws the block on this page at this top instead of after the last row.
        pages.unreadablePage = pages.pages.size() - 1;
        pages.unreadableTop = y;
        y += pages.unreadableHeight;
    }
    pages.pageHeight = pageHeight;
    // layOut derives the one-page scale from where the content ends.
    pages.contentBottom = y;
    pages.padding = padding;
    return pages;
}

}  // namespace

SheetPages layOut(const SortingSheet& sheet, const QPaintDevice& device)
{
    // A sheet that fits one page at normal padding is kept as it is.
    SheetPages pages = layOutWith(sheet, device, kRowPadding, kPageHeight);
    if (pages.pages.size() == 1)
        return pages;
    SheetPages dense = layOutWith(sheet, device, kDenseRowPadding, kPageHeight);
    if (sheet.onePage) {
        // Everything on one tall page, then scaled down to the paper.
        const SheetPages tall = layOutWith(sheet, device, kDenseRowPadding, 1e9);
        // Content ending at 1200 gives (842 − 80) / (1200 − 40) ≈ 0.657, above kSmallestScale, so
        // it is kept.
        const double scale = (kPageHeight - 2 * kMargin) / (tall.contentBottom - kMargin);
        if (scale >= kSmallestScale) {
            // Laid out again on a page 842 / scale tall (about 1282 points here), so that the
            // scaled page matches the paper and the footer lands at its foot.
            SheetPages one = layOutWith(sheet, device, kDenseRowPadding, kPageHeight / scale);
            one.scale = scale;
            return one;
        }
    }
    // The dense layout is taken only when it saves a page; at equal counts the roomier rows stay.
    return dense.pages.size() < pages.pages.size() ? dense : pages;
}

}  // namespace tq::sheet
