// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "core/colour_names.h"

#include "core/palette.h"
#include "core/utf8.h"

#include <array>

namespace tq {

namespace {

// Spellings beside the palette's German name and key.
struct OtherNames {
    int index;
    std::array<std::string_view, 2> names;
};
// One entry per palette index with up to two spellings each; empty slots are skipped when
// matching.
constexpr std::array<OtherNames, 12> kOtherNames{{
    {0, {"black"}},
    {1, {"brown"}},
    {2, {"red"}},
    {3, {}},
    {4, {"yellow"}},
    {5, {"gruen", "green"}},
    {6, {"blue"}},
    {7, {"violet", "purple"}},
    {8, {"grey", "gray"}},
    {9, {"weiss", "white"}},
    {10, {"silver"}},
    {11, {}},
}};

// Lower case for the letters that colour names use, umlauts and ß included.
std::optional<std::string> folded(std::string_view utf8)
{
    auto text = decodeUtf8(utf8);
    // Text that is not valid UTF-8 matches no colour.
    if (!text)
        return std::nullopt;
    for (char32_t& c : *text) {
        // Shifts A-Z and the Latin-1 capitals À-Þ by 0x20 to their lower-case forms, skipping the
        // multiplication sign U+00D7.
        if ((c >= U'A' && c <= U'Z') || (c >= U'\u00C0' && c <= U'\u00DE' && c != U'\u00D7'))
            c += 0x20;
        else if (c == U'\u1E9E')  // capital sharp s
            c = U'\u00DF';
    }
    return encodeUtf8(*text);
}

}  // namespace

std::string_view germanColourName(int index)
{
    std::string_view name = paletteEntry(index).colourName;
    // Removes leading then trailing blanks by adjusting the view, without copying.
    name.remove_prefix(name.find_first_not_of(' '));
    name.remove_suffix(name.size() - name.find_last_not_of(' ') - 1);
    return name;
}

std::optional<int> colourForWord(std::string_view utf8Word)
{
    const auto word = folded(utf8Word);
    if (!word)
        return std::nullopt;
    for (int i = 0; i < kPaletteSize; ++i) {
        // The palette's names and captions are tried before the extra spellings, so a word both
        // could match gets the palette's index; a caption that fails to fold never compares equal.
        if (*word == germanColourName(i) || *word == folded(paletteEntry(i).caption))
            return i;
    }
    for (const OtherNames& other : kOtherNames) {
        for (std::string_view name : other.names) {
            if (!name.empty() && *word == name)
                return other.index;
        }
    }
    return std::nullopt;
}

}  // namespace tq
