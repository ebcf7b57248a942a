// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QRect>

#include <cmath>

namespace tq::ui {

// The layout is measured in twips; Qt's logical pixels are 15 twips each and Qt scales them on
// dense screens. Every figure of the layout is a whole number of pixels.
inline constexpr int kTwipsPerPixel = 15;

constexpr int px(int twips) { return twips / kTwipsPerPixel; }

inline QRect twipsRect(int left, int top, int width, int height)
{
    return {px(left), px(top), px(width), px(height)};
}

// A stored position in twips, rounded to the nearest pixel.
inline int pixelsFromTwips(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

}  // namespace tq::ui
