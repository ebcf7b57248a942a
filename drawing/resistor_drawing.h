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

}  // namespace tq::drawing
