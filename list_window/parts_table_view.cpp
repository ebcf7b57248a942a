// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "list_window/parts_table_view.h"

#include "list_window/table_accessible.h"

#include <QAccessible>

namespace tq::list {

namespace {

QAccessibleInterface* partsTableInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String(PartsTableView::staticMetaObject.className()))
        return tableAccessible(static_cast<PartsTableView*>(object));
    return nullptr;
}

}  // namespace

PartsTableView::PartsTableView(QWidget* parent) : QTableView(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(partsTableInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace tq::list

#include "moc_parts_table_view.cpp"
