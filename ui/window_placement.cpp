// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "ui/window_placement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tq::ui {

namespace {

// The strip starts at the frame's top-left corner, as wide as the whole frame and 20 high, and
// must share at least 50 by 20 with the area. A frame narrower than 50 never passes. For example,
// a frame 300 wide at x = -280 against an area starting at 0 shares only x 0..19, so 20 wide, and
// is moved.
bool topEdgeLiesOn(const QRect& frame, const QRect& area)
{
    const QRect strip(frame.topLeft(), QSize(frame.width(), kReachableTopStrip.height()));
    const QRect shared = strip.intersected(area);
    return shared.width() >= kReachableTopStrip.width() && shared.height() >= kReachableTopStrip.height();
}

// Distance between two rectangles; 0 where they overlap.
double distance(const QRect& a, const QRect& b)
{
    // QRect's right() is left + width - 1, so rectangles that touch edge to edge still count as 1
    // apart.
    const int dx = std::max({0, b.left() - a.right(), a.left() - b.right()});
    const int dy = std::max({0, b.top() - a.bottom(), a.top() - b.bottom()});
    // For a gap of 3 across and 4 down, the distance is 5.
    return std::hypot(dx, dy);
}

int clampedInto(int start, int length, int areaStart, int areaLength)
{
    // max() is applied last, so a frame longer than the area starts at areaStart. For an area
    // 0..1920, a length of 800 and a start of 1500, the result is min(1500, 1120), which is 1120.
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

}  // namespace

QPoint reachablePosition(const QRect& frame, const QList<QRect>& availableAreas)
{
    if (availableAreas.isEmpty())
        return frame.topLeft();
    for (const QRect& area : availableAreas) {
        if (topEdgeLiesOn(frame, area))
            return frame.topLeft();
    }
    // The strict < in the loop keeps the earlier area when two are equally near.
    const QRect* nearest = &availableAreas.first();
    double nearestDistance = std::numeric_limits<double>::max();
    for (const QRect& area : availableAreas) {
        const double d = distance(frame, area);
        if (d < nearestDistance) {
            nearestDistance = d;
            nearest = &area;
        }
    }
    // Each axis is clamped on its own, so a frame that already fits across keeps its left edge.
    return {clampedInto(frame.left(), frame.width(), nearest->left(), nearest->width()),
            clampedInto(frame.top(), frame.height(), nearest->top(), nearest->height())};
}

}  // namespace tq::ui
