// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "resistor_list/value_groups.h"

#include "core/band_decoding.h"
#include "core/colour_names.h"
#include "core/number_text.h"
#include "core/smd_marking.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace tq {

namespace {

// Colour pairs that builders and colour-blind readers mistake for each other, by palette index.
constexpr std::array<std::pair<int, int>, 8> kConfusedColours{{
    {2, 3},   // red / orange
    {3, 4},   // orange / yellow
    {1, 2},   // brown / red
    {1, 3},   // brown / orange
    {6, 7},   // blue / violet
    {8, 9},   // grey / white
    {11, 4},  // gold / yellow
    {10, 8},  // silver / grey
}};

// referencesText shows at most this many references, then " …".
constexpr std::size_t kReferencesShown = 4;

using GroupKey = std::tuple<std::int64_t, int, bool, std::int64_t, int>;

// Groups are keyed on the exact mantissa and exponent of value and tolerance, with a flag for
// whether a tolerance exists, so 4.7 KΩ without a tolerance is a separate group from 4.7 KΩ 5 %.
GroupKey keyOf(const Decimal& ohms, const std::optional<Decimal>& tolerance)
{
    return {ohms.mantissa(), ohms.exponent(), tolerance.has_value(), tolerance ? tolerance->mantissa() : 0,
            tolerance ? tolerance->exponent() : 0};
}

// Only trailing spaces are removed; leading ones and other whitespace stay.
std::string trimmed(std::string text)
{
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

std::string percentText(const Decimal& percent) { return percent.toString() + " %"; }

// The bands of a mode, with the tolerance band where the tolerance has one.
Outcome<BandCode> bandsFor(const Decimal& ohms, const std::optional<Decimal>& tolerance, Mode mode)
{
    // When the tolerance has no band of this mode, the value's bands alone are used. If those fail
    // too, the first failure is returned with its error.
    auto code = encodeBands(ohms, tolerance, mode);
    if (!code && tolerance) {
        auto plain = encodeBands(ohms, std::nullopt, mode);
        if (plain)
            return plain;
    }
    return code;
}

// The value line of a value's text as the window writes it and a tolerance text.
std::string listedValueLine(std::string value, std::string_view toleranceText)
{
    // In a list ".47 Ω" stands beside "47 Ω": a missed dot is a part a hundred times off.
    if (value.starts_with('.'))
        value.insert(0, "0");
    // Both the value and the tolerance text pass through valueLine before the trailing spaces go.
    return trimmed(valueLine(value, toleranceText));
}

// The value text is decoded from the digit and multiplier bands of the code to look for, so the
// line says what those bands read. Without a code it falls back to the group's own value text.
std::string valueLineOf(const ValueGroup& group)
{
    const Outcome<BandCode>& code = group.bandsToLookFor();
    return listedValueLine(code
                               ? decodeBands(BandCode{code.value->mode,
                                                      {code.value->colours.begin(),
                                                       code.value->colours.begin() + digitBands(code.value->mode) + 1}})
                                     .valueText
                               : valueText(group.ohms),
                           group.tolerancePercent ? percentText(*group.tolerancePercent) : "");
}

// One character for the mode, then one letter per palette index from 'a': four bands with colours
// 1, 0, 2 give "4bac". Codes of the two modes never share a key.
std::string codeKey(const BandCode& code)
{
    std::string key(1, code.mode == Mode::FourBand ? '4' : '5');
    for (int colour : code.colours)
        key += static_cast<char>('a' + colour);
    return key;
}

void fillIn(ValueGroup& group, std::optional<Mode> bands)
{
    group.fourBands = bandsFor(group.ohms, group.tolerancePercent, Mode::FourBand);
    group.fiveBands = bandsFor(group.ohms, group.tolerancePercent, Mode::FiveBand);
    // Three or more significant digits, or a tolerance of 1 % or less, call for five bands: 4.7 KΩ
    // 5 % is looked for on four bands, 4.99 KΩ and 10 KΩ 1 % on five.
    const bool precise =
        group.ohms.significantDigits() >= 3 || (group.tolerancePercent && group.tolerancePercent->toDouble() <= 1.0);
    group.lookFor = precise ? Mode::FiveBand : Mode::FourBand;
    // When the preferred mode cannot be encoded and the other can, the other is used.
    if (!group.bandsToLookFor() && (precise ? group.fourBands : group.fiveBands))
        group.lookFor = precise ? Mode::FourBand : Mode::FiveBand;
    // A mode asked for by the caller wins, but only where the value can be encoded in it.
    if (bands && (*bands == Mode::FourBand ? group.fourBands : group.fiveBands))
        group.lookFor = *bands;
    // This must come after lookFor is settled, because the value line is decoded from the chosen
    // code.
    group.valueLine = valueLineOf(group);
    group.series = seriesHolding(group.ohms);
    // The nearest E24 and E96 values are looked up only for a value that is in no series.
    if (group.series.empty()) {
        group.nearestE24 = nearestInSeries(group.ohms, "E24");
        group.nearestE96 = nearestInSeries(group.ohms, "E96");
    }
    if (group.surfaceMount)
        group.smdMarking = smdMarking(group.ohms, group.tolerancePercent);
}

// Each of the two groups gets the warning pointing at the other. The colours are swapped for the
// second, so each reads "its colour instead of the other's".
void warnBoth(std::vector<ValueGroup>& groups, std::size_t a, std::size_t b, ValueWarning warning)
{
    warning.other = b;
    groups[a].warnings.push_back(warning);
    warning.other = a;
    std::swap(warning.colour, warning.otherColour);
    groups[b].warnings.push_back(warning);
}

void findTraps(std::vector<ValueGroup>& groups)
{
    // Codes map to the first group that has them; emplace keeps that first one when two groups
    // share a code.
    std::unordered_map<std::string, std::size_t> byBands;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (const auto& code = groups[i].bandsToLookFor())
            byBands.emplace(codeKey(*code.value), i);
    }
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const auto& code = groups[i].bandsToLookFor();
        if (!code)
            continue;
        if (const auto backwards = readBackwards(*code.value)) {
            const auto twin = byBands.find(codeKey(*backwards));
            // Only partners after i are warned here; warnBoth covers both sides, so each pair is
            // warned once.
            if (twin != byBands.end() && twin->second > i)
                warnBoth(groups, i, twin->second, {ValueWarning::Kind::MirrorTwins, 0});
        }
        // Every band is tried with every colour easily mistaken for it, one band changed at a
        // time.
        for (std::size_t band = 0; band < code.value->colours.size(); ++band) {
            BandCode changed = *code.value;
            const int colour = changed.colours[band];
            for (int other = 0; other < kPaletteSize; ++other) {
                if (!easilyConfused(colour, other))
                    continue;
                changed.colours[band] = other;
                const auto near = byBands.find(codeKey(changed));
                // A hit records which band (from 0) and both colours; as at 873, only later groups
                // are warned, so each pair is warned once.
                if (near != byBands.end() && near->second > i)
                    warnBoth(groups, i, near->second,
                             {ValueWarning::Kind::Confusable, 0, static_cast<int>(band), colour, other});
            }
        }
    }
}

