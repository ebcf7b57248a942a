// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "list_window/parts_table_view.h"

#include "list_window/list_sizing.h"
#include "list_window/parts_list_model.h"
#include "list_window/table_accessible.h"

#include <QAccessible>
#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>
#include <vector>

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

PartsTableView::~PartsTableView()
{
    // The header and the rows are taken down after this view's own members: what they say while
    // they go (a column losing its width) must no longer reach them.
    horizontalHeader()->disconnect(this);
    if (model())
        model()->disconnect(this);
    delete hintsWatch_;
    hintsWatch_ = nullptr;
}

void PartsTableView::setModel(QAbstractItemModel* shown)
{
    QTableView::setModel(shown);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { fitRowHeights(); });
    // The hints column stretches with the window without saying so: the rows follow once the
    // header has taken its new width.
    delete hintsWatch_;
    hintsWatch_ = new ColumnWidthWatch(horizontalHeader(), PartsListModel::Hints, [this] { fitRowHeights(); });
    // The rows shown, or their order, changed: their heights are fitted afresh.
    connect(shown, &QAbstractItemModel::layoutChanged, this, [this] {
        ++rowsChanged_;
        fitRowHeights();
    });
    connect(shown, &QAbstractItemModel::modelReset, this, [this] { ++rowsChanged_; });
    connect(shown, &QAbstractItemModel::rowsInserted, this, [this] { ++rowsChanged_; });
    connect(shown, &QAbstractItemModel::rowsRemoved, this, [this] { ++rowsChanged_; });
}

void PartsTableView::rowsChanged()
{
    ++rowsChanged_;
    fitRowHeights();
}

void PartsTableView::sizeColumnsToList(bool stockShown)
{
    // Sized column by column without fitting the rows each time; once at the end.
    sizingColumns_ = true;
    for (int column = 0; column < PartsListModel::ColumnCount; ++column)
        setColumnHidden(column, column == PartsListModel::Stock && !stockShown);
    resizeColumnsToContents();
    limitStockWidth();
    // Long references and reasons wrap, so that the hints stay in view.
    const int widest = fontMetrics().horizontalAdvance(QStringLiteral("R100, R101, R102, R103, R104"));
    for (int column : {PartsListModel::References, PartsListModel::FourBands, PartsListModel::FiveBands})
        setColumnWidth(column, std::min(columnWidth(column), widest));
    hintsNaturalWidth_ = columnWidth(PartsListModel::Hints);
    // A hidden column has no width: what they need is kept for when there is room again.
    static_assert(std::tuple_size_v<decltype(droppableWidths_)> == PartsListModel::ColumnCount);
    for (int column = 0; column < PartsListModel::ColumnCount; ++column)
        droppableWidths_[static_cast<std::size_t>(column)] = columnWidth(column);
    sizingColumns_ = false;
}

void PartsTableView::limitStockWidth()
{
    const int widest = fontMetrics().averageCharWidth() * 44;
    if (columnWidth(PartsListModel::Stock) > widest)
        setColumnWidth(PartsListModel::Stock, widest);
}

void PartsTableView::dropColumnsForWidth(int windowWidth, int marginsWidth)
{
    int fixed = marginsWidth + frameWidth() * 2 + verticalScrollBar()->sizeHint().width();
    for (int column : {PartsListModel::Found, PartsListModel::Drawing, PartsListModel::Value, PartsListModel::Count,
                       PartsListModel::References, PartsListModel::Stock}) {
        if (!isColumnHidden(column))
            fixed += columnWidth(column);
    }
    const std::vector<std::vector<int>> droppable{{PartsListModel::FourBands, PartsListModel::FiveBands},
                                                  {PartsListModel::Smd}};
    std::vector<int> widths;
    for (const std::vector<int>& columns : droppable) {
        widths.push_back(0);
        for (int column : columns)
            widths.back() += droppableWidths_[static_cast<std::size_t>(column)];
    }
    const int hintsMinimum = fontMetrics().averageCharWidth() * 24;
    const auto dropped = static_cast<std::size_t>(droppedColumns(fixed, widths, hintsMinimum, windowWidth));
    bool changed = false;
    for (std::size_t group = 0; group < droppable.size(); ++group) {
        for (int column : droppable[group]) {
            const bool hide = group < dropped;
            changed = changed || isColumnHidden(column) != hide;
            setColumnHidden(column, hide);
        }
    }
    if (changed)
        fitRowHeights();
}

void PartsTableView::fitRowHeights(FitWhen when)
{
    if (sizingColumns_ || (when == FitWhen::Shown && !isVisible()))
        return;
    hintsWatch_->fitted();
    // Asked for by every column and window resize while the window settles: the rows are fitted
    // again only when what they depend on changed.
    FittedFor now{{}, model()->rowCount(), rowsChanged_};
    const int wrapping[] = {PartsListModel::References, PartsListModel::FourBands, PartsListModel::FiveBands,
                            PartsListModel::Stock, PartsListModel::Hints};
    for (std::size_t i = 0; i < now.widths.size(); ++i)
        now.widths[i] = isColumnHidden(wrapping[i]) ? -1 : columnWidth(wrapping[i]);
    if (now == fittedFor_)
        return;
    fittedFor_ = now;
    // Measured for the columns that wrap only: asking every cell for its size made opening 500
    // values take four times as long.
    const int minimum = verticalHeader()->minimumSectionSize();
    std::vector<WrappedCell> cells;
    for (int row = 0; row < model()->rowCount(); ++row) {
        cells.clear();
        for (int column : wrapping) {
            if (isColumnHidden(column))
                continue;
            const QModelIndex index = model()->index(row, column);
            cells.push_back({index.data().toString(), columnWidth(column), index.data(Qt::FontRole).isValid()});
        }
        setRowHeight(row, fittedRowHeight(cells, font(), minimum));
    }
}

}  // namespace tq::list

#include "moc_parts_table_view.cpp"
