// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

class QWidget;

namespace tq::list {

// F1 in the list window: what the list window does and its keys (ticks and pieces, finding the part
// in the hand, the sorting sheet), modal over `parent`. Returns whether the user asked for the
// program's own info window.
bool showListHelp(QWidget* parent);

}  // namespace tq::list