std::string deviationText(double percent)
{
    // Rounded to one decimal: −0.06 becomes "−0.1 %". Small negatives round to −0.0, which is not
    // below zero, so −0.04 gives "+0 %".
    const double rounded = std::round(percent * 10.0) / 10.0;
    std::string text = numberText(std::abs(rounded));
    // A leading zero is added where the number text starts with a dot: "0.4".
    if (text.starts_with("."))
        text.insert(0, "0");
    return (rounded < 0 ? "\u2212" : "+") + text + " %";
}

// Empty when no nearest value was found, so seriesHint then shows the series name without a value.
std::string nearestText(std::string_view series, const std::optional<NearestStandard>& nearest)
{
    if (!nearest)
        return {};
    return std::string(series) + " " + trimmed(valueText(nearest->value)) + " (" +
           deviationText(nearest->deviationPercent) + ")";
}

}  // namespace

// The pairs hold in both directions, so the order of the two arguments does not matter.
bool easilyConfused(int colour, int otherColour)
{
    return std::any_of(kConfusedColours.begin(), kConfusedColours.end(), [&](const std::pair<int, int>& pair) {
        return (pair.first == colour && pair.second == otherColour) ||
               (pair.second == colour && pair.first == otherColour);
    });
}

std::vector<ValueGroup> groupResistors(const std::vector<ListedResistor>& resistors, std::optional<Mode> bands)
{
    // A reference under two values (two boards in one list, or a slip) is listed under neither:
    // each row counts it and says where the other one stands.
    std::map<std::string, GroupKey> firstKeyOf;
    std::set<std::string> underTwoValues;
    for (const ListedResistor& resistor : resistors) {
        const GroupKey key = keyOf(resistor.ohms, resistor.tolerancePercent);
        for (const std::string& reference : resistor.references) {
            const auto [at, added] = firstKeyOf.emplace(reference, key);
            // The same reference again under the same key is no conflict; only a different key
            // marks it.
            if (!added && !(at->second == key))
                underTwoValues.insert(reference);
        }
    }

    std::vector<ValueGroup> groups;
    std::map<GroupKey, std::size_t> indexOf;
    // Pairs of reference and group: a reference repeated under the same value, as in a collated
    // second table, is counted once.
    std::set<std::pair<std::string, std::size_t>> seen;
    // For each reference under two values, the groups and lines where it appears; the group
    // indices are those before sorting.
    std::map<std::string, std::vector<std::pair<std::size_t, int>>> placesOfTwice;  // reference: group, line
    for (const ListedResistor& resistor : resistors) {
        const auto [at, added] = indexOf.emplace(keyOf(resistor.ohms, resistor.tolerancePercent), groups.size());
        std::vector<std::string> fresh;
        int freshTwice = 0;
        for (const std::string& reference : resistor.references) {
            if (!seen.insert({reference, at->second}).second)
                continue;
            // A reference under two values is counted in each of its groups but not listed there,
            // and each place is recorded for the warning.
            if (underTwoValues.contains(reference)) {
                ++freshTwice;
                placesOfTwice[reference].push_back({at->second, resistor.line});
            } else {
                fresh.push_back(reference);
            }
        }
        // A row whose references were all seen already adds nothing. A group just opened for it is
        // taken back out of indexOf, or its index would point past the end of groups.
        if (!resistor.references.empty() && fresh.empty() && freshTwice == 0) {
            if (added)
                indexOf.erase(at);
            continue;  // the same parts again, as in a second, collated table
        }
        if (added) {
            ValueGroup group;
            group.ohms = resistor.ohms;
            group.tolerancePercent = resistor.tolerancePercent;
            groups.push_back(std::move(group));
        }
        ValueGroup& group = groups[at->second];
        // A row without references adds its quantity. Otherwise it adds its new references, those
        // under two values, and the parts its quantity counts beyond them: R1, R2 with one more
        // gives 3.
        group.count += resistor.references.empty()
                           ? resistor.quantity
                           : static_cast<int>(fresh.size()) + freshTwice + resistor.withoutReference;
        group.references.insert(group.references.end(), fresh.begin(), fresh.end());
        // Rows come in the file's order: a line already noted is the last one (a search through
        // all of them would make a list of one value quadratic).
        if (group.lines.empty() || group.lines.back() != resistor.line)
            group.lines.push_back(resistor.line);
        // A group counts as surface mount if any of its rows is; each package appears once, in
        // first-seen order.
        group.surfaceMount = group.surfaceMount || resistor.surfaceMount;
        if (!resistor.package.empty() &&
            std::find(group.packages.begin(), group.packages.end(), resistor.package) == group.packages.end())
            group.packages.push_back(resistor.package);
        group.byHand = group.byHand || resistor.byHand;
        // The lines of rows with parts beyond their references are kept for the ReferencesMissing
        // text.
        if (resistor.withoutReference > 0) {
            group.withoutReference += resistor.withoutReference;
            group.withoutReferenceLines.push_back(resistor.line);
        }
    }
    std::vector<std::size_t> order(groups.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    // Sorted by value. At equal value, groups with a tolerance come before those without, and
    // lower tolerances first: 4.7 KΩ 1 %, 4.7 KΩ 5 %, 4.7 KΩ. The stable sort keeps file order
    // among ties.
    std::stable_sort(order.begin(), order.end(), [&groups](std::size_t ia, std::size_t ib) {
        const ValueGroup& a = groups[ia];
        const ValueGroup& b = groups[ib];
        const double va = a.ohms.toDouble(), vb = b.ohms.toDouble();
        if (va != vb)
            return va < vb;
        if (a.tolerancePercent.has_value() != b.tolerancePercent.has_value())
            return a.tolerancePercent.has_value();
        return a.tolerancePercent && a.tolerancePercent->toDouble() < b.tolerancePercent->toDouble();
    });
    std::vector<ValueGroup> sorted;
    sorted.reserve(groups.size());
    // Maps each index before sorting to its place afterwards, for the warnings built from
    // placesOfTwice.
    std::vector<std::size_t> sortedIndexOf(groups.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        sortedIndexOf[order[i]] = i;
        sorted.push_back(std::move(groups[order[i]]));
    }
    groups = std::move(sorted);
    // Codes are filled in before findTraps, which compares them; every warning index from here on
    // refers to sorted positions.
    for (ValueGroup& group : groups)
        fillIn(group, bands);
    findTraps(groups);
    // Every place of such a reference gets a warning for each place it has in another group, with
    // that place's line.
    for (const auto& [reference, places] : placesOfTwice) {
        for (const auto& [group, line] : places) {
            for (const auto& [otherGroup, otherLine] : places) {
                if (otherGroup != group)
                    groups[sortedIndexOf[group]].warnings.push_back(
                        {ValueWarning::Kind::ReferenceTwice, sortedIndexOf[otherGroup], 0, 0, 0, reference, otherLine});
            }
        }
    }
    // The warning points at its own group; warningText takes the count and lines from the group
    // itself.
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (groups[i].withoutReference > 0)
            groups[i].warnings.push_back({ValueWarning::Kind::ReferencesMissing, i});
    }
    return groups;
}

