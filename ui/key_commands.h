// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

namespace tq::ui {

// What a typed character asks of the main window.
enum class KeyAction { None, Close, NewEntry, Info, Colour };

struct KeyCommand {
    KeyAction action = KeyAction::None;
    int paletteIndex = -1;  // only for Colour: 0-11

    bool operator==(const KeyCommand&) const = default;
};

// Maps the code of a typed character to the window's command: digits (and ":" ";" after them)
// give palette indexes, S/s silver, G/g gold, N/n and Backspace a new entry, "?" the info
// window, E/e closing. Every other code does nothing. Whether a colour fits the next band is
// the engine's business, not this map's.
KeyCommand commandForCharacter(int code);

}  // namespace tq::ui
