// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "core/band_code.h"
#include "core/decimal.h"
#include "core/outcome.h"
#include "core/standard_series.h"
#include "resistor_list/listed_resistor.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tq {

// A trap between two values of the list.
struct ValueWarning {
    enum class Kind { MirrorTwins, Confusable, ReferencesMissing, ReferenceTwice };
    Kind kind;
    std::size_t other;  // index of the other group; ReferencesMissing: the group itself
    int band = 0;       // Confusable: the band (from 0) that differs
    int colour = 0;     // Confusable: this group's colour there
    int otherColour = 0;
    std::string reference{};  // ReferenceTwice: the reference, listed under neither value
    int line = 0;             // ReferenceTwice: the other row's line

    bool operator==(const ValueWarning&) const = default;
};

// All resistors of one exact value and tolerance.
struct ValueGroup {
    Decimal ohms;
    std::optional<Decimal> tolerancePercent;
    std::vector<std::string> references;
    int count = 0;
    std::vector<int> lines;
    bool surfaceMount = false;
    std::vector<std::string> packages;  // the packages its rows name ("0805", "SMD", "0207"), each once
    bool byHand = false;                // a value typed by the user for a row that could not be read
    int withoutReference = 0;           // counted from a quantity that no reference names
    std::vector<int> withoutReferenceLines;

    std::string valueLine;        // "4.7 KΩ 5 %" ("4.7 KΩ" without tolerance, "0.47 Ω" below one ohm)
    Outcome<BandCode> fourBands;  // with the tolerance band where the tolerance has one
    Outcome<BandCode> fiveBands;
    Mode lookFor = Mode::FourBand;  // five bands for three significant digits or 1 % and finer
    std::vector<std::string_view> series;
    std::optional<NearestStandard> nearestE24;  // for a value in no series
    std::optional<NearestStandard> nearestE96;
    std::optional<std::string> smdMarking;  // for surface-mount parts
    std::vector<ValueWarning> warnings;

    // The bands to look for, when the value has them.
    const Outcome<BandCode>& bandsToLookFor() const { return lookFor == Mode::FourBand ? fourBands : fiveBands; }
};

// Groups the resistors by exact value and tolerance, ascending (a part without tolerance after
// those with one), counts each part once (a reference listed twice counts once) and finds the
// traps: mirror twins, whose bands read from the other end are each other's, and values whose
// bands differ in one band only, between colours that are easily mistaken for each other. Linear
// in the number of values.
// With `bands`, every value that can be shown so is looked for on that many bands (a bag of metal-
// film or carbon-film parts) instead of by its digits and tolerance.
std::vector<ValueGroup> groupResistors(const std::vector<ListedResistor>& resistors,
                                       std::optional<Mode> bands = std::nullopt);

// "brown black black red brown" as German names, blank-separated.
std::string colourNames(const BandCode& code);

// The colours' names, or "– " and why the value has no such bands.
std::string bandsOrReason(const Outcome<BandCode>& code);

// Every resistor of the groups, each part once.
long long resistorCount(const std::vector<ValueGroup>& groups);

// The colours to look for, as names: "gelb violett rot gold", "... + Toleranzring" where the
// tolerance is not known, or why the value has no bands.
std::string coloursToLookFor(const ValueGroup& group);
// The same for one of the group's codes (its four or its five bands).
std::string bandsToLookFor(const ValueGroup& group, const Outcome<BandCode>& code);

// "5 K: kein Normwert; E24 5.1 K (+2 %), E96 4.99 K (−0.2 %)" without the value: the part after
// the colon, or the series line's names ("E6, E12, E24").
std::string seriesHint(const ValueGroup& group);

// The German text of a warning on `group`, naming the other value and where it stands.
std::string warningText(const std::vector<ValueGroup>& groups, const ValueGroup& group, const ValueWarning& warning);

// The value line of bands as entered (digits and multiplier, perhaps a tolerance band), written as
// a list's values are: "4.7 KΩ 5 %", "0.47 Ω" ("4.7 KΩ" while the tolerance band is to come).
std::string bandsValueLine(const BandCode& code);

// The group's references, cut after a few: "R1, R2, R3 …"; empty when the list names none.
std::string referencesText(const ValueGroup& group);

// The same, short, for a table cell: the traps name the other value and its references, not its
// lines.
std::string shortWarningText(const std::vector<ValueGroup>& groups, const ValueGroup& group,
                             const ValueWarning& warning);

// Where a group stands in the list: "R1, R2; Zeilen 4, 9", references cut after a few.
std::string placesText(const ValueGroup& group);

// Whether two colours are commonly mistaken for each other (red/orange, blue/violet, ...).
bool easilyConfused(int colour, int otherColour);

}  // namespace tq
