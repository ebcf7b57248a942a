// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside list_window/.

#include <QStyledItemDelegate>

namespace tq::list {

// Paints a row's resistor with the decoder window's drawing: the bands the engine enters, the body
// of the band count, the outline; whole logical pixels, so it stays sharp at every scale.
class BandDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace tq::list
