// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "core/rgb.h"

#include <QColor>

namespace tq::drawing {

// The palette's colours are plain RGB integers; Qt paints with QColor.
QColor toColor(Rgb rgb);
Rgb toRgb(const QColor& colour);

}  // namespace tq::drawing
