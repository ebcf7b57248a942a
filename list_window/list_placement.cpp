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

QRect placeBeside(QSize wanted, QSize minimum, QRect decoderFrame, QRect available)
{
    const QRect decoder = decoderFrame.intersected(available);
    // The decoder on another screen: this one is the list's alone.
    if (decoder.isEmpty())
        return keptInside(QRect(available.topLeft(), wanted.boundedTo(available.size())), available);
    // The screen beside the decoder, each side on its own, and where the window starts there: at
    // the decoder's edge, slid along it as far as it must to stay in its side.
    const std::array<QRect, 4> sides{
        QRect(QPoint(available.left(), decoder.bottom() + 1 + kGap), available.bottomRight()),  // below
        QRect(QPoint(decoder.right() + 1 + kGap, available.top()), available.bottomRight()),    // right
        QRect(available.topLeft(), QPoint(available.right(), decoder.top() - 1 - kGap)),        // above
        QRect(available.topLeft(), QPoint(decoder.left() - 1 - kGap, available.bottom())),      // left
    };
    QRect best;
    long long bestArea = -1;
    for (std::size_t i = 0; i < sides.size(); ++i) {
        const QRect& side = sides[i];
        const QSize size = wanted.boundedTo(side.size());
        if (side.isEmpty() || size.width() < minimum.width() || size.height() < minimum.height())
            continue;
        QRect place(QPoint(i == 1   ? side.left()
                           : i == 3 ? side.right() - size.width() + 1
                                    : decoder.left(),
                           i == 0   ? side.top()
                           : i == 2 ? side.bottom() - size.height() + 1
                                    : decoder.top()),
                    size);
        place = keptInside(place, side);
        // The side that shows most of what the list wants; the first of equals.
        const long long area = static_cast<long long>(size.width()) * size.height();
        if (area > bestArea) {
            best = place;
            bestArea = area;
        }
    }
    if (bestArea >= 0)
        return best;
    // No side holds even the smallest window: on the screen, covering as little of the decoder as
    // it can.
    const QSize size = wanted.boundedTo(available.size());
    const std::array<QRect, 4> candidates{
        QRect(QPoint(decoderFrame.left(), decoderFrame.bottom() + 1 + kGap), size),
        QRect(QPoint(decoderFrame.right() + 1 + kGap, decoderFrame.top()), size),
        QRect(QPoint(decoderFrame.left(), decoderFrame.top() - kGap - size.height()), size),
        QRect(QPoint(decoderFrame.left() - kGap - size.width(), decoderFrame.top()), size),
    };
    long long leastCovered = -1;
    for (const QRect& candidate : candidates) {
        const QRect inside = keptInside(candidate, available);
        const long long covered = coveredArea(inside, decoderFrame);
        if (leastCovered < 0 || covered < leastCovered) {
            best = inside;
            leastCovered = covered;
        }
    }
    return best;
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
