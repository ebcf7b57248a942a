// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

class QColor;
class QPainter;

namespace tq::drawing {

// Paints the outline and leads of the drawn resistor at the painter's origin, in the drawing's
// logical pixels, as filled rectangles of whole pixels so that they stay sharp at every scale.
void paintResistorOutline(QPainter& painter, const QColor& ink);

}  // namespace tq::drawing
