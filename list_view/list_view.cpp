// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "list_view/list_view.h"

#include "list_view/natural_order.h"

namespace tq::view {

// Builds the shown form of a parts list, and the sorting sheet from it. viewOf groups the
// resistors by value with references in natural order, then derives the summary and its one-line
// text from those groups. It also turns each unreadable row and left-out part into text. sheetOf
// copies the groups and texts already made in a view, so a sheet shows what the view shows, and
// adds one supply line per GroupSupply given.
ListView viewOf(const PartsList& list, std::optional<Mode> bands)
{
    ListView view;
    view.groups = groupsInNaturalOrder(list.resistors, bands);
    // Takes the groups made just above, so the grouping must come first.
    view.summary = summarise(list, view.groups);
    view.summaryText = summaryText(view.summary);
    for (const UnreadableRow& row : list.unreadable)
        view.unreadable.push_back(unreadableRowText(row));
    view.leftOut = leftOutTexts(list);
    return view;
}

SortingSheet sheetOf(const ListView& view, const std::string& listName, const std::string& date,
                     const std::vector<GroupSupply>& supplies)
{
    SortingSheet sheet;
    sheet.listName = listName;
    sheet.date = date;
    sheet.groups = view.groups;
    sheet.summary = view.summaryText;
    sheet.unreadable = view.unreadable;
    sheet.leftOut = view.leftOut;
    // With no supplies, as by default, the sheet has no supply lines.
    for (const GroupSupply& supply : supplies)
        sheet.supply.push_back({supply.text, supplyDetails(supply)});
    return sheet;
}

}  // namespace tq::view
