// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside list_window/.

#include <QSortFilterProxyModel>

#include <functional>

namespace tq::list {

// Sorts text as people count ("R4" before "R10") and everything else by its value.
class NaturalSortProxy : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit NaturalSortProxy(QObject* parent = nullptr);

    // Shows only the source rows `accepted` says yes to (all without one).
    void setRowFilter(std::function<bool(int sourceRow)> accepted);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    std::function<bool(int)> accepted_;
};

}  // namespace tq::list
