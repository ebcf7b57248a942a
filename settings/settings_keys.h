// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "core/twips_per_pixel.h"

namespace tq::settings {

// Where the program's three values live: application (names the file) and section (the group).
inline constexpr char kApp[] = "Raded-Irirevev";
inline constexpr char kSection[] = "Quarnel";

// X11 window positions are signed 16-bit pixels; at 15 twips a pixel that bounds a stored position.
inline constexpr double kMaxCoordinateTwips = 32767.0 * kTwipsPerPixel;

// A stored number, with the default a read yields when the key is missing or unusable.
struct NumberKey {
    const char* name;
    double defaultValue;
    double min;
    double max;
};

// "Typ": 0 four-band mode, any other number five-band mode.
inline constexpr NumberKey kTyp{"Typ", 0.0, -3.4e38, 3.4e38};
// Outer top and left edge of the main window, in twips from the screen's top-left corner.
inline constexpr NumberKey kWinTop{"WinTop", 480.0, -kMaxCoordinateTwips, kMaxCoordinateTwips};
inline constexpr NumberKey kWinLeft{"WinLeft", 480.0, -kMaxCoordinateTwips, kMaxCoordinateTwips};

}  // namespace tq::settings
