// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "core/band_entry.h"

#include "core/number_text.h"
#include "core/palette.h"

#include <string>

namespace tq {

namespace {

constexpr int multiplierSlot(Mode mode) { return mode == Mode::FourBand ? 2 : 3; }

}  // namespace

void BandEntry::RR()
{
    RingPos = 0;
    picks_.clear();
    display_.setValueText("0 ");
    display_.setToleranceText("? %");
    const Mode mode = display_.mode();
    const ModeColours colours = modeColours(mode);
    display_.setBodyColour(colours.body);
    for (int slot = 0; slot < kBandSlots; ++slot)
        display_.setBandColour(slot, colours.blankBand);
    // Slot 3 is only shown in five-band mode, where it holds the multiplier.
    display_.setSlot3Visible(mode == Mode::FiveBand);
}

void BandEntry::RX(int index)
{
    // Indexes 10 and 11 carry no digit.
    const bool isDigitColour = index < 10;
    const int multiplierAt = multiplierSlot(display_.mode());

    // Silver and gold carry no digit: refused outright in a digit slot.
    if (RingPos < multiplierAt && !isDigitColour)
        return;

    if (RingPos == 0) {
        // A pick at slot 0 wipes the previous resistor, picks included, so a completed code stays
        // until the next accepted colour.
        RR();
        RingValue = 0.0;
    }
    const Mode mode = display_.mode();
    // Four-band mode skips hidden slot 3, going from the multiplier straight to the tolerance
    // slot.
    if (RingPos == 3 && mode == Mode::FourBand)
        RingPos = kToleranceSlot;

    display_.setBandColour(RingPos, display_.paletteColour(index));
    picks_.push_back(index);

    // Digits accumulate left to right: 4 then 7 gives 47.
    if (isDigitColour && RingPos < multiplierAt)
        RingValue = RingValue * 10.0 + index;

    const PaletteEntry& entry = paletteEntry(index);
    if (RingPos == kToleranceSlot)
        display_.setToleranceText(std::string(entry.toleranceText));

    // Only the multiplier slot scales the value; 47 with a divide-by-100 multiplier becomes 0.47.
    if (RingPos == multiplierAt) {
        const auto factor = static_cast<double>(entry.multiplier.factor);
        // A division, not a multiplication by 0.01: 47 / 100 is the double nearest 0.47.
        if (entry.multiplier.op == Multiplier::Op::Multiply)
            RingValue *= factor;
        else
            RingValue /= factor;
    }

    display_.setValueText(valueText(RingValue));

    // After the tolerance slot the position wraps to 0 for the next resistor.
    if (++RingPos >= kBandSlots)
        RingPos = 0;
}

}  // namespace tq
