// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside ui/.

#include <QWidget>

namespace tq::ui {

// The outline and leads of the drawn resistor, laid over the band labels. It takes no mouse
// input, so the bands below keep their tooltips.
class ResistorOutline : public QWidget {
    Q_OBJECT

public:
    explicit ResistorOutline(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tq::ui
