// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "resistor_list/row_corrections.h"

#include "core/quoted_text.h"
#include "core/value_notation.h"

#include <algorithm>

namespace tq {

// The cell identifies the row where the reader quoted one; otherwise the reason does, as
// RowCorrection.cell expects.
std::string correctionKey(const UnreadableRow& row) { return row.cell.empty() ? row.reason : row.cell; }

int applyCorrections(PartsList& list, const std::vector<RowCorrection>& corrections)
{
    int applied = 0;
    std::vector<UnreadableRow> still;
    for (UnreadableRow& row : list.unreadable) {
        // A correction applies only to the row with both its line and its key. After the list
        // changes there, the correction finds no row and is ignored.
        const auto correction = std::find_if(corrections.begin(), corrections.end(), [&row](const RowCorrection& c) {
            return c.line == row.line && c.cell == correctionKey(row);
        });
        // A row without a correction gets a failure outcome, so it takes the same path as a
        // correction whose value does not read and stays unreadable.
        const auto value = correction == corrections.end() ? Outcome<ResistanceNotation>::failure({})
                                                           : readResistance(correction->value, ValueDialect::Typed);
        if (!value) {
            still.push_back(std::move(row));
            continue;
        }
        ListedResistor resistor;
        resistor.references = row.references;
        // A row without references still counts as one part.
        resistor.quantity = std::max<int>(1, static_cast<int>(row.references.size()));
        resistor.ohms = value.value->ohms;
        resistor.tolerancePercent = value.value->tolerancePercent;
        resistor.line = row.line;
        resistor.byHand = true;
        list.resistors.push_back(std::move(resistor));
        // The note quotes the typed value and what was unreadable, so the sheet shows which values
        // were set by hand.
        list.notes.push_back("Zeile " + std::to_string(row.line) + ": Wert von Hand eingetragen: " +
                             quotedText(correction->value) + " (unlesbar war: " + shownText(correctionKey(row)) + ")");
        ++applied;
    }
    // The rows left unreadable keep their original order.
    list.unreadable = std::move(still);
    return applied;
}

}  // namespace tq
