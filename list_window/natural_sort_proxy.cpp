// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "list_window/natural_sort_proxy.h"

#include "list_view/natural_order.h"

namespace tq::list {

NaturalSortProxy::NaturalSortProxy(QObject* parent) : QSortFilterProxyModel(parent) {}

bool NaturalSortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QVariant a = left.data(sortRole());
    const QVariant b = right.data(sortRole());
    // When both are strings, the natural collator decides; anything else, mixed types included,
    // goes to the base class's comparison of the values.
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return view::naturalCollator().compare(a.toString(), b.toString()) < 0;
    return QSortFilterProxyModel::lessThan(left, right);
}

void NaturalSortProxy::setRowFilter(std::function<bool(int)> accepted)
{
    accepted_ = std::move(accepted);
    // Filters again at once; an empty function accepts every row.
    invalidateFilter();
}

bool NaturalSortProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // Only top-level rows are asked about; child rows always pass.
    return !accepted_ || sourceParent.isValid() || accepted_(sourceRow);
}

}  // namespace tq::list

#include "moc_natural_sort_proxy.cpp"
