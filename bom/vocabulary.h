// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// The trade's words asked about the cells, column names and fields of a list: one way to compare
// a name and one way to find words in a text, for every reader.

#include "core/trade_words.h"

#include <QString>
#include <QStringView>

namespace tq::bom {

// A column's or field's name as it is compared: trimmed, lower case, without a trailing colon.
QString normalisedName(QStringView name);

// Where `name` (normalised here) stands among the role's words, best first; -1 where it is none.
int nameRank(TradeRole role, QStringView name);
inline bool isName(TradeRole role, QStringView name) { return nameRank(role, name) >= 0; }

// Whether `text` holds one of the role's words as words, in any case ("NTC10k" holds "ntc";
// "Feldregler" does not hold "ldr").
bool holdsWord(TradeRole role, QStringView text);

// Whether `text` says that its part is something other than a fixed resistor: a word of that
// role, unless it names what the part serves ("Pull-up for NTC input").
bool saysOtherKind(QStringView text);

}  // namespace tq::bom
