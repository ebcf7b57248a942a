// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "sheet/sheet_painter.h"

#include "core/colour_names.h"
#include "drawing/resistor_drawing.h"
#include "drawing/twips.h"

#include <QPainter>

namespace tq::sheet {

namespace {

// Ink draws all text, frames and ticks; the grey only draws the rules between rows.
const QColor kInk(Qt::black);
const QColor kRule(0x90, 0x90, 0x90);

// Points to device pixels.
class Scale {
public:
    // Device pixels per point: 2.083 for the 150-dpi PNG pages, 1 for the 72-dpi SVG.
    explicit Scale(const QPainter& painter) : factor_(painter.device()->logicalDpiY() / 72.0) {}
    double operator()(double points) const { return points * factor_; }
    QRectF rect(double x, double y, double w, double h) const
    {
        return {(*this)(x), (*this)(y), (*this)(w), (*this)(h)};
    }

private:
    double factor_;
};

// Draws the text wrapped in a column (the text column unless told) from `y` on; returns the
// points it took.
double drawWrapped(QPainter& painter, const Scale& s, double y, const QString& text, double left = kTextLeft,
                   double width = kTextWidth)
{
    // The area is a whole page tall so text is never clipped; `used` reports the height really
    // taken.
    const QRectF area = s.rect(left, y, width, kPageHeight);
    QRectF used;
    painter.drawText(area, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text, &used);
    // Divided by one point's pixels, so callers advance `y` in points, as wrappedHeight measured
    // it.
    return used.height() / s(1.0);
}

// Title and subtitle take 24 and 14 points below the margin, inside the kTitleHeight the layout
// reserves.
void paintTitle(QPainter& painter, const Scale& s, const SortingSheet& sheet)
{
    painter.setFont(titleFont());
    painter.drawText(s.rect(kMargin, kMargin, kPageWidth - 2 * kMargin, 24), Qt::AlignLeft | Qt::AlignTop,
                     "Sortierblatt: " + QString::fromStdString(sheet.listName));
    painter.setFont(textFont());
    // %1 and %2 are filled last with date and summary; the missing-values note is filled at once,
    // so with 10 values of which 7 are found it reads "nur die fehlenden 3 von 10 Werten".
    QString what = QStringLiteral("Stand %1 · %2 · gefundene abhaken");
    if (sheet.missingOnly) {
        const auto found = static_cast<std::size_t>(std::count(sheet.found.begin(), sheet.found.end(), true));
        what += QStringLiteral(" · nur die fehlenden %1 von %2 Werten")
                    .arg(sheet.groups.size() - found)
                    .arg(sheet.groups.size());
    }
    // A summary given by the sheet wins over the counted parts and values.
    painter.drawText(s.rect(kMargin, kMargin + 24, kPageWidth - 2 * kMargin, 14), Qt::AlignLeft | Qt::AlignTop,
                     what.arg(QString::fromStdString(sheet.date), sheet.summary.empty()
                                                                      ? QStringLiteral("%1 Widerstände in %2 Werten")
                                                                            .arg(resistorCount(sheet.groups))
                                                                            .arg(sheet.groups.size())
                                                                      : QString::fromStdString(sheet.summary)));
}

// The rows that could not be read, bold: each is a part that would be missing from the bag.
void paintUnreadable(QPainter& painter, const Scale& s, const SheetPages& pages)
{
    QFont bold = textFont();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(kInk);
    // The layout added padding above and below the block, so drawing starts one padding below its
    // top.
    double y = pages.unreadableTop + pages.padding;
    if (!pages.unreadable.isEmpty()) {
        y += drawWrapped(painter, s, y, QString::fromUtf8(kUnreadableHeading), kMargin, kFullWidth);
        for (const QString& row : pages.unreadable)
            y += drawWrapped(painter, s, y, row, kMargin, kFullWidth);
    }
    if (!pages.leftOut.isEmpty()) {
        // The heading is drawn 4 points lower and `y` advances by that gap plus its height, as the
        // layout counted; the heading stays bold, the lines below are plain.
        y += 4.0 + drawWrapped(painter, s, y + 4.0, QString::fromUtf8(kLeftOutHeading), kMargin, kFullWidth);
        painter.setFont(textFont());
        for (const QString& line : pages.leftOut)
            y += drawWrapped(painter, s, y, line, kMargin, kFullWidth);
    }
}

// Placed 12 points into the bottom margin of `pageHeight`, so on a scaled one-page sheet it sits
// at the foot of the tall page, which the scale brings down to the paper's foot.
void paintFooter(QPainter& painter, const Scale& s, const SortingSheet& sheet, std::size_t page, std::size_t pages,
                 double pageHeight)
{
    painter.setFont(bandNameFont());
    painter.drawText(
        s.rect(kMargin, pageHeight - kMargin + 12, kPageWidth - 2 * kMargin, 10), Qt::AlignRight | Qt::AlignTop,
        QStringLiteral("%1 · Seite %2 von %3").arg(QString::fromStdString(sheet.listName)).arg(page + 1).arg(pages));
}

// What a multiplier band multiplies by: "×100", "×1 k", "×0.1".
QString multiplierText(int colour)
{
    const Multiplier& multiplier = paletteEntry(colour).multiplier;
    // Dividing multipliers: a factor of 10 reads "×0.1", any other "×0.01".
    if (multiplier.op == Multiplier::Op::Divide)
        return multiplier.factor == 10 ? QStringLiteral("×0.1") : QStringLiteral("×0.01");
    static const char* const kFactors[] = {"×1",     "×10",  "×100",  "×1 k",   "×10 k",
                                           "×100 k", "×1 M", "×10 M", "×100 M", "×1 G"};
    int exponent = 0;
    // Counts the tens in the factor: 1000 → 100 → 10 → 1 gives 3, "×1 k"; capped at 9 so the table
    // index stays in range.
    for (std::int64_t factor = multiplier.factor; factor > 1; factor /= 10)
        ++exponent;
    return QString::fromUtf8(kFactors[std::min(exponent, 9)]);
}

// Below each band its name and what it means, so that the sheet reads in black and white and by
// a colour-blind builder: "rot 2", "orange ×1 k", "gold 5 %".
QString bandLabel(int colour, int index, int digits)
{
    const std::string_view name = germanColourName(colour);
    QString label = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    // With two digit bands, bands 0 and 1 show digits, band 2 the multiplier and band 3 the
    // tolerance.
    if (index < digits && paletteEntry(colour).digit)
        return label + QLatin1Char(' ') + QString::number(*paletteEntry(colour).digit);
    if (index == digits)
        return label + QLatin1Char(' ') + multiplierText(colour);
    const std::string_view tolerance = paletteEntry(colour).toleranceText;
    return label + QLatin1Char(' ') + QString::fromUtf8(tolerance.data(), static_cast<qsizetype>(tolerance.size()));
}

// The resistor as the window draws it, each band framed, marked with its colour's key and labelled
// below it (labels on two staggered lines, so that they never run into each other). A tolerance
// the list does not give is no colour: its band is left white with a "?", never the body's colour
// read as yellow.
void paintDrawing(QPainter& painter, const Scale& s, double top, const ValueGroup& group)
{
    const Outcome<BandCode>& code = group.bandsToLookFor();
    // A value without bands gets no drawing; its row still keeps the drawing block's height.
    if (!code)
        return;
    const drawing::ResistorPicture picture = drawing::listPicture(*code.value);
    // The same scale as drawingBlockHeight, so the labels fall where the layout left room.
    const double scale = kDrawingWidth / drawing::px(drawing::kDrawingWidth);
    const int digits = digitBands(code.value->mode);
    const bool bridge = drawing::isWireBridge(*code.value);
    // The painter is moved and scaled so the drawing code paints in its own pixel units, points to
    // device pixels first, then drawing pixels to points; restoring returns the labels to page
    // coordinates.
    painter.save();
    painter.translate(s(kDrawingLeft), s(top));
    painter.scale(s(scale), s(scale));
    drawing::paintResistor(painter, picture, kInk, true);
    drawing::paintBandMarks(painter, *code.value);
    if (drawing::toleranceUnknown(*code.value))
        drawing::paintUnknownTolerance(painter, kInk);
    painter.restore();

    painter.setFont(bandNameFont());
    // 4 points below the scaled drawing, as drawingBlockHeight counts it.
    const double namesTop = top + drawing::px(drawing::kDrawingHeight) * scale + 4.0;
    if (bridge) {
        // A wire bridge gets one label, centred under the band drawn in slot 2.
        const double centre = kDrawingLeft + drawing::bandArea(2).center().x() * scale;
        painter.drawText(s.rect(centre - 40, namesTop, 80, kBandLabelLine), Qt::AlignHCenter | Qt::AlignTop,
                         QStringLiteral("schwarz: 0 Ω"));
        return;
    }
    // The code's bands and the slots they are drawn in: digits, multiplier, tolerance last.
    for (std::size_t index = 0; index < code.value->colours.size(); ++index) {
        const int i = static_cast<int>(index);
        const QRect band = drawing::bandArea(drawing::slotOfBand(*code.value, i));
        const double centre = kDrawingLeft + band.center().x() * scale;
        // Odd bands drop one line: bands 0 and 2 at namesTop, bands 1 and 3 ten points lower, so
        // labels in 80-point boxes never overlap.
        const double line = namesTop + (i % 2) * kBandLabelLine;
        painter.drawText(s.rect(centre - 40, line, 80, kBandLabelLine), Qt::AlignHCenter | Qt::AlignTop,
                         bandLabel(code.value->colours[index], i, digits));
    }
}

void paintRow(QPainter& painter, const Scale& s, double top, const SheetRow& row)
{
    // Contents start one padding below the row's top, as the layout added padding on both sides.
    const double inner = top + row.padding;
    painter.setPen(QPen(kInk, s(0.8)));
    painter.setBrush(Qt::NoBrush);
    // The tick box sits 2 points below the contents' top, kTickBoxSize square.
    painter.drawRect(s.rect(kMargin, inner + 2, kTickBoxSize, kTickBoxSize));
    // Found already: ticked as the builder would have.
    if (row.found) {
        painter.setPen(QPen(kInk, s(1.6), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF{QPointF(s(kMargin + 3), s(inner + 2 + 7)),
                                       QPointF(s(kMargin + 6), s(inner + 2 + 11)),
                                       QPointF(s(kMargin + 12), s(inner + 2 + 3))});
    }
    paintDrawing(painter, s, inner, *row.group);

    painter.setPen(kInk);
    painter.setFont(valueFont());
    double y = inner;
    // The value line is followed by the same 2-point gap the layout measured.
    y += drawWrapped(painter, s, y, QString::fromStdString(row.group->valueLine)) + 2.0;
    painter.setFont(textFont());
    for (const QString& line : row.lines)
        y += drawWrapped(painter, s, y, line);
    QFont bold = textFont();
    bold.setBold(true);
    painter.setFont(bold);
    for (const QString& warning : row.warnings)
        y += drawWrapped(painter, s, y, warning);

    // The rule lies on the row's bottom edge, which is the next row's top.
    painter.setPen(QPen(kRule, s(0.5)));
    painter.drawLine(QPointF(s(kMargin), s(top + row.height)), QPointF(s(kPageWidth - kMargin), s(top + row.height)));
}

}  // namespace

void paintPage(QPainter& painter, const SortingSheet& sheet, const SheetPages& pages, std::size_t page)
{
    const Scale s(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    // The white fill covers the paper before the scale is set, so a scaled sheet still has a fully
    // white page.
    painter.fillRect(s.rect(0, 0, kPageWidth, kPageHeight), Qt::white);
    painter.setPen(kInk);
    painter.save();
    // Everything after this is scaled, so a one-page sheet laid out on a taller page fits the
    // paper.
    painter.scale(pages.scale, pages.scale);
    double y = kMargin;
    if (page == 0) {
        paintTitle(painter, s, sheet);
        y += kTitleHeight;
    }
    paintFooter(painter, s, sheet, page, pages.pages.size(), pages.pageHeight);
    // Rows are stacked from `y` in the layout's order, each advanced by its laid-out height.
    for (std::size_t index : pages.pages[page]) {
        paintRow(painter, s, y, pages.rows[index]);
        y += pages.rows[index].height;
    }
    // The block after the values is drawn only on the page the layout chose, at its recorded top.
    if ((!pages.unreadable.isEmpty() || !pages.leftOut.isEmpty()) && page == pages.unreadablePage)
        paintUnreadable(painter, s, pages);
    painter.restore();
}

}  // namespace tq::sheet
