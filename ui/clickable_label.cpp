// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "ui/clickable_label.h"

#include <QMouseEvent>

namespace tq::ui {

void ClickableLabel::mousePressEvent(QMouseEvent* event)
{
    // A press of any other button clears the mark, so only a left press can start a click.
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A press inside that is released outside the label, or released with another button, gives no
    // click.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}

}  // namespace tq::ui

#include "moc_clickable_label.cpp"
