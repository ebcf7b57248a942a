// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "core/twips_per_pixel.h"

#include <QRect>

#include <cmath>

namespace tq::drawing {

using tq::kTwipsPerPixel;
using tq::px;

// A rectangle of the layout, given in twips, in Qt's logical pixels (which Qt scales on dense
// screens).
inline QRect twipsRect(int left, int top, int width, int height) { return {px(left), px(top), px(width), px(height)}; }

// A stored position in twips, rounded to the nearest pixel.
inline int pixelsFromTwips(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

}  // namespace tq::drawing
