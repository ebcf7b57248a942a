// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tq {

// The German name of a palette colour, as on its tooltip but without the blanks: "gelb", "grün".
std::string_view germanColourName(int index);

// The palette index a word names, in any case: the German name (also "gruen", "weiss"), the
// English name ("grey" or "gray", "violet" or "purple") or the key ("0"-"9", "s", "g").
std::optional<int> colourForWord(std::string_view utf8Word);

}  // namespace tq
