// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "list_window/table_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>

namespace tq::list {

namespace {

// One child of the table: a cell, a column or row header, or the corner between the headers
// (row or column -1 for the headers, both for the corner), by its place in the table.
class TableChild : public QAccessibleInterface,
                   public QAccessibleTableCellInterface,
                   public QAccessibleActionInterface {
public:
    // The row and column are positions under the view's root index, with -1 marking a header. The
    // QPointer makes isValid turn false once the view is destroyed, so a kept child never touches
    // a dead view.
    TableChild(QTableView* view, int row, int column) : view_(view), row_(row), column_(column) {}

    // Only real cells expose the cell and action interfaces. Headers and the corner answer
    // nullptr, so they have no actions and no place in the grid.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface && isCell())
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (type == QAccessible::ActionInterface && isCell())
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // Only the upper bounds are checked, against the model's present counts, so the negative
    // positions of headers always pass. A child kept from before a model shrank reports invalid,
    // and its text, rect, state and actions come back empty.
    bool isValid() const override
    {
        return view_ && view_->model() && row_ < view_->model()->rowCount(view_->rootIndex()) &&
               column_ < view_->model()->columnCount(view_->rootIndex());
    }
    // None of its own: the view's object belongs to the table.
    QObject* object() const override { return nullptr; }
    // Found anew on each call from the view, so it is whatever interface Qt holds for the view at
    // that moment.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

    // The corner has neither row nor column, so it falls through to RowHeader; state() marks it
    // invisible.
    QAccessible::Role role() const override
    {
        if (isCell())
            return QAccessible::Cell;
        return row_ < 0 && column_ >= 0 ? QAccessible::ColumnHeader : QAccessible::RowHeader;
    }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (!isCell()) {
            // Headers give only a name, and the corner gives none. For example, row -1 and column
            // 2 reads headerData(2, Qt::Horizontal).
            if (t != QAccessible::Name || (row_ < 0 && column_ < 0))
                return {};
            const bool columnHeader = row_ < 0;
            return view_->model()
                ->headerData(columnHeader ? column_ : row_, columnHeader ? Qt::Horizontal : Qt::Vertical)
                .toString();
        }
        const QModelIndex cell = index();
        // AccessibleTextRole lets the model give speech other words than the shown text; when it
        // is empty, the shown text is spoken.
        if (t == QAccessible::Name) {
            const QString spoken = cell.data(Qt::AccessibleTextRole).toString();
            return spoken.isEmpty() ? cell.data(Qt::DisplayRole).toString() : spoken;
        }
        if (t == QAccessible::Description)
            return cell.data(Qt::AccessibleDescriptionRole).toString();
        return {};
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        if (isCell()) {
            // visualRect is in viewport coordinates; shifting it by the viewport's global origin
            // gives the screen coordinates that accessibility clients expect.
            const QRect cell = view_->visualRect(index());
            return cell.translated(view_->viewport()->mapToGlobal(QPoint(0, 0)));
        }
        const QHeaderView* header = row_ < 0 ? view_->horizontalHeader() : view_->verticalHeader();
        const int section = row_ < 0 ? column_ : row_;
        // The corner (section -1) and the sections of a hidden header get an empty rect.
        if (section < 0 || header->isHidden())
            return {};
        // sectionViewportPosition already allows for scrolling. A horizontal section spans the
        // header's full height and a vertical one its full width.
        const QRect place =
            header->orientation() == Qt::Horizontal
                ? QRect(header->sectionViewportPosition(section), 0, header->sectionSize(section), header->height())
                : QRect(0, header->sectionViewportPosition(section), header->width(), header->sectionSize(section));
        return place.translated(header->viewport()->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::State state() const override
    {
        QAccessible::State st;
        if (!isValid())
            return st;
        if (!isCell()) {
            const QHeaderView* header = row_ < 0 ? view_->horizontalHeader() : view_->verticalHeader();
            // Headers report only whether they can be seen; the corner never can.
            st.invisible = header->isHidden() || (row_ < 0 && column_ < 0);
            return st;
        }
        const QModelIndex cell = index();
        const Qt::ItemFlags flags = cell.flags();
        // A cell counts as focusable exactly when it is selectable.
        st.selectable = st.focusable = (flags & Qt::ItemIsSelectable) != 0;
        st.selected = view_->selectionModel()->isSelected(cell);
        // The current cell reads as focused only while the view itself has focus.
        st.focused = view_->hasFocus() && view_->currentIndex() == cell;
        st.disabled = !(flags & Qt::ItemIsEnabled);
        // A cell scrolled out of sight has a visualRect outside the viewport's rect and is
        // reported invisible.
        st.invisible = !view_->viewport()->rect().intersects(view_->visualRect(cell));
        if (flags & Qt::ItemIsUserCheckable) {
            st.checkable = true;
            // Only Qt::Checked counts as ticked; a partly checked state reads as unchecked.
            st.checked = cell.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        }
        return st;
    }

    // The cell's place in the table.
    bool isSelected() const override { return isValid() && view_->selectionModel()->isSelected(index()); }
    QList<QAccessibleInterface*> columnHeaderCells() const override
    {
        QAccessibleInterface* table = parent();
        // Column headers fill the first row of the child numbering after the corner (child 0), so
        // column c's header is child c + 1, for example column 2 gives child 3.
        QAccessibleInterface* header = table ? table->child(column_ + 1) : nullptr;
        return header && !view_->horizontalHeader()->isHidden() ? QList{header} : QList<QAccessibleInterface*>();
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override
    {
        QAccessibleInterface* table = parent();
        const int columns = view_->model()->columnCount(view_->rootIndex()) + 1;
        // Each row of children is columns + 1 wide, led by its row header, so row r's header is
        // child (r + 1) * (columns + 1). With 3 columns, row 0 gives child 4.
        QAccessibleInterface* header = table ? table->child((row_ + 1) * columns) : nullptr;
        return header && !view_->verticalHeader()->isHidden() ? QList{header} : QList<QAccessibleInterface*>();
    }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    // A checkable cell (Gefunden) is ticked or unticked; any other cell chooses its row.
    QStringList actionNames() const override
    {
        if (!isValid())
            return {};
        // Each valid cell offers exactly one action, chosen by its flags.
        return {index().flags() & Qt::ItemIsUserCheckable ? toggleAction() : pressAction()};
    }
    void doAction(const QString& action) override
    {
        // Names the cell does not offer, and any call on an invalid child, are ignored.
        if (!actionNames().contains(action))
            return;
        const QModelIndex cell = index();
        if (action == toggleAction()) {
            const bool checked = cell.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            // The opposite state goes through setData; whether it takes effect is up to the model.
            view_->model()->setData(cell, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        } else {
            // Press moves the view's current index to this cell.
            view_->setCurrentIndex(cell);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    bool isCell() const { return row_ >= 0 && column_ >= 0; }
    // Rebuilt on each call, so the child always reads whatever the model now holds at this
    // position.
    QModelIndex index() const { return view_->model()->index(row_, column_, view_->rootIndex()); }

    QPointer<QTableView> view_;
    // The position never changes after construction; when rows move, the table throws its children
    // away instead of updating them.
    const int row_;
    const int column_;
};

// The table: its children in the order Qt's own table uses (the header row first, each row led by
// its row header), since the view names the focused cell by that number.
class PartsTableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit PartsTableAccessible(QTableView* view) : QAccessibleWidget(view, QAccessible::Table) {}
    // The children are registered with QAccessible, and this destructor deletes them so that none
    // outlive the table.
    ~PartsTableAccessible() override { forgetChildren(); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The grid has one extra row for the column headers and one extra column for the row headers.
    // For example, 2 rows and 3 columns give 3 × 4 = 12 children. Without a model there are none.
    int childCount() const override { return view()->model() ? (rowCount() + 1) * (columnCount() + 1) : 0; }

    QAccessibleInterface* child(int number) const override
    {
        if (number < 0 || number >= childCount())
            return nullptr;
        // Children are made only when first asked for, then cached by number. value() gives 0 for
        // a number not yet made.
        if (const QAccessible::Id id = children_.value(number))
            return QAccessible::accessibleInterface(id);
        const int columns = columnCount() + 1;
        // The number splits into row = number / columns - 1 and column = number % columns - 1.
        // With 3 model columns (columns = 4), child 6 is cell (0, 1), child 4 is row 0's header
        // (0, -1), and child 0 is the corner.
        auto* made = new TableChild(view(), number / columns - 1, number % columns - 1);
        // Registering hands the child to QAccessible's registry; the hash keeps only its id, which
        // forgetChildren later deletes.
        children_.insert(number, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // This is a linear search over the cache, and a child not made by this table gives -1.
        const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
        for (auto it = children_.cbegin(); it != children_.cend(); ++it) {
            if (it.value() == id)
                return it.key();
        }
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint global(x, y);
        const QHeaderView* header = view()->horizontalHeader();
        const QPoint onHeader = header->viewport()->mapFromGlobal(global);
        // Only the horizontal header is hit-tested. A point between its sections gets
        // logicalIndexAt -1, which yields child 0, the corner.
        if (!header->isHidden() && header->viewport()->rect().contains(onHeader))
            return child(header->logicalIndexAt(onHeader) + 1);
        // An empty index outside any cell gives nullptr.
        return cellAt(view()->indexAt(view()->viewport()->mapFromGlobal(global)));
    }

    QAccessibleInterface* focusChild() const override
    {
        // With no focus, or no valid current index, there is no focus child.
        return view()->hasFocus() ? cellAt(view()->currentIndex()) : nullptr;
    }

    // The table's rows and columns, without the headers.
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        // Out-of-range positions give nullptr. Otherwise the position is offset by the header row
        // and column: with 3 columns, cell (1, 2) is child 2 * 4 + 3 = 11.
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
            return nullptr;
        return child((row + 1) * (columnCount() + 1) + column + 1);
    }
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int column) const override
    {
        return view()->model() ? view()->model()->headerData(column, Qt::Horizontal).toString() : QString();
    }
    QString rowDescription(int row) const override
    {
        return view()->model() ? view()->model()->headerData(row, Qt::Vertical).toString() : QString();
    }
    int columnCount() const override { return view()->model() ? view()->model()->columnCount(view()->rootIndex()) : 0; }
    int rowCount() const override { return view()->model() ? view()->model()->rowCount(view()->rootIndex()) : 0; }

    // Each selected cell counts once, so one fully selected row of 3 columns counts as 3.
    int selectedCellCount() const override { return int(selection()->selectedIndexes().size()); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& index : selection()->selectedIndexes())
            cells << cellAt(index);
        return cells;
    }
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    QList<int> selectedColumns() const override
    {
        QList<int> columns;
        // Only columns selected in every row are listed; the argument only says which row's index
        // comes back.
        for (const QModelIndex& index : selection()->selectedColumns(0))
            columns << index.column();
        return columns;
    }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        // Only rows selected in every column are listed.
        for (const QModelIndex& index : selection()->selectedRows(0))
            rows << index.row();
        return rows;
    }
    bool isColumnSelected(int column) const override
    {
        return selection()->isColumnSelected(column, view()->rootIndex());
    }
    bool isRowSelected(int row) const override { return selection()->isRowSelected(row, view()->rootIndex()); }
    // The list is chosen from row by row: a selected row is the value the decoder shows.
    bool selectRow(int row) override
    {
        if (row < 0 || row >= rowCount())
            return false;
        // The view's selectRow follows its own selection mode and behaviour.
        view()->selectRow(row);
        return true;
    }
    bool unselectRow(int row) override
    {
        if (row < 0 || row >= rowCount())
            return false;
        // Deselecting column 0 with the Rows flag widens the request to the whole row.
        selection()->select(view()->model()->index(row, 0, view()->rootIndex()),
                            QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        return true;
    }
    // Columns cannot be chosen through this interface, so both calls report failure.
    bool selectColumn(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    // A changed value (a tick) keeps the cells, which read the model each time, so that a screen
    // reader's hold on the cell it just toggled stays good; sorting, a new list or other bands move
    // rows, and the children are made anew when next asked for.
    void modelChange(QAccessibleTableModelChangeEvent* event) override
    {
        // Inserts, removals and resets all empty the cache, because a cached child number would
        // otherwise name a moved position.
        if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
            forgetChildren();
    }

private:
    // The widget is the QTableView given to the constructor, so the cast holds.
    QTableView* view() const { return static_cast<QTableView*>(widget()); }
    QItemSelectionModel* selection() const { return view()->selectionModel(); }
    QAccessibleInterface* cellAt(const QModelIndex& index) const
    {
        // An invalid model index, such as no current cell, gives nullptr.
        return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
    }
    void forgetChildren()
    {
        for (const QAccessible::Id id : std::as_const(children_))
            QAccessible::deleteAccessibleInterface(id);
        // The cache is cleared after deleting, so child() never hands out the id of a deleted
        // interface.
        children_.clear();
    }

    // Maps child number to registry id. It is mutable because child() fills the cache from const
    // methods.
    mutable QHash<int, QAccessible::Id> children_;
};

}  // namespace

// Each call makes a fresh table interface with an empty child cache.
QAccessibleInterface* tableAccessible(QTableView* view) { return new PartsTableAccessible(view); }

}  // namespace tq::list
