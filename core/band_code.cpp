// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "core/band_code.h"

#include "core/number_text.h"

#include <algorithm>
#include <string>

namespace tq {

namespace {

// The power of ten a multiplier band stands for: 0..9 for the digit colours, -1 gold, -2 silver.
constexpr int multiplierExponent(const Multiplier& m)
{
    int exponent = 0;
    // Divides the factor by ten until it reaches 1: factor 1000 gives 3, factor 1 gives 0, and a
    // dividing multiplier with factor 100 gives -2.
    for (std::int64_t f = m.factor; f > 1; f /= 10)
        ++exponent;
    return m.op == Multiplier::Op::Multiply ? exponent : -exponent;
}

std::optional<int> multiplierColour(int exponent)
{
    // The first palette index whose multiplier has this exponent; none when no colour has it.
    for (int i = 0; i < kPaletteSize; ++i) {
        if (multiplierExponent(paletteEntry(i).multiplier) == exponent)
            return i;
    }
    return std::nullopt;
}

struct ExponentRange {
    int lowest;
    int highest;
};

constexpr ExponentRange multiplierRange()
{
    // Starting at {0, 0} keeps exponent 0 inside the range whatever the palette holds.
    ExponentRange range{0, 0};
    for (const PaletteEntry& entry : kPalette) {
        range.lowest = std::min(range.lowest, multiplierExponent(entry.multiplier));
        range.highest = std::max(range.highest, multiplierExponent(entry.multiplier));
    }
    return range;
}

// The tolerance a palette entry's tolerance text names ("0.25 %" -> 0.25).
Decimal toleranceOf(int index)
{
    const std::string_view text = paletteEntry(index).toleranceText;
    // Only the number before the first blank is parsed; text that does not parse gives a default
    // Decimal.
    return parseDecimal(text.substr(0, text.find(' '))).value_or(Decimal{});
}

std::string trimmedValueText(const Decimal& ohms)
{
    std::string text = valueText(ohms);
    // Drops trailing blanks from valueText's result so the value can sit inside a sentence.
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

std::string_view countWord(Mode mode) { return mode == Mode::FourBand ? "vier" : "fünf"; }

// Why the bands of a mode cannot show a value, as the end of a sentence; nothing when they can.
std::optional<std::string> whyNot(const Decimal& ohms, Mode mode)
{
    // Zero is always showable: black in every digit band and the multiplier band.
    if (ohms.isZero())
        return std::nullopt;
    const int digits = digitBands(mode);
    const std::string bands = std::string(countWord(mode)) + " Ringe zeigen ";
    // A mantissa of 475 has three significant digits, so two digit bands refuse it.
    if (ohms.significantDigits() > digits)
        return bands + "nur " + (digits == 2 ? "zwei" : "drei") + " Ziffern";
    // Multiplier exponent once the significand is padded to fill every digit band: mantissa 47,
    // exponent 2 stays 2 in four-band mode and becomes 1 (470) in five-band mode.
    const int exponent = ohms.exponent() - (digits - ohms.significantDigits());
    const ExponentRange range = multiplierRange();
    // The smallest value with a non-black first digit: 10 or 100 at the lowest multiplier.
    Decimal smallest = Decimal::of(1, digits - 1 + range.lowest);
    if (exponent < range.lowest)
        return bands + "nichts unter " + trimmedValueText(smallest);
    if (exponent > range.highest) {
        // Every digit band nine (99 or 999) at the highest multiplier.
        std::int64_t nines = 0;
        for (int i = 0; i < digits; ++i)
            nines = nines * 10 + 9;
        return bands + "höchstens " + trimmedValueText(Decimal::of(nines, range.highest));
    }
    return std::nullopt;
}

Mode otherMode(Mode mode) { return mode == Mode::FourBand ? Mode::FiveBand : Mode::FourBand; }

// Expects whyNot(ohms, mode) to be empty.
std::vector<int> digitsAndMultiplier(const Decimal& ohms, Mode mode)
{
    const int digits = digitBands(mode);
    if (ohms.isZero())
        return std::vector<int>(static_cast<std::size_t>(digits) + 1, 0);
    // Same padding as whyNot, so the multiplier found here is the one it accepted.
    const int padding = digits - ohms.significantDigits();
    std::int64_t significand = ohms.mantissa();
    for (int i = 0; i < padding; ++i)
        significand *= 10;
    std::vector<int> colours(static_cast<std::size_t>(digits));
    for (int i = digits - 1; i >= 0; --i, significand /= 10)
        colours[static_cast<std::size_t>(i)] = static_cast<int>(significand % 10);
    // value_or(0) gives black when no colour has the exponent.
    colours.push_back(multiplierColour(ohms.exponent() - padding).value_or(0));
    return colours;
}

Outcome<std::optional<int>> toleranceBand(const Decimal& percent)
{
    using Result = Outcome<std::optional<int>>;
    // A tolerance equal to the number in kNoToleranceBandText succeeds with no band at all.
    if (percent == *parseDecimal(kNoToleranceBandText.substr(0, kNoToleranceBandText.find(' '))))
        return Result::success(std::nullopt);
    std::vector<int> bands;
    for (int i = 0; i < kPaletteSize; ++i) {
        if (!isToleranceColour(i))
            continue;
        // The first matching tolerance colour wins; the others are collected for the message.
        if (toleranceOf(i) == percent)
            return Result::success(i);
        bands.push_back(i);
    }
    // Sorted by numeric value so the message lists tolerances from smallest to largest.
    std::sort(bands.begin(), bands.end(),
              [](int a, int b) { return toleranceOf(a).toDouble() < toleranceOf(b).toDouble(); });
    std::string known;
    for (int i : bands)
        known += std::string(paletteEntry(i).toleranceText) + ", ";
    known.resize(known.size() - 2);
    return Result::failure("Für " + percent.toString() + " % gibt es keinen Toleranzring; es gibt " + known + " und " +
                           std::string(kNoToleranceBandText) + " ohne Toleranzring");
}

}  // namespace

bool isToleranceColour(int index) { return paletteEntry(index).toleranceText != kNoToleranceBandText; }

Outcome<BandCode> encodeBands(const Decimal& ohms, const std::optional<Decimal>& tolerancePercent,
                              std::optional<Mode> mode)
{
    using Result = Outcome<BandCode>;
    // Both modes are checked up front: the failure messages and the default choice need both
    // reasons.
    const auto four = whyNot(ohms, Mode::FourBand);
    const auto five = whyNot(ohms, Mode::FiveBand);
    const std::string shown = trimmedValueText(ohms);
    if (four && five)
        return Result::failure(shown + " lässt sich nicht mit Farbringen zeigen: " + *four + ", " + *five);
    // Without a mode, four bands unless they refuse; a requested mode that refuses is reported
    // with the band count the other mode uses.
    const Mode chosen = mode.value_or(four ? Mode::FiveBand : Mode::FourBand);
    if (const auto& reason = chosen == Mode::FourBand ? four : five)
        return Result::failure(shown + " braucht " + std::string(countWord(otherMode(chosen))) + " Ringe: " + *reason);

    BandCode code{chosen, digitsAndMultiplier(ohms, chosen)};
    if (tolerancePercent) {
        const auto band = toleranceBand(*tolerancePercent);
        if (!band)
            return Result::failure(band.error);
        // An empty value means the no-band tolerance, so nothing is appended.
        if (*band.value)
            code.colours.push_back(**band.value);
    }
    return Result::success(code);
}

Outcome<BandCode> encodeBandsKeeping(const Decimal& ohms, const std::optional<Decimal>& tolerancePercent, Mode current)
{
    auto kept = encodeBands(ohms, tolerancePercent, current);
    if (kept)
        return kept;
    auto switched = encodeBands(ohms, tolerancePercent, otherMode(current));
    // When both fail, the current mode's refusal is returned, not the other's.
    return switched ? switched : kept;
}

std::optional<BandCode> readBackwards(const BandCode& code)
{
    const auto digits = static_cast<std::size_t>(digitBands(code.mode));
    // Needs a whole code with its tolerance band, and a tolerance colour at the front, since that
    // band ends up last after reversal.
    if (code.colours.size() != digits + 2 || !isToleranceColour(code.colours.front()))
        return std::nullopt;
    BandCode reversed{code.mode, {code.colours.rbegin(), code.colours.rend()}};
    if (reversed.colours.front() == 0)
        return std::nullopt;
    for (std::size_t i = 0; i < digits; ++i) {
        // Only the bands that become digits are checked; any colour may land in the multiplier
        // position.
        if (!paletteEntry(reversed.colours[i]).digit)
            return std::nullopt;
    }
    return reversed;
}

std::optional<Decimal> ohmsOf(const BandCode& code)
{
    const auto digits = static_cast<std::size_t>(digitBands(code.mode));
    // The digit bands and the multiplier must be present; a tolerance band after them is ignored.
    if (code.colours.size() <= digits)
        return std::nullopt;
    std::int64_t significand = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const auto digit = paletteEntry(code.colours[i]).digit;
        if (!digit)
            return std::nullopt;
        // Digits build the significand left to right: 4 then 7 gives 47.
        significand = significand * 10 + *digit;
    }
    return Decimal::of(significand, multiplierExponent(paletteEntry(code.colours[digits]).multiplier));
}

std::optional<Mode> modeForColourCount(std::size_t count)
{
    switch (count) {
    case 3:
    case 4: return Mode::FourBand;
    case 5: return Mode::FiveBand;
    default: return std::nullopt;
    }
}

}  // namespace tq
