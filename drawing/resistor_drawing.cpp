// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "drawing/resistor_drawing.h"

#include "core/palette.h"
#include "drawing/colours.h"
#include "drawing/resistor_outline.h"
#include "drawing/twips.h"

#include <QFont>
#include <QPainter>
#include <QPen>
#include <QRect>

#include <algorithm>

namespace tq::drawing {

// An empty code is no bridge, although all_of alone would hold on it; otherwise every colour must
// be palette index 0.
bool isWireBridge(const BandCode& code)
{
    return !code.colours.empty() && std::all_of(code.colours.begin(), code.colours.end(), [](int c) { return c == 0; });
}

ResistorPicture listPicture(const BandCode& code)
{
    ResistorPicture picture = drawBands(code);
    if (!isWireBridge(code))
        return picture;
    // For a bridge, every slot first takes the body colour so no digit or tolerance band shows;
    // then only slot 2, the band nearest the body's middle, gets index 0's background.
    picture.bands.fill(picture.body);
    picture.bands[2] = paletteEntry(0).background;
    // paintResistor then skips slot 3 and leaves the body showing there.
    picture.slot3Visible = false;
    return picture;
}

// Slot -1 gives the body's area; a slot absent from kBandLabels gives an empty rectangle.
QRect bandArea(int slot)
{
    for (const BandLabel& band : kBandLabels) {
        if (band.slot == slot)
            return twipsRect(band.left, 0, band.width, kDrawingHeight);
    }
    return {};
}

void paintResistor(QPainter& painter, const ResistorPicture& picture, const QColor& ink, bool outlineBands)
{
    // The body comes first in kBandLabels, so each band is painted over it.
    for (const BandLabel& band : kBandLabels) {
        if (band.slot == 3 && !picture.slot3Visible)
            continue;
        const QRect area = twipsRect(band.left, 0, band.width, kDrawingHeight);
        painter.fillRect(area,
                         toColor(band.slot < 0 ? picture.body : picture.bands[static_cast<std::size_t>(band.slot)]));
        if (outlineBands && band.slot >= 0) {
            painter.save();
            painter.setPen(QPen(ink, 0.5));
            painter.setBrush(Qt::NoBrush);
            // A 0.5 pen centred on a rectangle inset by 0.25 keeps the frame's outer edge on the
            // band's own border.
            painter.drawRect(QRectF(area).adjusted(0.25, 0.25, -0.25, -0.25));
            painter.restore();
        }
    }
    // Drawn last, so the edges and leads lie over the body and band fills.
    paintResistorOutline(painter, ink);
}

int slotOfBand(const BandCode& code, int index)
{
    const int digits = digitBands(code.mode);
    // With three digit bands, indices 0–2 map to slots 0–2, 3 to slot 3 and 4 to the last slot;
    // with two, index 2 goes to slot 2 and 3 to the last slot, so slot 3 stays unused.
    return index < digits ? index : (index == digits ? digits : kBandSlots - 1);
}

bool toleranceUnknown(const BandCode& code)
{
    // Digits plus a multiplier and nothing more: with two digit bands, three colours mean the
    // tolerance is missing.
    return !isWireBridge(code) && static_cast<int>(code.colours.size()) == digitBands(code.mode) + 1;
}

void paintUnknownTolerance(QPainter& painter, const QColor& ink)
{
    const QRect band = bandArea(kBandSlots - 1);
    painter.save();
    painter.setPen(QPen(ink, 1.0, Qt::DashLine));
    painter.setBrush(Qt::white);
    painter.drawRect(band);
    QFont mark;
    mark.setPixelSize(band.height() / 2);
    mark.setBold(true);
    painter.setFont(mark);
    painter.setPen(ink);
    painter.drawText(band, Qt::AlignCenter, QStringLiteral("?"));
    painter.restore();
}

// A bridge gets no marks, since its bands stand for no digit.
void paintBandMarks(QPainter& painter, const BandCode& code)
{
    if (isWireBridge(code))
        return;
    painter.save();
    QFont mark;
    mark.setPixelSize(px(kDrawingHeight) / 3);
    mark.setBold(true);
    painter.setFont(mark);
    for (std::size_t index = 0; index < code.colours.size(); ++index) {
        const PaletteEntry& colour = paletteEntry(code.colours[index]);
        // The palette's own text colour on its colour: white on the dark ones.
        painter.setPen(toColor(colour.textColour.value_or(0x000000)));
        painter.drawText(bandArea(slotOfBand(code, static_cast<int>(index))), Qt::AlignCenter,
                         QString::fromUtf8(colour.caption.data(), static_cast<qsizetype>(colour.caption.size())));
    }
    painter.restore();
}

}  // namespace tq::drawing
