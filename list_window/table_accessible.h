// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside list_window/.

class QAccessibleInterface;
class QTableView;

namespace tq::list {

// The accessible interface of the list window's table: toggling a checkable cell ticks it, "press"
// on any other cell makes its row the current one; names, states and the order of children as
// with Qt's own table, so that focus reports of the view still point at the right cell.
QAccessibleInterface* tableAccessible(QTableView* view);

}  // namespace tq::list
