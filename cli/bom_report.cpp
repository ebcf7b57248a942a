// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "cli/bom_report.h"

#include "files/csv_record.h"

#include "core/palette.h"
#include "core/utf8.h"
#include "resistor_list/list_summary.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace tq::cli {

namespace {

// Counts each decoded code point as one column, except that everything from an ESC up to and
// including the next 'm' counts nothing; so "\x1b[0m" adds 0 and "4,7 kΩ" counts 6, not its 7
// UTF-8 bytes.
std::size_t displayWidth(const std::string& utf8)
{
    std::size_t width = 0;
    bool escape = false;
    for (char32_t c : decodeUtf8Lenient(utf8, utf8.size())) {
        // Terminal colour sequences take no room.
        if (c == U'\x1b')
            escape = true;
        else if (escape && c == U'm')
            escape = false;
        else if (!escape)
            ++width;
    }
    return width;
}

std::string padded(const std::string& text, std::size_t width, bool right = false)
{
    const std::size_t shown = displayWidth(text);
    // A text already as wide as the column, or wider, gets no blanks and is never cut.
    const std::string blanks(width > shown ? width - shown : 0, ' ');
    return right ? blanks + text : text + blanks;
}

std::string block(int colour)
{
    const Rgb rgb = paletteEntry(colour).background;
    std::array<char, 40> text{};
    // The packed colour is split as 0xRRGGBB into three numbers from 0 to 255 for a 24-bit
    // background sequence around two blanks, followed by a reset; the longest result, 25
    // characters, fits the 40-byte buffer.
    std::snprintf(text.data(), text.size(), "\x1b[48;2;%u;%u;%um  \x1b[0m", (rgb >> 16) & 0xFFu, (rgb >> 8) & 0xFFu,
                  rgb & 0xFFu);
    return text.data();
}

std::string joined(const std::vector<std::string>& parts, const char* separator)
{
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : separator) + part;
    return text;
}

// The series (or the nearest standard values), the SMD marking where asked, and the warnings.
std::vector<std::string> hintsOf(const std::vector<ValueGroup>& groups, const ValueGroup& group, bool withSmd)
{
    // The series hint is always first; bomCsv drops exactly this first entry when the series have
    // a column of their own.
    std::vector<std::string> hints{seriesHint(group)};
    if (withSmd && group.smdMarking)
        hints.push_back("SMD " + *group.smdMarking);
    for (const ValueWarning& warning : group.warnings)
        hints.push_back(warningText(groups, group, warning));
    return hints;
}

}  // namespace

std::string bomTable(const view::ListView& shown, bool colour, const std::vector<GroupSupply>* supplies)
{
    const std::vector<ValueGroup>& groups = shown.groups;
    std::vector<std::vector<std::string>> rows{{"Wert", "Anzahl", "Farben", "Referenzen", "Hinweise"}};
    if (supplies)
        rows.front().insert(rows.front().begin() + 2, "Vorrat");
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const ValueGroup& group = groups[g];
        std::string colours = coloursToLookFor(group);
        // The colour names are kept; the coloured blocks only go in front of them, and only for
        // groups that have bands to look for.
        if (colour && group.bandsToLookFor()) {
            std::string blocks;
            for (int band : group.bandsToLookFor().value->colours)
                blocks += block(band);
            colours = blocks + " " + colours;
        }
        rows.push_back({group.valueLine, std::to_string(group.count), colours, joined(group.references, ", "),
                        joined(hintsOf(groups, group, true), "; ")});
        if (supplies)
            rows.back().insert(rows.back().begin() + 2, (*supplies)[g].text);
    }
    // Every column padded but the last (the hints), the count set right.
    std::vector<std::size_t> widths(rows.front().size() - 1);
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < widths.size(); ++c)
            widths[c] = std::max(widths[c], displayWidth(row[c]));
    }
    std::string table;
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < widths.size(); ++c)
            line += padded(row[c], widths[c], c == 1) + "  ";
        line += row.back();
        // Trailing blanks go, as when the hints are empty and the line would end in padding and
        // separator.
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        table += line + "\n";
    }
    return table + shown.summaryText + "\n";
}

std::string bomCsv(const std::vector<ValueGroup>& groups, const std::vector<GroupSupply>* supplies)
{
    std::vector<std::string> header{"Referenzen", "Anzahl", "Ohm", "Toleranz",   "Wert",    "4 Ringe",
                                    "5 Ringe",    "Ringe",  "SMD", "Normreihen", "Hinweise"};
    if (supplies)
        header.insert(header.end(), {"Vorrat", "Aus dem Vorrat", "Kaufen", "Teile aus dem Vorrat"});
    std::string csv = files::csvRecord(header);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const ValueGroup& group = groups[g];
        std::vector<std::string> series;
        for (std::string_view name : group.series)
            series.emplace_back(name);
        // The series and the marking have columns of their own.
        std::vector<std::string> hints = hintsOf(groups, group, false);
        // When the group has series, the first hint names them and the Normreihen column already
        // holds them; otherwise that first hint stays among the hints.
        if (!group.series.empty())
            hints.erase(hints.begin());
        std::vector<std::string> cells{joined(group.references, ","),
                                       std::to_string(group.count),
                                       group.ohms.toString(),
                                       group.tolerancePercent ? group.tolerancePercent->toString() : "",
                                       group.valueLine,
                                       bandsOrReason(group.fourBands),
                                       bandsOrReason(group.fiveBands),
                                       group.lookFor == Mode::FourBand ? "4" : "5",
                                       group.smdMarking.value_or(""),
                                       joined(series, ", "),
                                       joined(hints, "; ")};
        if (supplies) {
            const GroupSupply& supply = (*supplies)[g];
            // Aus dem Vorrat is the count less what must be bought: 10 needed and 3 to buy gives
            // 7.
            cells.insert(cells.end(), {supply.text, std::to_string(group.count - supply.toBuy),
                                       std::to_string(supply.toBuy), joined(wayLines(supply), "; ")});
        }
        csv += files::csvRecord(cells);
    }
    return csv;
}

}  // namespace tq::cli
