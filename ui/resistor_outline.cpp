#include "resistor_outline.h"

#include "twips.h"

#include <QPainter>

namespace tq::ui {

namespace {

struct Line {
    int x1, y1, x2, y2;  // twips within the drawing
    int width;           // pixels
};

// Line2 and Line1: lower and upper edge of the body; Line6 and Line5: the leads (the left one
// starts outside the drawing and is cut off); Line4 and Line3: right and left edge of the body.
constexpr Line kLines[] = {
    {480, 540, 2310, 540, 1}, {480, 0, 2310, 0, 1},   {-30, 270, 480, 270, 2},
    {2310, 270, 2790, 270, 2}, {2310, 0, 2310, 555, 1}, {480, 0, 480, 540, 1},
};

}  // namespace

ResistorOutline::ResistorOutline(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ResistorOutline::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (const Line& line : kLines) {
        QPen pen(palette().color(QPalette::WindowText), line.width);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLine(px(line.x1), px(line.y1), px(line.x2), px(line.y2));
    }
}

}  // namespace tq::ui
