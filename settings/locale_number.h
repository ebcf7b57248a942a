// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "settings/settings_keys.h"

#include <QString>

#include <optional>

namespace tq::settings {

// Returns v as single-precision text in the user's locale: its decimal separator, no grouping,
// at most 7 significant digits, no fraction for a whole number, a leading minus when negative.
QString numberToText(double v);

// Reads a number written in the user's locale. Returns nothing unless the text is a finite
// single-precision number.
std::optional<double> textToNumber(const QString& text);

// Returns the number a stored text gives for the key: the key's default when the text is not a
// finite number or lies outside the key's range.
double numberOrDefault(const QString& text, const NumberKey& key);

}  // namespace tq::settings
