// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "drawing/colours.h"

namespace tq::drawing {

QColor toColor(Rgb rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb)); }

Rgb toRgb(const QColor& colour) { return static_cast<Rgb>(colour.rgb() & 0xFFFFFFu); }

}  // namespace tq::drawing
