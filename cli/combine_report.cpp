// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "cli/combine_report.h"

#include "core/combinations.h"
#include "core/quoted_text.h"
#include "core/standard_series.h"
#include "core/value_notation.h"
#include "files/csv_record.h"
#include "resistor_list/combination_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tq::cli {

namespace {

// How many of each series value a combination may use: all three parts alike.
constexpr int kSeriesPieces = 3;
// At most this many ways are printed, after those outside the tolerance are dropped and the rest
// are sorted.
constexpr int kWaysShown = 5;

// The decimal text of a computed value to 12 significant digits, without exponent: "4970",
// "1498.55072464".
std::string twelveDigits(double ohms)
{
    // Traced for 4970: "%.11e" gives "4.97000000000e+03"; the mantissa digits "497000000000" read
    // as one whole number and the exponent becomes 3 − 11 = −8, so 497000000000 × 10⁻⁸ is 4970.
    // The rounding to 12 digits is done by snprintf; if the digits cannot be read, 0 is used.
    char text[64];
    std::snprintf(text, sizeof text, "%.11e", ohms);
    const std::string mantissaText = std::string(text, std::strchr(text, 'e'));
    const int exponent = std::atoi(std::strchr(text, 'e') + 1);
    std::string digits;
    for (char c : mantissaText) {
        if (c >= '0' && c <= '9')
            digits += c;
    }
    const auto value = parseDecimal(digits);
    return Decimal::of(value ? value->mantissa() : 0, value ? value->exponent() + exponent - 11 : 0).toString();
}

// A percentage for scripts: "-0.0604", "0".
std::string percentNumber(double fraction)
{
    char text[32];
    // Four decimals of the percentage, then trailing zeros and a trailing point are cut, but only
    // when a point is there: 0.05 gives "5.0000" and then "5"; a tiny negative rounds to
    // "-0.0000", which becomes "-0" and is written "0".
    std::snprintf(text, sizeof text, "%.4f", fraction * 100);
    std::string number = text;
    while (number.find('.') != std::string::npos && (number.back() == '0' || number.back() == '.'))
        number.pop_back();
    return number == "-0" ? "0" : number;
}

std::vector<StockedValue> stockedValues(const std::vector<StockDrawer>& drawers)
{
    std::vector<StockedValue> values;
    for (const StockDrawer& drawer : drawers)
        values.push_back({drawer.ohms.toDouble(), drawer.ohms.isZero() ? 0 : drawer.pieces});
    return values;
}

}  // namespace

std::optional<CombineSource> seriesSource(const std::string& name)
{
    // E3 is built from E6 by taking every other value; every lowercase 'e' is made uppercase, so
    // "e24" matches E24, and a name matching no series gives nothing.
    const bool e3 = name == "E3" || name == "e3";
    const std::string wanted = e3 ? "E6" : name;
    for (const StandardSeries& series : standardSeries()) {
        std::string upper = wanted;
        std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) { return c == 'e' ? 'E' : c; });
        if (series.name != upper)
            continue;
        // The tolerance the series is made for (E3 has none of its own).
        const std::optional<Decimal> tolerance = e3 ? std::nullopt
                                                    : std::optional(series.name == "E6"    ? Decimal::of(20)
                                                                    : series.name == "E12" ? Decimal::of(10)
                                                                    : series.name == "E24" ? Decimal::of(5)
                                                                    : series.name == "E48" ? Decimal::of(2)
                                                                    : series.name == "E96" ? Decimal::of(1)
                                                                                           : Decimal::of(5, -1));
        CombineSource source;
        // Seven decades, 10⁻² to 10⁴, of each series value (every second one for E3), three pieces
        // each, then 1 × 10⁷ as the top of the range.
        for (int decade = -2; decade <= 4; ++decade) {
            for (std::size_t i = 0; i < series.values.size(); i += e3 ? 2 : 1)
                source.drawers.push_back({Decimal::of(series.values[i], decade), kSeriesPieces, tolerance});
        }
        source.drawers.push_back({Decimal::of(1, 7), kSeriesPieces, tolerance});
        source.name = (e3 ? std::string("E3") : std::string(series.name)) + " (1 Ω bis 10 MΩ)";
        return source;
    }
    return std::nullopt;
}

