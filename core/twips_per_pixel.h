// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

namespace tq {

// Every length of the windows' layout and the drawn resistor, and the stored window position, is
// in twips (1/1440 inch); a logical pixel is 15 of them, and every figure of the layout is a whole
// number of pixels.
inline constexpr int kTwipsPerPixel = 15;

// Whole pixels of a length in twips.
constexpr int px(int twips) { return twips / kTwipsPerPixel; }

}  // namespace tq
