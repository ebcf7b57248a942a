// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "core/band_decoding.h"

#include "core/band_display.h"
#include "core/band_entry.h"

namespace tq {

namespace {

// A band display without a window: it keeps what the engine wrote, texts and colours.
class RecordingDisplay : public BandDisplay {
public:
    explicit RecordingDisplay(Mode mode) : mode_(mode) {}

    Mode mode() const override { return mode_; }
    // Palette colours come straight from each entry's background, so the drawing matches the
    // palette without a window.
    Rgb paletteColour(int index) const override { return paletteEntry(index).background; }
    void setBodyColour(Rgb colour) override { drawing.body = colour; }
    // The engine only writes slots 0-4, which is the size of the bands array.
    void setBandColour(int slot, Rgb colour) override { drawing.bands[static_cast<std::size_t>(slot)] = colour; }
    void setSlot3Visible(bool visible) override { drawing.slot3Visible = visible; }
    void setValueText(const std::string& text) override { valueText = text; }
    void setToleranceText(const std::string& text) override { toleranceText = text; }

    std::string valueText;
    std::string toleranceText;
    BandDrawing drawing;

private:
    Mode mode_;
};

// Enters the picks one by one from a reset display; returns how many the engine refused.
int enter(const BandCode& code, RecordingDisplay& display)
{
    BandEntry entry(display);
    // RR clears any earlier state so entry starts from slot 0.
    entry.RR();
    int refused = 0;
    for (int colour : code.colours) {
        const int before = entry.RingPos;
        // RX returns early on a refused pick, leaving RingPos where it was; an accepted pick
        // always moves it, even when it wraps from the tolerance slot to 0.
        entry.RX(colour);
        if (entry.RingPos == before)
            ++refused;
    }
    return refused;
}

}  // namespace

DecodedBands decodeBands(const BandCode& code)
{
    RecordingDisplay display(code.mode);
    DecodedBands decoded;
    decoded.refusedPicks = enter(code, display);
    decoded.valueText = display.valueText;
    decoded.toleranceText = display.toleranceText;
    // Digits plus multiplier with no tolerance band leave the engine's "? %"; that is replaced
    // only when every pick was accepted.
    const bool waitsForTolerance = code.colours.size() == static_cast<std::size_t>(digitBands(code.mode)) + 1;
    if (waitsForTolerance && decoded.refusedPicks == 0)
        decoded.toleranceText = kNoToleranceBandText;
    return decoded;
}

BandDrawing drawBands(const BandCode& code)
{
    RecordingDisplay display(code.mode);
    // The refusal count is not needed for the drawing.
    enter(code, display);
    return display.drawing;
}

std::string valueLine(std::string_view valueText, std::string_view toleranceText)
{
    return std::string(valueText) + "\u03A9 " + std::string(toleranceText);
}

}  // namespace tq
