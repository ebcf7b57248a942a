// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace tq::ui {

// A window can be reached while this much of its top edge lies on a screen: enough of the title
// bar to grab it with the mouse.
inline constexpr QSize kReachableTopStrip{50, 20};

// Where a window whose outer frame is `frame` opens, given the available areas of the screens:
// where it is, as long as a strip of its top edge (kReachableTopStrip) lies within one of them,
// also partly off the screens or at negative co-ordinates; otherwise moved wholly onto the nearest
// area (its top-left corner inside where it is larger). Without screens it stays where it is.
QPoint reachablePosition(const QRect& frame, const QList<QRect>& availableAreas);

}  // namespace tq::ui
