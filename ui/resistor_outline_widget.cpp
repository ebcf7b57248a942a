// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "ui/resistor_outline_widget.h"

#include "drawing/resistor_outline.h"

#include <QPainter>

namespace tq::ui {

ResistorOutline::ResistorOutline(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void ResistorOutline::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The ink is the widget's WindowText colour, so changing that palette role recolours the
    // outline.
    drawing::paintResistorOutline(painter, palette().color(QPalette::WindowText));
}

}  // namespace tq::ui

#include "moc_resistor_outline_widget.cpp"
