// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tq::list {

// The list window's frame beside the decoder: on the side of it (below, right, above, left) that
// holds most of the `wanted` size, made smaller to fit there but never below `minimum`, so that
// the decoder stays in view and every button on the screen. Where no side holds the minimum (a
// small screen, a decoder in its middle), the place that covers least of the decoder. Always
// wholly on the screen.
QRect placeBeside(QSize wanted, QSize minimum, QRect decoderFrame, QRect available);

// Where a second list window goes: down and right of the one before by `step` (its title bar's
// height), so that both titles show; kept on the screen.
QPoint cascadedFrom(QRect previousFrame, int step, QRect available);

// The list window's first size: what the list needs, at most 90 % of the screen.
QSize fittedSize(QSize wanted, QRect available);

}  // namespace tq::list
