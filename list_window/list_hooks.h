// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include "band_code.h"

#include <functional>

class QString;
class QWidget;

namespace tq::list {

// What the list window needs of the decoder window: a parent for its message boxes and dialogs,
// and a way to show a value's bands (and to bring the decoder to the front).
struct DecoderHooks {
    QWidget* decoder = nullptr;
    std::function<void(const BandCode&)> show;
    std::function<void(const BandCode&)> showAndRaise;
};

// The list module, loaded the first time a parts list is wanted, so that the decoder starts
// without it: opens `path`, or asks for a file when there is none.
inline constexpr char kListModule[] = "tarvo-quarnel-list.so";
inline constexpr char kListEntry[] = "tq_open_parts_list";
using ListEntry = void (*)(const DecoderHooks& hooks, const QString* path);

}  // namespace tq::list
