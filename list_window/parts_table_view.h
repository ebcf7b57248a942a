// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside list_window/.

#include <QTableView>

namespace tq::list {

// The list window's table. For screen readers it has its own accessible interface: Qt's lets the
// "toggle" action of a checkable cell select the row, so that a blind builder could not tick a
// value as found; here toggling a checkable cell ticks it, and "press" on any other cell makes its
// row the current one (the decoder shows that value). Names, states and the order of children
// are as with Qt's own table, so that focus reports of the view still point at the right cell.
class PartsTableView : public QTableView {
    Q_OBJECT

public:
    explicit PartsTableView(QWidget* parent = nullptr);
};

}  // namespace tq::list
