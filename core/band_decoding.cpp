// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "band_decoding.h"

#include "band_display.h"
#include "band_entry.h"

namespace tq {

namespace {

// A band display without a window: it keeps the two texts and nothing else.
class TextBandDisplay : public BandDisplay {
public:
    explicit TextBandDisplay(Mode mode) : mode_(mode) {}

    Mode mode() const override { return mode_; }
    Rgb paletteColour(int index) const override { return paletteEntry(index).background; }
    void setBodyColour(Rgb) override {}
    void setBandColour(int, Rgb) override {}
    void setSlot3Visible(bool) override {}
    void setValueText(const std::string& text) override { valueText = text; }
    void setToleranceText(const std::string& text) override { toleranceText = text; }

    std::string valueText;
    std::string toleranceText;

private:
    Mode mode_;
};

}  // namespace

DecodedBands decodeBands(const BandCode& code)
{
    TextBandDisplay display(code.mode);
    BandEntry entry(display);
    entry.RR();
    DecodedBands decoded;
    for (int colour : code.colours) {
        const int before = entry.RingPos;
        entry.RX(colour);
        if (entry.RingPos == before)
            ++decoded.refusedPicks;
    }
    decoded.valueText = display.valueText;
    decoded.toleranceText = display.toleranceText;
    const bool waitsForTolerance = code.colours.size() == static_cast<std::size_t>(digitBands(code.mode)) + 1;
    if (waitsForTolerance && decoded.refusedPicks == 0)
        decoded.toleranceText = kNoToleranceBandText;
    return decoded;
}

std::string valueLine(std::string_view valueText, std::string_view toleranceText)
{
    return std::string(valueText) + "\u03A9 " + std::string(toleranceText);
}

}  // namespace tq