Outcome<std::string> combineReport(const std::string& valueText, std::optional<double> tolerance, int mostParts,
                                   const CombineSource& source, bool csv)
{
    using Report = Outcome<std::string>;
    const auto value = readResistance(valueText, ValueDialect::Typed);
    if (!value)
        return Report::failure(value.error);
    const Decimal& target = value.value->ohms;
    if (target.isZero())
        return Report::failure("0 Ω ist eine Drahtbrücke, keine Kombination");
    // The sum is the number of digits before the decimal point: 1 TΩ, 1 × 10¹², gives 1 + 12 = 13
    // and is taken; 10 TΩ gives 14 and is refused.
    if (target.significantDigits() + target.exponent() > 13)
        return Report::failure("--combine nimmt Werte bis 1 TΩ, nicht " + quotedText(valueText));
    // An explicit --tolerance wins, then the tolerance written with the value, turned from percent
    // into a fraction (5 % is 0.05), else 0.01.
    const double within = tolerance                       ? *tolerance
                          : value.value->tolerancePercent ? value.value->tolerancePercent->toDouble() / 100
                                                          : 0.01;
    const double ohms = target.toDouble();
    std::vector<Combination> ways = closestCombinations(stockedValues(source.drawers), ohms, mostParts);
    const auto inside = [within](const Combination& c) { return std::abs(c.deviation) <= within; };
    const auto closest = bestCombination(ways, within);
    const std::string targetLine = ohmsLine(target) + " ±" + percentNumber(within) + " %";
    // Refused when no way was found at all, or when even the best falls outside the tolerance;
    // only the second case names the closest way.
    if (!closest || !inside(*closest)) {
        std::string message = targetLine + " lässt sich aus " + source.name + " mit höchstens " +
                              std::to_string(mostParts) + (mostParts == 1 ? " Teil" : " Teilen") + " nicht bilden";
        if (closest)
            message += "; am nächsten: " + combinationLine(*closest, source.drawers, ohms, false);
        return Report::failure(message);
    }
    // Only ways within the tolerance stay; the stable sort keeps the order closestCombinations
    // gave among ways betterCombination rates alike, then the list is cut to kWaysShown.
    std::erase_if(ways, [&](const Combination& c) { return !inside(c); });
    std::stable_sort(ways.begin(), ways.end(),
                     [within](const Combination& a, const Combination& b) { return betterCombination(a, b, within); });
    if (ways.size() > kWaysShown)
        ways.resize(kWaysShown);

    // CSV starts with its header row; the text starts with one heading line naming the target, the
    // source and the part limit, with "Teil" or "Teile" by count.
    std::string out = csv ? files::csvRecord({"Ohm", "Teile", "Schaltung", "Abweichung", "Schlimmstenfalls von",
                                              "Schlimmstenfalls bis", "Farben"})
                          : targetLine + " aus " + source.name + ", höchstens " + std::to_string(mostParts) +
                                (mostParts == 1 ? " Teil:\n" : " Teile:\n");
    int number = 0;
    for (const Combination& way : ways) {
        std::vector<std::string> colours;
        // Each part the way uses, in the order partsInOrder gives, becomes "value: colours"; CSV
        // joins them with "; ", the text prints one per line.
        for (std::size_t drawer : partsInOrder(way, source.drawers)) {
            const PartToTake part = partToTake(source.drawers[drawer]);
            colours.push_back(part.valueLine + ": " + part.colours);
        }
        if (csv) {
            const WorstCase worst = worstCaseOf(way, source.drawers, ohms);
            std::string joined;
            for (const std::string& line : colours)
                joined += (joined.empty() ? "" : "; ") + line;
            // A CSV row gives the value to 12 digits and the deviation and worst case as plain
            // percentage numbers; CSV rows are not numbered.
            out += files::csvRecord({twelveDigits(way.ohms), std::to_string(partsOf(way.circuit)),
                                     circuitText(way, source.drawers), percentNumber(way.deviation),
                                     percentNumber(worst.low), percentNumber(worst.high), joined});
            continue;
        }
        // Text ways are numbered from 1, with each part indented by three blanks beneath.
        out += std::to_string(++number) + ". " + combinationLine(way, source.drawers, ohms, true) + "\n";
        for (const std::string& line : colours)
            out += "   " + line + "\n";
    }
    return Report::success(out);
}

}  // namespace tq::cli
