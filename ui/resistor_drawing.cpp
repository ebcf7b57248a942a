// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "resistor_drawing.h"

#include "band_display.h"
#include "look.h"
#include "resistor_outline.h"
#include "twips.h"

#include <QPainter>
#include <QRect>

namespace tq::ui {

namespace {

// A display that only remembers what the engine drew.
class PictureDisplay : public BandDisplay {
public:
    // The mode is fixed at construction, so the engine lays out the bands for the code's mode
    // rather than any window's.
    explicit PictureDisplay(Mode mode) : mode_(mode) {}
    Mode mode() const override { return mode_; }
    Rgb paletteColour(int index) const override { return paletteEntry(index).background; }
    void setBodyColour(Rgb colour) override { picture.body = colour; }
    void setBandColour(int slot, Rgb colour) override { picture.bands[static_cast<std::size_t>(slot)] = colour; }
    void setSlot3Visible(bool visible) override { picture.slot3Visible = visible; }
    // Both texts are dropped: the picture carries only colours.
    void setValueText(const std::string&) override {}
    void setToleranceText(const std::string&) override {}

    ResistorPicture picture;

private:
    Mode mode_;
};

}  // namespace

// Replays the code as clicks would: a new entry in the code's mode, then each colour in order;
// whatever the engine drew is what comes back.
ResistorPicture pictureOf(const BandCode& code)
{
    PictureDisplay display(code.mode);
    BandEntry entry(display);
    entry.RR();
    for (int colour : code.colours)
        entry.RX(colour);
    return display.picture;
}

QRect bandArea(int slot)
{
    // A slot with no band label gives an empty rectangle.
    for (const BandLabel& band : kBandLabels) {
        if (band.slot == slot)
            return twipsRect(band.left, 0, band.width, kDrawingHeight);
    }
    return {};
}

void paintResistor(QPainter& painter, const ResistorPicture& picture, const QColor& ink, bool outlineBands)
{
    for (const BandLabel& band : kBandLabels) {
        // A hidden slot 3 is left unpainted.
        if (band.slot == 3 && !picture.slot3Visible)
            continue;
        const QRect area = twipsRect(band.left, 0, band.width, kDrawingHeight);
        // Labels with a negative slot are pieces of the body and take the body colour.
        painter.fillRect(area, toColor(band.slot < 0 ? picture.body : picture.bands[static_cast<std::size_t>(band.slot)]));
        if (outlineBands && band.slot >= 0) {
            // Saved and restored so the thin pen and empty brush do not reach later fills or the
            // outline.
            painter.save();
            painter.setPen(QPen(ink, 0.5));
            painter.setBrush(Qt::NoBrush);
            // Inset by 0.25, half the 0.5 pen, so the stroke stays inside the band's area.
            painter.drawRect(QRectF(area).adjusted(0.25, 0.25, -0.25, -0.25));
            painter.restore();
        }
    }
    // Painted last, so it lies over the bands.
    paintResistorOutline(painter, ink);
}

}  // namespace tq::ui