std::string colourNames(const BandCode& code)
{
    std::string names;
    for (int colour : code.colours)
        names += (names.empty() ? "" : " ") + std::string(germanColourName(colour));
    return names;
}

// The colour names, or a dash and the reason the code could not be made.
std::string bandsOrReason(const Outcome<BandCode>& code) { return code ? colourNames(*code.value) : "– " + code.error; }

long long resistorCount(const std::vector<ValueGroup>& groups)
{
    long long count = 0;
    for (const ValueGroup& group : groups)
        count += group.count;
    return count;
}

std::string coloursToLookFor(const ValueGroup& group) { return bandsToLookFor(group, group.bandsToLookFor()); }

std::string bandsToLookFor(const ValueGroup& group, const Outcome<BandCode>& code)
{
    if (!code)
        return bandsOrReason(code);
    // A wire bridge carries one black band and no tolerance band.
    if (group.ohms.isZero())
        return "schwarz (ein Ring)";
    // A code of digit bands, multiplier and tolerance band is complete. A shorter one, for a value
    // whose tolerance has no colour, tells the reader to look for a tolerance band besides.
    const bool withToleranceBand =
        code.value->colours.size() == static_cast<std::size_t>(digitBands(code.value->mode)) + 2;
    return colourNames(*code.value) + (withToleranceBand ? "" : " + Toleranzring");
}

