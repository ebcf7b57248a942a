// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "core/band_code.h"

#include <functional>

class QObject;
class QWidget;

namespace tq {

// What the list window needs of the decoder window: a parent for its message boxes and dialogs,
// a way to show a value's bands (and to bring the decoder to the front), a new empty resistor for a
// value no bands can show (rather than the last one staying as if it were this one), and its info
// window (F1).
struct DecoderHooks {
    QWidget* decoder = nullptr;
    std::function<void(const BandCode&)> show;
    std::function<void(const BandCode&)> showAndRaise;
    std::function<void()> showInfo = [] {};
    std::function<void()> showNothing = [] {};
    // Calls `entered` with the decoder's bands each time the user changes its entry, as long as
    // `watcher` lives.
    std::function<void(QObject* watcher, std::function<void(const BandCode&)> entered)> watchEntries = [](QObject*,
                                                                                                          auto) {};
};

}  // namespace tq
