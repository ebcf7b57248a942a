// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "core/palette.h"
#include "core/rgb.h"

#include <string>

namespace tq {

// What the band-entry engine sees of the window: it reads the mode and the palette colours,
// and writes the drawn resistor and the two texts. It keeps no copy of what it wrote.
class BandDisplay {
public:
    virtual ~BandDisplay() = default;

    virtual Mode mode() const = 0;
    // Expects 0 <= index < kPaletteSize.
    virtual Rgb paletteColour(int index) const = 0;

    virtual void setBodyColour(Rgb colour) = 0;
    // Expects 0 <= slot <= 4.
    virtual void setBandColour(int slot, Rgb colour) = 0;
    virtual void setSlot3Visible(bool visible) = 0;
    virtual void setValueText(const std::string& text) = 0;
    virtual void setToleranceText(const std::string& text) = 0;
};

}  // namespace tq
