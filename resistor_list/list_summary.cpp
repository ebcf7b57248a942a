// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "list_summary.h"

namespace tq {

ListSummary summarise(const PartsList& list, const std::vector<ValueGroup>& groups)
{
    ListSummary summary;
    summary.resistors = resistorCount(groups);
    summary.values = groups.size();
    summary.leftOutAsDnp = list.leftOutAsDnp;
    for (const UnreadableRow& row : list.unreadable)
        summary.unreadableLines.push_back(row.line);
    return summary;
}

std::string countsText(const ListSummary& summary)
{
    std::string text = std::to_string(summary.resistors) +
                       (summary.resistors == 1 ? " Widerstand in " : " Widerstände in ") +
                       std::to_string(summary.values) + (summary.values == 1 ? " Wert" : " Werten");
    if (summary.leftOutAsDnp > 0)
        text += "; " + std::to_string(summary.leftOutAsDnp) + " als DNP ausgelassen";
    return text;
}

std::string summaryText(const ListSummary& summary)
{
    std::string text = countsText(summary);
    if (summary.unreadableLines.empty())
        return text;
    text += summary.unreadableLines.size() == 1 ? "; unlesbar: Zeile " : "; unlesbar: Zeilen ";
    for (std::size_t i = 0; i < summary.unreadableLines.size(); ++i)
        text += (i ? ", " : "") + std::to_string(summary.unreadableLines[i]);
    return text;
}

}  // namespace tq