std::string seriesHint(const ValueGroup& group)
{
    if (group.ohms.isZero())
        return "0-Ω-Brücke";
    if (!group.series.empty()) {
        std::string names;
        for (std::string_view name : group.series)
            names += (names.empty() ? "" : ", ") + std::string(name);
        return "Normwert in " + names;
    }
    // For a value off every series, the nearest E24 and E96 values with their deviation: "kein
    // Normwert; E24 4.7 KΩ (+1.1 %), E96 …".
    return "kein Normwert; " + nearestText("E24", group.nearestE24) + ", " + nearestText("E96", group.nearestE96);
}

std::string bandsValueLine(const BandCode& code)
{
    const DecodedBands decoded = decodeBands(code);
    // The tolerance text is shown only when the entered code includes its tolerance band.
    const bool withTolerance = code.colours.size() > static_cast<std::size_t>(digitBands(code.mode)) + 1;
    return listedValueLine(decoded.valueText, withTolerance ? decoded.toleranceText : "");
}

std::string referencesText(const ValueGroup& group)
{
    std::string text;
    for (std::size_t i = 0; i < group.references.size() && i < kReferencesShown; ++i)
        text += (i ? ", " : "") + group.references[i];
    if (group.references.size() > kReferencesShown)
        text += " …";
    return text;
}

