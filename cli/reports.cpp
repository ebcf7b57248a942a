// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "cli/reports.h"

#include "core/band_code.h"
#include "core/band_decoding.h"
#include "core/colour_names.h"
#include "core/quoted_text.h"
#include "core/standard_series.h"
#include "core/temperature_coefficient.h"
#include "core/value_notation.h"

namespace tq::cli {

namespace {

using Report = Outcome<std::string>;

// Joins the names of every series that holds the value with ", "; an empty result means no series
// does, which seriesLine and the backwards line each turn into their own wording.
std::string seriesNames(const Decimal& ohms)
{
    std::string names;
    for (std::string_view name : seriesHolding(ohms))
        names += (names.empty() ? "" : ", ") + std::string(name);
    return names;
}

// Lists the German name of every palette index from 0 to kPaletteSize - 1 in palette order,
// separated by single spaces, for the unknown-colour refusal.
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
    const auto parsed = readResistance(decoded.valueText, ValueDialect::Typed);
    return parsed ? parsed.value->ohms : Decimal{};
}

// Only an ASCII lowercase first byte is raised, so a word starting with any other byte comes back
// unchanged.
std::string capitalised(std::string_view word)
{
    std::string text(word);
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

std::string temperatureLine(int ppmPerKelvin)
{
    return "Temperaturkoeffizient: " + std::to_string(ppmPerKelvin) + " ppm/K\n";
}

// How many colours a band count reads: the smallest and the largest.
struct ColourCounts {
    std::size_t fewest;
    std::size_t most;
};
// Any count other than 4 or 5 is treated as six bands, so callers only pass 4, 5 or 6.
constexpr ColourCounts colourCounts(int bands)
{
    return bands == 4 ? ColourCounts{3, 4} : bands == 5 ? ColourCounts{4, 5} : ColourCounts{6, 6};
}

// The band count for `count` colours, or a refusal.
Outcome<int> bandCountFor(std::size_t count, std::optional<int> bands)
{
    // With --bands, the count must lie in that band count's range; for example, --bands 5 with 6
    // colours is refused as "--bands 5 liest 4 oder 5 Farben, nicht 6".
    if (bands) {
        const ColourCounts counts = colourCounts(*bands);
        if (count >= counts.fewest && count <= counts.most)
            return Outcome<int>::success(*bands);
        const std::string allowed = counts.fewest == counts.most
                                        ? std::to_string(counts.fewest)
                                        : std::to_string(counts.fewest) + " oder " + std::to_string(counts.most);
        return Outcome<int>::failure("--bands " + std::to_string(*bands) + " liest " + allowed + " Farben, nicht " +
                                     std::to_string(count));
    }
    // Without --bands, three colours are read as a four-band resistor without a tolerance band,
    // and 4, 5 and 6 colours map to their own count.
    if (count >= 3 && count <= 6)
        return Outcome<int>::success(count == 3 ? 4 : static_cast<int>(count));
    return Outcome<int>::failure("--decode braucht 3 bis 6 Farben, nicht " + std::to_string(count));
}

// Strips kFiveWithoutToleranceNote from the end of the words; whether it stood there.
bool takeFiveBandNote(std::vector<std::string>& words)
{
    // Builds the tail from the last word backwards, one space between words, and stops once it is
    // as long as the note without matching; the note spans four words, so those four must close
    // the list exactly.
    std::string tail;
    for (std::size_t n = 1; n <= words.size() && tail.size() < kFiveWithoutToleranceNote.size(); ++n) {
        tail = words[words.size() - n] + (tail.empty() ? "" : " " + tail);
        if (tail == kFiveWithoutToleranceNote) {
            words.resize(words.size() - n);
            return true;
        }
    }
    return false;
}

}  // namespace

std::string seriesLine(const Decimal& ohms)
{
    const std::string names = seriesNames(ohms);
    return names.empty() ? "Kein Normwert (in keiner E-Reihe)" : "Normwert in " + names;
}

Report decodeReport(const std::vector<std::string>& words, std::optional<int> bands)
{
    std::vector<std::string> colourWords = words;
    // The note fixes five bands, so a different --bands is refused rather than overridden.
    if (takeFiveBandNote(colourWords)) {
        if (bands && *bands != 5)
            return Report::failure(std::string(kFiveWithoutToleranceNote) + " passt nicht zu --bands " +
                                   std::to_string(*bands));
        bands = 5;
    }
    const auto count = bandCountFor(colourWords.size(), bands);
    if (!count)
        return Report::failure(count.error);
    // Six colours are decoded as five bands: the sixth is taken off below before decodeBands sees
    // the code.
    const bool sixBands = *count.value == 6;

    BandCode code{*count.value == 4 ? Mode::FourBand : Mode::FiveBand, {}};
    for (const std::string& word : colourWords) {
        const auto colour = colourForWord(word);
        if (!colour)
            return Report::failure(quotedText(word) + " ist keine Farbe; es gibt " + knownColours() +
                                   ", auch englisch oder als Taste 0-9, s, g");
        code.colours.push_back(*colour);
    }
    std::optional<int> ppmPerKelvin;
    if (sixBands) {
        const int sixth = code.colours.back();
        code.colours.pop_back();
        ppmPerKelvin = temperatureCoefficient(sixth);
        if (!ppmPerKelvin)
            return Report::failure("Ring 6 ist der Temperaturkoeffizient: " + capitalised(germanColourName(sixth)) +
                                   " steht dort nie");
    }

    const DecodedBands decoded = decodeBands(code);
    // A refused pick means some colour sits where no digit colour may; the first such digit band
    // is named, counting rings from 1.
    if (decoded.refusedPicks > 0) {
        for (int ring = 0; ring < digitBands(code.mode); ++ring) {
            const int colour = code.colours[static_cast<std::size_t>(ring)];
            if (!paletteEntry(colour).digit)
                return Report::failure("Ring " + std::to_string(ring + 1) + " ist eine Ziffer: " +
                                       capitalised(germanColourName(colour)) + " steht dort nie");
        }
    }
    // The temperature line comes only for six bands, between the value line and the series line.
    std::string report = valueLine(decoded.valueText, decoded.toleranceText) + "\n";
    if (ppmPerKelvin)
        report += temperatureLine(*ppmPerKelvin);
    report += seriesLine(valueOf(decoded)) + "\n";
    // Read from the other end, the sixth band would be a digit that is no digit colour's place.
    if (const auto backwards = sixBands ? std::nullopt : readBackwards(code)) {
        const DecodedBands reversed = decodeBands(*backwards);
        const std::string names = seriesNames(valueOf(reversed));
        report += "Rückwärts gelesen: " + valueLine(reversed.valueText, reversed.toleranceText) + ", " +
                  (names.empty() ? "kein Normwert" : "Normwert in " + names) + "\n";
    }
    return Report::success(report);
}

Report encodeReport(const std::string& notation, std::optional<int> bands, std::optional<int> ppmPerKelvin)
{
    const auto parsed = readResistance(notation, ValueDialect::Typed);
    if (!parsed)
        return Report::failure(parsed.error);
    // Six bands are encoded as five bands; the temperature band is appended afterwards, so mode is
    // FiveBand for both 5 and 6.
    const bool sixBands = bands == 6;
    std::optional<Mode> mode;
    if (bands)
        mode = *bands == 4 ? Mode::FourBand : Mode::FiveBand;
    const auto code = encodeBands(parsed.value->ohms, parsed.value->tolerancePercent, mode);
    if (!code)
        return Report::failure(code.error);

    std::vector<int> colours = code.value->colours;
    // The digit bands plus the multiplier band and the tolerance band; a code one colour shorter
    // has no tolerance band.
    const std::size_t withTolerance = static_cast<std::size_t>(digitBands(code.value->mode)) + 2;
    if (sixBands) {
        if (colours.size() != withTolerance)
            return Report::failure("Sechs Ringe haben einen Toleranzring: eine Toleranz wie 1 % fehlt");
        // Without --ppm (no ppmPerKelvin), 0 ppm/K is looked up, and the refusal names that 0.
        const auto tcColour = temperatureCoefficientColour(ppmPerKelvin.value_or(0));
        if (!tcColour)
            return Report::failure("Für " + std::to_string(ppmPerKelvin.value_or(0)) +
                                   " ppm/K gibt es keinen Ring; es gibt " + knownTemperatureCoefficients() + " ppm/K");
        colours.push_back(*tcColour);
    }
    std::string line;
    for (int colour : colours)
        line += (line.empty() ? "" : " ") + std::string(germanColourName(colour));
    // Five-band mode with one colour fewer than withTolerance means no tolerance band, so the note
    // tells decodeReport to read these four colours as five bands; after a six-band push the size
    // is past withTolerance, so the note never follows a temperature band.
    if (code.value->mode == Mode::FiveBand && colours.size() == withTolerance - 1)
        line += " " + std::string(kFiveWithoutToleranceNote);
    std::string report = line + "\n";
    // The temperature line follows whenever a coefficient was given, whatever the band count.
    if (ppmPerKelvin)
        report += temperatureLine(*ppmPerKelvin);
    return Report::success(report + seriesLine(parsed.value->ohms) + "\n");
}

}  // namespace tq::cli
