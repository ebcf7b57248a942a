// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>

class QPainter;

namespace tq::ui {

// The outline and leads of the drawn resistor, painted over the band labels. It takes no mouse
// input, so the bands below keep their tooltips.
// Paints the outline and leads at the painter's origin, in the drawing's logical pixels.
void paintResistorOutline(QPainter& painter, const QColor& ink);

class ResistorOutline : public QWidget {
    Q_OBJECT

public:
    explicit ResistorOutline(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tq::ui