std::string placesText(const ValueGroup& group)
{
    const std::string text = referencesText(group);
    std::string lines;
    for (int line : group.lines)
        lines += (lines.empty() ? "" : ", ") + std::to_string(line);
    // "Zeile" for one line, "Zeilen" for several, after the references when there are any.
    const std::string where = (group.lines.size() == 1 ? "Zeile " : "Zeilen ") + lines;
    return text.empty() ? where : text + "; " + where;
}

std::string shortWarningText(const std::vector<ValueGroup>& groups, const ValueGroup& group,
                             const ValueWarning& warning)
{
    // Only the band warnings have a short form; the other kinds use the full text.
    if (warning.kind != ValueWarning::Kind::MirrorTwins && warning.kind != ValueWarning::Kind::Confusable)
        return warningText(groups, group, warning);
    const ValueGroup& other = groups[warning.other];
    const std::string references = referencesText(other);
    // The short form names the other group's references without its lines, and leaves off the
    // brackets when it has none.
    const std::string them = other.valueLine + (references.empty() ? "" : " (" + references + ")");
    if (warning.kind == ValueWarning::Kind::MirrorTwins)
        return "Spiegelzwilling: von der anderen Seite " + them;
    // Bands are counted from 0 internally and shown from 1, so "Ring 1" is the first band.
    return "Leicht zu verwechseln mit " + them + ": Ring " + std::to_string(warning.band + 1) + " " +
           std::string(germanColourName(warning.colour)) + " statt " +
           std::string(germanColourName(warning.otherColour));
}

std::string warningText(const std::vector<ValueGroup>& groups, const ValueGroup& group, const ValueWarning& warning)
{
    if (warning.kind == ValueWarning::Kind::ReferenceTwice)
        return warning.reference + " steht auch bei " + groups[warning.other].valueLine + " (Zeile " +
               std::to_string(warning.line) + "): welcher Wert gilt?";
    if (warning.kind == ValueWarning::Kind::ReferencesMissing) {
        std::string lines;
        for (int line : group.withoutReferenceLines)
            lines += (lines.empty() ? "" : ", ") + std::to_string(line);
        return "Referenzen fehlen: die Anzahl nennt " + std::to_string(group.withoutReference) +
               (group.withoutReference == 1 ? " Teil" : " Teile") + " mehr (" +
               (group.withoutReferenceLines.size() == 1 ? "Zeile " : "Zeilen ") + lines + ")";
    }
    // The full form names the other group with its references and lines.
    const ValueGroup& other = groups[warning.other];
    const std::string them = other.valueLine + " (" + placesText(other) + ")";
    if (warning.kind == ValueWarning::Kind::MirrorTwins)
        return "Spiegelzwilling: von der anderen Seite gelesen " + them;
    return "Leicht zu verwechseln mit " + them + ": Ring " + std::to_string(warning.band + 1) + " " +
           std::string(germanColourName(warning.colour)) + " statt " +
           std::string(germanColourName(warning.otherColour));
}

}  // namespace tq
