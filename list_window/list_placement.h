// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tq::list {

// Where the list window goes beside the decoder: below it, else to its right, above, or left, the
// first place where it fits on the screen without covering the decoder; where none does, the
// place that covers least of it. Always wholly on the screen; expects a size no larger than the
// screen's.
QPoint placeBeside(QSize window, QRect decoderFrame, QRect available);

// Where a second list window goes: down and right of the one before by `step` (its title bar's
// height), so that both titles show; kept on the screen.
QPoint cascadedFrom(QRect previousFrame, int step, QRect available);

// The list window's first size: what the list needs, at most 90 % of the screen.
QSize fittedSize(QSize wanted, QRect available);

}  // namespace tq::list
