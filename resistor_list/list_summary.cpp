// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "resistor_list/list_summary.h"

#include <algorithm>

namespace tq {

ListSummary summarise(const PartsList& list, const std::vector<ValueGroup>& groups)
{
    ListSummary summary;
    // Counted from the groups, so a reference that appears again under the same value is not
    // counted twice.
    summary.resistors = resistorCount(groups);
    summary.values = groups.size();
    summary.leftOutAsDnp = list.leftOutAsDnp;
    summary.otherParts = list.leftOutAsOther;
    for (const UnreadableRow& row : list.unreadable)
        summary.unreadableLines.push_back(row.line);
    // Set only when there are resistors and no group has a single reference; an empty list gets no
    // such remark.
    summary.namesNoReferences =
        summary.resistors > 0 &&
        std::all_of(groups.begin(), groups.end(), [](const ValueGroup& g) { return g.references.empty(); });
    return summary;
}

std::string countsText(const ListSummary& summary)
{
    // Singular and plural are chosen separately: "1 Widerstand in 3 Werten".
    std::string text = std::to_string(summary.resistors) +
                       (summary.resistors == 1 ? " Widerstand in " : " Widerstände in ") +
                       std::to_string(summary.values) + (summary.values == 1 ? " Wert" : " Werten");
    // Each further clause is added only when its count is above zero.
    if (summary.leftOutAsDnp > 0)
        text += "; " + std::to_string(summary.leftOutAsDnp) + " als DNP ausgelassen";
    if (summary.otherParts > 0)
        text += "; " + std::to_string(summary.otherParts) +
                (summary.otherParts == 1 ? " anderes Bauteil" : " andere Bauteile");
    if (summary.namesNoReferences)
        text += "; die Liste nennt keine Referenzen";
    return text;
}

std::string summaryText(const ListSummary& summary)
{
    std::string text = countsText(summary);
    if (summary.unreadableLines.empty())
        return text;
    // "Zeile" for one line, "Zeilen" for several, then the line numbers in the order the summary
    // holds them.
    text += summary.unreadableLines.size() == 1 ? "; unlesbar: Zeile " : "; unlesbar: Zeilen ";
    for (std::size_t i = 0; i < summary.unreadableLines.size(); ++i)
        text += (i ? ", " : "") + std::to_string(summary.unreadableLines[i]);
    return text;
}

std::string unreadableRowText(const UnreadableRow& row)
{
    // Built as line, references in brackets, column, whole cell in brackets, and the reason after
    // a colon.
    std::string text = "Zeile " + std::to_string(row.line);
    if (!row.references.empty()) {
        text += " (";
        // Enough to find the part on the board; a range of hundreds would bury the reason.
        constexpr std::size_t kShown = 6;
        for (std::size_t i = 0; i < row.references.size() && i < kShown; ++i)
            text += (i ? ", " : "") + row.references[i];
        // Seven or more references show the first six and an ellipsis.
        text += row.references.size() > kShown ? ", …)" : ")";
    }
    if (!row.column.empty())
        text += ", " + row.column;
    // The cell is added only where the reader kept it, which is when the reason quotes less of it.
    if (!row.cell.empty())
        text += " (" + row.cell + ")";
    return text + ": " + row.reason;
}

std::vector<std::string> leftOutTexts(const PartsList& list)
{
    // A line each, short enough for a sheet: the first references stand for the rest.
    static constexpr std::size_t kShown = 40;
    // Each kind gets "what (count)", then up to kShown references after a colon.
    const auto line = [](const char* what, int count, const std::vector<std::string>& references) {
        std::string text = std::string(what) + " (" + std::to_string(count) + ")";
        for (std::size_t i = 0; i < references.size() && i < kShown; ++i)
            text += (i ? ", " : ": ") + references[i];
        // The count can exceed the stored references, so the remainder comes from the count: 1200
        // left out with 1000 references stored shows 40 and "… und 1160 weitere".
        const long long unnamed = count - static_cast<long long>(std::min(references.size(), kShown));
        // Without any references the line is just "what (count)"; a count no larger than the
        // references shown adds no suffix.
        if (!references.empty() && unnamed > 0)
            text += " … und " + std::to_string(unnamed) + " weitere";
        return text;
    };
    std::vector<std::string> lines;
    // A kind with nothing left out gets no line, so the result holds zero, one or two lines.
    if (list.leftOutAsDnp > 0)
        lines.push_back(line("Als DNP ausgelassen", list.leftOutAsDnp, list.dnpReferences));
    if (list.leftOutAsOther > 0)
        lines.push_back(line("Keine Festwiderstände", list.leftOutAsOther, list.otherReferences));
    return lines;
}

}  // namespace tq
