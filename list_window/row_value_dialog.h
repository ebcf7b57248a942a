// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "resistor_list/row_corrections.h"

#include <optional>
#include <vector>

class QWidget;

namespace tq::list {

// "Wert eintragen": the user picks a row the list could not read and types its value (any notation
// the decoder's Ctrl+V takes; empty forgets a value typed before). The value is checked before the
// dialog closes. None when cancelled.
std::optional<RowCorrection> askForRowValue(QWidget* parent, const std::vector<UnreadableRow>& rows,
                                            const std::vector<RowCorrection>& typed);

}  // namespace tq::list
