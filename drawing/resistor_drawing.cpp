// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "drawing/resistor_drawing.h"

#include "drawing/colours.h"
#include "drawing/resistor_outline.h"
#include "drawing/twips.h"

#include <QPainter>
#include <QPen>
#include <QRect>

#include <algorithm>

namespace tq::drawing {

bool isWireBridge(const BandCode& code)
{
    return !code.colours.empty() && std::all_of(code.colours.begin(), code.colours.end(), [](int c) { return c == 0; });
}

ResistorPicture listPicture(const BandCode& code)
{
    ResistorPicture picture = drawBands(code);
    if (!isWireBridge(code))
        return picture;
    picture.bands.fill(picture.body);
    picture.bands[2] = paletteEntry(0).background;
    picture.slot3Visible = false;
    return picture;
}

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
            painter.drawRect(QRectF(area).adjusted(0.25, 0.25, -0.25, -0.25));
            painter.restore();
        }
    }
    paintResistorOutline(painter, ink);
}

}  // namespace tq::drawing
