#pragma once

#include <QString>

#include <optional>

namespace tq::settings {

// Returns v as single-precision text in the user's locale: its decimal separator, no grouping,
// at most 7 significant digits, no fraction for a whole number, a leading minus when negative.
QString numberToText(double v);

// Reads a number written in the user's locale. Returns nothing unless the text is a finite
// single-precision number.
std::optional<double> textToNumber(const QString& text);

}  // namespace tq::settings
