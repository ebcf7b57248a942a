// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "resistor_list/entry_in_list.h"

#include <algorithm>
#include <cmath>

namespace tq {

namespace {

// The order of the enumerators counts: None < ValueOnly < Whole, so std::max over a group's two
// codes keeps the better match.
enum class Match { None, ValueOnly, Whole };

// The entry against one of a group's codes: the digits and multiplier decide the value, the
// tolerance band (when both have one) the rest.
Match compared(const BandCode& entered, const Outcome<BandCode>& bands, const ValueGroup& group)
{
    // A group code that could not be encoded, or one of the other band mode, never matches, so a
    // four-band entry is only held against the group's four-band code.
    if (!bands || bands.value->mode != entered.mode)
        return Match::None;
    const auto& listed = bands.value->colours;
    // The value bands are the digit bands plus the multiplier, e.g. three colours on a code with
    // two digit bands; findEntry checks that the entry has that many before comparing.
    const auto valueBands = static_cast<std::size_t>(digitBands(entered.mode)) + 1;
    // The listed code must have the value bands and agree with the entry colour by colour on all
    // of them; anything else is None.
    if (listed.size() < valueBands || !std::equal(listed.begin(), listed.begin() + valueBands, entered.colours.begin()))
        return Match::None;
    // An entry without its tolerance band yet, or a group without a tolerance, counts as a whole
    // match on the value bands alone.
    if (entered.colours.size() == valueBands || !group.tolerancePercent)
        return Match::Whole;
    // With both tolerance bands present the whole colour lists must agree; the same value under
    // another tolerance band is only ValueOnly.
    return listed == entered.colours ? Match::Whole : Match::ValueOnly;
}

// The mode check inside means at most one of the two codes can match, and the better result of the
// two is returned.
Match compared(const BandCode& entered, const ValueGroup& group)
{
    return std::max(compared(entered, group.fourBands, group), compared(entered, group.fiveBands, group));
}

// The group's value line, followed by up to the first references when the group has any: "10 KΩ 1
// %, R2".
std::string named(const ValueGroup& group)
{
    const std::string references = referencesText(group);
    return references.empty() ? group.valueLine : group.valueLine + ", " + references;
}

// Distance is the absolute log of the ratio, so nearness is by factor: for 100 Ω, 120 Ω (|ln 1.2|
// ≈ 0.18) beats 82 Ω (|ln 0.82| ≈ 0.20). Zero values are skipped because the ratio and its log are
// undefined there. On a tie the earlier group stays.
std::optional<std::size_t> nearest(const std::vector<ValueGroup>& groups, const Decimal& ohms)
{
    std::optional<std::size_t> best;
    double bestDistance = 0;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (groups[i].ohms.isZero() || ohms.isZero())
            continue;
        const double distance = std::abs(std::log(groups[i].ohms.toDouble() / ohms.toDouble()));
        if (!best || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

// Tried in this order: a whole match, the first same-value match of another tolerance, the entry
// read from its other end, then the nearest value.
std::optional<EntryInList> findEntry(const std::vector<ValueGroup>& groups, const BandCode& entered)
{
    const auto valueBands = static_cast<std::size_t>(digitBands(entered.mode)) + 1;
    const std::optional<Decimal> ohms = ohmsOf(entered);
    // An incomplete entry, or one whose bands give no resistance, yields nothing rather than a
    // message.
    if (entered.colours.size() < valueBands || !ohms)
        return std::nullopt;
    std::optional<std::size_t> sameValue;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const Match match = compared(entered, groups[i]);
        // The first whole match ends the search with an empty message, even when an earlier group
        // matched the value only.
        if (match == Match::Whole)
            return EntryInList{i, {}};
        // Only the first value-only match is kept, and it is used only if no group matches whole.
        if (match == Match::ValueOnly && !sameValue)
            sameValue = i;
    }
    const std::string notHere = bandsValueLine(entered) + ": nicht in dieser Liste; ";
    if (sameValue)
        return EntryInList{std::nullopt, notHere + "die Liste hat " + named(groups[*sameValue])};
    // The mirror reading counts only as a whole match, so a reversed code that matches in value
    // alone is not offered.
    if (const auto backwards = readBackwards(entered)) {
        for (const ValueGroup& group : groups) {
            if (compared(*backwards, group) == Match::Whole)
                return EntryInList{std::nullopt, notHere + "gelesen von der anderen Seite: " + named(group)};
        }
    }
    // Null only when every group or the entry itself is zero ohms, or when there are no groups.
    if (const auto close = nearest(groups, *ohms))
        return EntryInList{std::nullopt, notHere + "nächster Wert: " + named(groups[*close])};
    // Reached with no groups, or with zero values only, so there is nothing to point to.
    return EntryInList{std::nullopt, bandsValueLine(entered) + ": nicht in dieser Liste"};
}

}  // namespace tq
