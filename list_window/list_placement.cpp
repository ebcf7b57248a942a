// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "list_window/list_placement.h"

#include <algorithm>
#include <array>

namespace tq::list {

namespace {

constexpr int kGap = 8;

// The rectangle moved the least so that it lies wholly inside `available`.
QRect keptInside(QRect rect, QRect available)
{
    rect.moveLeft(
        std::clamp(rect.left(), available.left(), std::max(available.left(), available.right() - rect.width() + 1)));
    rect.moveTop(
        std::clamp(rect.top(), available.top(), std::max(available.top(), available.bottom() - rect.height() + 1)));
    return rect;
}

long long coveredArea(QRect a, QRect b)
{
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : static_cast<long long>(both.width()) * both.height();
}

}  // namespace

QPoint placeBeside(QSize window, QRect decoderFrame, QRect available)
{
    const std::array<QRect, 4> candidates{
        QRect(QPoint(decoderFrame.left(), decoderFrame.bottom() + 1 + kGap), window),             // below
        QRect(QPoint(decoderFrame.right() + 1 + kGap, decoderFrame.top()), window),               // right
        QRect(QPoint(decoderFrame.left(), decoderFrame.top() - kGap - window.height()), window),  // above
        QRect(QPoint(decoderFrame.left() - kGap - window.width(), decoderFrame.top()), window),   // left
    };
    QRect best;
    long long bestCovered = -1;
    for (const QRect& candidate : candidates) {
        // Slid along the decoder's edge to stay on the screen, it may still keep clear of it.
        const QRect inside = keptInside(candidate, available);
        const long long covered = coveredArea(inside, decoderFrame);
        if (covered == 0)
            return inside.topLeft();
        if (bestCovered < 0 || covered < bestCovered) {
            best = inside;
            bestCovered = covered;
        }
    }
    return best.topLeft();
}

QPoint cascadedFrom(QRect previousFrame, int step, QRect available)
{
    return keptInside(previousFrame.translated(step, step), available).topLeft();
}

QSize fittedSize(QSize wanted, QRect available)
{
    return wanted.boundedTo(QSize(available.width() * 9 / 10, available.height() * 9 / 10));
}

}  // namespace tq::list
