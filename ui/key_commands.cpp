// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "ui/key_commands.h"

#include "core/palette.h"

namespace tq::ui {

namespace {

constexpr int kBackspace = 8;

}  // namespace

KeyCommand commandForCharacter(int code)
{
    switch (code) {
    case 'E':
    case 'e': return {KeyAction::Close};
    case 'N':
    case 'n':
    case kBackspace: return {KeyAction::NewEntry};
    case '?': return {KeyAction::Info};
    case 'S':
    case 's': return {KeyAction::Colour, kSilver};
    case 'G':
    case 'g': return {KeyAction::Colour, kGold};
    default: break;
    }
    // The characters right after "9" count on: ":" is silver and ";" is gold.
    const int index = code - '0';
    if (index >= 0 && index < kPaletteSize)
        return {KeyAction::Colour, index};
    return {};
}

}  // namespace tq::ui
