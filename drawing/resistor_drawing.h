// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "core/band_decoding.h"

class QColor;
class QRect;
class QPainter;

namespace tq::drawing {

// The drawn resistor's body and band slots, in twips within the drawing, as the main window lays
// them out (one label each) and the sorting sheet paints them.
struct BandLabel {
    int slot;  // -1: the body
    int left, width;
    const char* tooltip;
};
inline constexpr BandLabel kBandLabels[] = {
    {-1, 480, 1845, nullptr},   {0, 630, 195, " Ring 1 "},  {1, 930, 195, " Ring 2 "},
    {2, 1230, 195, " Ring 3 "}, {3, 1530, 195, " Ring 4 "}, {4, 1920, 255, " Toleranz "},
};
inline constexpr int kDrawingWidth = 2835;
inline constexpr int kDrawingHeight = 555;

// What the drawing shows of a resistor; drawBands() enters its bands through the engine as the
// window enters clicks, so it shows exactly what the window would.
using ResistorPicture = BandDrawing;

// Whether a band code is a wire bridge: 0 Ω, black bands only.
bool isWireBridge(const BandCode& code);

// The picture of a parts list's value: its bands as the window would draw them; a wire bridge
// as such parts carry it, one black band in the middle.
ResistorPicture listPicture(const BandCode& code);

// Paints the drawing at the painter's origin, in the window's logical pixels (189 × 37): body,
// bands, then the outline and leads in `ink`. With `outlineBands`, each band gets a thin frame too,
// so that a pale band stays visible on paper.
void paintResistor(QPainter& painter, const ResistorPicture& picture, const QColor& ink, bool outlineBands);

// Where a band slot lies in the drawing, in logical pixels.
QRect bandArea(int slot);

// The slot a band of the code is drawn in: digits first, the multiplier after them, the tolerance
// band last.
int slotOfBand(const BandCode& code, int index);

// Whether the code lacks the tolerance band its value has (the list gave no tolerance): that band
// is then no colour to look for but a question.
bool toleranceUnknown(const BandCode& code);

// Over a painted drawing: the missing tolerance band as a dashed white band with a "?", never a
// pale colour that could be read as one.
void paintUnknownTolerance(QPainter& painter, const QColor& ink);

// Over a painted drawing: in each band the key that stands for its colour (0-9, S, G as typed
// into the decoder), so that the bands read without colour, on a grey printer too.
void paintBandMarks(QPainter& painter, const BandCode& code);

}  // namespace tq::drawing
