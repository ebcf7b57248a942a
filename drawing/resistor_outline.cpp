// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "drawing/resistor_outline.h"

#include "drawing/twips.h"

#include <QColor>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace tq::drawing {

namespace {

struct Line {
    int x1, y1, x2, y2;  // twips within the drawing
    int width;           // pixels
};

// Line2 and Line1: lower and upper edge of the body; Line6 and Line5: the leads (the left one
// starts outside the drawing and is cut off); Line4 and Line3: right and left edge of the body.
constexpr Line kLines[] = {
    {480, 540, 2310, 540, 1},  {480, 0, 2310, 0, 1},    {-30, 270, 480, 270, 2},
    {2310, 270, 2790, 270, 2}, {2310, 0, 2310, 555, 1}, {480, 0, 480, 540, 1},
};

// A straight line as the band of whole pixels it covers: from its start up to (not including)
// its end, `width` pixels across with the line's co-ordinate in the middle. Filled rectangles in
// logical pixels stay sharp at every scale.
QRect lineArea(const Line& line)
{
    const int x1 = px(line.x1), y1 = px(line.y1), x2 = px(line.x2), y2 = px(line.y2);
    if (y1 == y2)
        return QRect(QPoint(std::min(x1, x2), y1 - line.width / 2), QSize(std::abs(x2 - x1), line.width));
    return QRect(QPoint(x1 - line.width / 2, std::min(y1, y2)), QSize(line.width, std::abs(y2 - y1)));
}

}  // namespace

void paintResistorOutline(QPainter& painter, const QColor& ink)
{
    for (const Line& line : kLines)
        painter.fillRect(lineArea(line), ink);
}

}  // namespace tq::drawing
