// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside list_window/.

#include <QSortFilterProxyModel>

namespace tq::list {

// Sorts text as people count ("R4" before "R10") and everything else by its value.
class NaturalSortProxy : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit NaturalSortProxy(QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

}  // namespace tq::list
