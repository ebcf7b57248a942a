// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "reports.h"

#include "band_code.h"
#include "band_decoding.h"
#include "colour_names.h"
#include "standard_series.h"
#include "value_notation.h"

namespace tq::cli {

namespace {

std::string seriesNames(const Decimal& ohms)
{
    std::string names;
    for (std::string_view name : seriesHolding(ohms))
        names += (names.empty() ? "" : ", ") + std::string(name);
    return names;
}

std::string knownColours()
{
    std::string known;
    for (int i = 0; i < kPaletteSize; ++i)
        known += (i ? " " : "") + std::string(germanColourName(i));
    return known;
}

// The exact value of a value text the engine wrote; its texts are always readable.
Decimal valueOf(const DecodedBands& decoded)
{
    const auto parsed = parseResistance(decoded.valueText);
    return parsed ? parsed.value->ohms : Decimal{};
}

std::string capitalised(std::string_view word)
{
    std::string text(word);
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

}  // namespace

std::string seriesLine(const Decimal& ohms)
{
    const std::string names = seriesNames(ohms);
    return names.empty() ? "Kein Normwert (in keiner E-Reihe)" : "Normwert in " + names;
}

Outcome<std::string> decodeReport(const std::vector<std::string>& colourWords)
{
    using Result = Outcome<std::string>;
    const auto mode = modeForColourCount(colourWords.size());
    if (!mode)
        return Result::failure("--decode braucht 3, 4 oder 5 Farben, nicht " + std::to_string(colourWords.size()));
    BandCode code{*mode, {}};
    for (const std::string& word : colourWords) {
        const auto colour = colourForWord(word);
        if (!colour)
            return Result::failure("„" + word + "“ ist keine Farbe; es gibt " + knownColours() +
                                   ", auch englisch oder als Taste 0-9, s, g");
        code.colours.push_back(*colour);
    }

    const DecodedBands decoded = decodeBands(code);
    if (decoded.refusedPicks > 0) {
        for (int ring = 0; ring < digitBands(*mode); ++ring) {
            const int colour = code.colours[static_cast<std::size_t>(ring)];
            if (!paletteEntry(colour).digit)
                return Result::failure("Ring " + std::to_string(ring + 1) + " ist eine Ziffer: " +
                                       capitalised(germanColourName(colour)) + " steht dort nie");
        }
    }
    std::string report = valueLine(decoded.valueText, decoded.toleranceText) + "\n" + seriesLine(valueOf(decoded)) + "\n";
    if (const auto backwards = readBackwards(code)) {
        const DecodedBands reversed = decodeBands(*backwards);
        const std::string names = seriesNames(valueOf(reversed));
        report += "Rückwärts gelesen: " + valueLine(reversed.valueText, reversed.toleranceText) + ", " +
                  (names.empty() ? "kein Normwert" : "Normwert in " + names) + "\n";
    }
    return Result::success(report);
}

Outcome<std::string> encodeReport(const std::string& notation, std::optional<Mode> mode)
{
    using Result = Outcome<std::string>;
    const auto parsed = parseResistance(notation);
    if (!parsed)
        return Result::failure(parsed.error);
    const auto code = encodeBands(parsed.value->ohms, parsed.value->tolerancePercent, mode);
    if (!code)
        return Result::failure(code.error);
    std::string colours;
    for (int colour : code.value->colours)
        colours += (colours.empty() ? "" : " ") + std::string(germanColourName(colour));
    return Result::success(colours + "\n" + seriesLine(parsed.value->ohms) + "\n");
}

}  // namespace tq::cli
