// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "stock_window/stock_dialog.h"

#include "core/value_notation.h"
#include "resistor_list/combination_text.h"
#include "stock/stock_csv.h"
#include "stock/stock_source.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTableWidget>
#include <QUndoCommand>
#include <QVBoxLayout>

#include <algorithm>

namespace tq::stock {

// One saved change of the stock: the drawers before and after it.
class StockStep : public QUndoCommand {
public:
    // The step keeps a reference to the dialog. This holds because history_ is a member of that
    // dialog and is destroyed with it. Both drawer lists are taken by value and moved in, so later
    // edits to drawers_ leave them unchanged.
    StockStep(StockDialog& dialog, std::vector<StockDrawer> before, std::vector<StockDrawer> after)
        : dialog_(dialog), before_(std::move(before)), after_(std::move(after))
    {
    }
    const std::vector<StockDrawer>& before() const { return before_; }
    const std::vector<StockDrawer>& after() const { return after_; }
    // Neither redo nor undo saves anything; they only put a list on screen. commit and step save
    // the list first and only then let the undo stack call these, so the table never shows a stock
    // the file does not hold.
    void redo() override { dialog_.showDrawers(after_); }
    void undo() override { dialog_.showDrawers(before_); }

private:
    StockDialog& dialog_;
    std::vector<StockDrawer> before_;
    std::vector<StockDrawer> after_;
};

namespace {

// The order matches the header labels set in createControls and the column indices used by fill
// and cellEdited.
enum Column { ValueColumn, PiecesColumn, ToleranceColumn };

// A running program holds the stock for a few milliseconds.
constexpr int kLockPatienceMs = 300;

QString text(const std::string& s) { return QString::fromStdString(s); }

// A tolerance cell: empty for none; nothing for what is no tolerance.
std::optional<std::optional<Decimal>> readTolerance(const QString& typed)
{
    // A blank cell is read (the outer optional is set) as "no tolerance" (the inner one is empty).
    // The outer optional is left empty only when readTolerancePercent rejects non-blank text.
    if (typed.trimmed().isEmpty())
        return std::optional<Decimal>();
    const auto percent = readTolerancePercent(typed);
    return percent ? std::optional(percent) : std::nullopt;
}

}  // namespace

StockDialog::StockDialog(StockStore& store, QWidget* parent) : QDialog(parent), store_(store)
{
    // Each change is saved before it is shown as done; a program that holds the stock stopped is
    // said at once rather than freezing the window.
    store_.setLockPatience(kLockPatienceMs);
    setWindowTitle(QStringLiteral("Vorrat"));
    createControls();
    // When the file cannot be used, its reason replaces the path in the status line and stays
    // there until the first change.
    const StockStore::Read read = store_.read();
    drawers_ = read.drawers;
    status_->setText(read.problem.empty()
                         ? QStringLiteral("Jede Änderung wird sofort gespeichert: %1").arg(store_.file())
                         : text(read.problem));
    // This must come after createControls, because fill writes into table_.
    fill();
}

void StockDialog::createControls()
{
    table_ = new QTableWidget(0, 3, this);
    table_->setObjectName(QStringLiteral("stockTable"));
    table_->setHorizontalHeaderLabels({QStringLiteral("Wert"), QStringLiteral("Anzahl"), QStringLiteral("Toleranz")});
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // With this off, Tab moves focus out of the table to the next control instead of stepping from
    // cell to cell.
    table_->setTabKeyNavigation(false);
    // itemChanged also fires for every item fill sets. The filling_ flag makes cellEdited ignore
    // those.
    connect(table_, &QTableWidget::itemChanged, this, &StockDialog::cellEdited);

    value_ = new QLineEdit(this);
    value_->setObjectName(QStringLiteral("newValue"));
    value_->setPlaceholderText(QStringLiteral("Wert, etwa 4k7"));
    pieces_ = new QSpinBox(this);
    pieces_->setObjectName(QStringLiteral("newPieces"));
    // The field cannot add zero pieces. A drawer can still be set to 0 by editing its Anzahl cell.
    pieces_->setRange(1, kMostPieces);
    pieces_->setValue(10);
    pieces_->setSuffix(QStringLiteral(" Stück"));
    tolerance_ = new QLineEdit(this);
    tolerance_->setObjectName(QStringLiteral("newTolerance"));
    tolerance_->setPlaceholderText(QStringLiteral("Toleranz, etwa 1 %"));
    auto* add = new QPushButton(QStringLiteral("&Hinzufügen"), this);
    add->setObjectName(QStringLiteral("add"));
    auto* valueLabel = new QLabel(QStringLiteral("&Wert:"), this);
    valueLabel->setBuddy(value_);
    auto* adding = new QHBoxLayout;
    adding->addWidget(valueLabel);
    adding->addWidget(value_, 1);
    adding->addWidget(pieces_);
    adding->addWidget(tolerance_);
    adding->addWidget(add);
    connect(add, &QPushButton::clicked, this, &StockDialog::addTyped);
    for (QLineEdit* field : {value_, tolerance_})
        connect(field, &QLineEdit::returnPressed, this, &StockDialog::addTyped);

    auto* remove = new QPushButton(QStringLiteral("&Entfernen"), this);
    remove->setObjectName(QStringLiteral("remove"));
    remove->setToolTip(QStringLiteral("Die gewählten Werte aus dem Vorrat nehmen (Entf)"));
    connect(remove, &QPushButton::clicked, this, &StockDialog::removeChosen);
    auto* kit = new QPushButton(QStringLiteral("&Bausatz dazu"), this);
    kit->setObjectName(QStringLiteral("kit"));
    auto* kits = new QMenu(kit);
    // In each pair, the first string is the name passed to builtInKit and shown in the status
    // line. The second is the menu text.
    const std::pair<const char*, const char*> kitNames[] = {
        {"kit-30", "Sortiment mit 30 Werten, je 20 Stück"},
        {"e12", "E12, 10 Ω bis 1 MΩ, je 10 Stück, 5 %"},
        {"e24", "E24, 10 Ω bis 1 MΩ, je 10 Stück, 5 %"},
        {"e96", "E96, 10 Ω bis 1 MΩ, je 10 Stück, 1 %"},
    };
    for (const auto& [name, label] : kitNames) {
        const QString kitName = QString::fromLatin1(name);
        // Each entry goes through addDrawers, so a kit's pieces add onto values the stock already
        // holds, and the change can be undone as one step.
        kits->addAction(QString::fromUtf8(label), this, [this, kitName] {
            addDrawers(*builtInKit(kitName.toStdString()), QStringLiteral("Bausatz „%1“").arg(kitName));
        });
    }
    kit->setMenu(kits);
    auto* list = new QPushButton(QStringLiteral("&Liste dazu…"), this);
    list->setObjectName(QStringLiteral("importList"));
    list->setToolTip(QStringLiteral("Die Werte einer Stückliste oder Vorratsdatei mit ihren Anzahlen dazunehmen"));
    connect(list, &QPushButton::clicked, this, &StockDialog::importList);
    auto* undo = new QPushButton(QStringLiteral("&Rückgängig"), this);
    undo->setObjectName(QStringLiteral("undo"));
    undo->setToolTip(QStringLiteral("Strg+Z; Strg+Umschalt+Z stellt es wieder her"));
    connect(undo, &QPushButton::clicked, this, &StockDialog::undo);
    connect(new QShortcut(QKeySequence::Undo, this), &QShortcut::activated, this, &StockDialog::undo);
    connect(new QShortcut(QKeySequence::Redo, this), &QShortcut::activated, this, &StockDialog::redo);
    // With Qt::WidgetShortcut, Delete removes drawers only while the table has focus. In the text
    // fields it still deletes text.
    connect(new QShortcut(QKeySequence::Delete, table_, nullptr, nullptr, Qt::WidgetShortcut), &QShortcut::activated,
            this, &StockDialog::removeChosen);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    close->button(QDialogButtonBox::Close)->setText(QStringLiteral("&Schließen"));
    // Closing needs no save, because every change was written when it was made.
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(remove);
    buttons->addWidget(kit);
    buttons->addWidget(list);
    buttons->addWidget(undo);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(adding);
    layout->addWidget(table_, 1);
    layout->addWidget(status_);
    layout->addLayout(buttons);
    resize(520, 560);
    value_->setFocus();
}

// The whole table is rebuilt from drawers_, so row i always shows drawers_[i]; removeChosen and
// cellEdited rely on that. The value cell is read-only, so a value changes only by removing it and
// adding another.
void StockDialog::fill()
{
    filling_ = true;
    table_->setRowCount(static_cast<int>(drawers_.size()));
    for (std::size_t i = 0; i < drawers_.size(); ++i) {
        const StockDrawer& drawer = drawers_[i];
        const int row = static_cast<int>(i);
        auto* value = new QTableWidgetItem(text(ohmsLine(drawer.ohms)));
        value->setFlags(value->flags() & ~Qt::ItemIsEditable);
        table_->setItem(row, ValueColumn, value);
        auto* pieces = new QTableWidgetItem(QString::number(drawer.pieces));
        pieces->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table_->setItem(row, PiecesColumn, pieces);
        table_->setItem(row, ToleranceColumn,
                        new QTableWidgetItem(drawer.tolerancePercent
                                                 ? text(drawer.tolerancePercent->toString()) + QStringLiteral(" %")
                                                 : QString()));
    }
    table_->resizeColumnsToContents();
    filling_ = false;
}

// Sorting happens before saving, so the file, the history and the table all hold the same order.
// On a failed save, drawers_ is untouched and fill puts back the last saved numbers over whatever
// was typed into a cell.
bool StockDialog::commit(std::vector<StockDrawer> drawers, const QString& what)
{
    sortByValue(drawers);
    if (const auto saved = store_.save(drawers); !saved) {
        status_->setText(text(saved.error));
        fill();
        return false;
    }
    // QUndoStack::push calls redo() at once. That sets drawers_ to the new list and refills the
    // table, and it only happens after the save succeeded. The current drawers_ becomes the step's
    // "before".
    history_.push(new StockStep(*this, drawers_, std::move(drawers)));
    status_->setText(what + QStringLiteral(" – gespeichert; Strg+Z nimmt es zurück"));
    emit stockChanged();
    return true;
}

void StockDialog::addTyped()
{
    const auto value = readResistance(value_->text().toStdString(), ValueDialect::Typed);
    if (!value) {
        status_->setText(QStringLiteral("Der Wert lässt sich nicht lesen: ") + text(value.error));
        value_->setFocus();
        return;
    }
    const auto tolerance = readTolerance(tolerance_->text());
    if (!tolerance) {
        status_->setText(QStringLiteral("Die Toleranz lässt sich nicht lesen (etwa 5 oder 1 %)"));
        tolerance_->setFocus();
        return;
    }
    // A filled tolerance field wins. When it is blank, the tolerance read along with the value
    // text is used, if there is one. The pieces and tolerance fields are kept for the next value.
    StockDrawer drawer{value.value->ohms, pieces_->value(), *tolerance ? *tolerance : value.value->tolerancePercent};
    addDrawers({drawer}, text(ohmsLine(drawer.ohms)));
    value_->clear();
    value_->setFocus();
}

void StockDialog::addDrawers(const std::vector<StockDrawer>& added, const QString& what)
{
    // The work is done on a copy, so a refusal part-way through leaves both drawers_ and the file
    // unchanged.
    std::vector<StockDrawer> drawers = drawers_;
    for (const StockDrawer& drawer : added) {
        // Drawers match on ohms alone. A value held at 5 % and added at 1 % stays one drawer. Two
        // drawers with the same value inside `added` also merge, because the first is pushed
        // before the second is looked up.
        const auto same = std::find_if(drawers.begin(), drawers.end(),
                                       [&drawer](const StockDrawer& d) { return d.ohms == drawer.ohms; });
        if (same == drawers.end()) {
            drawers.push_back(drawer);
            continue;
        }
        // The sum is taken in long long, so two large counts cannot overflow int. If even one
        // value would pass kMostPieces, the whole addition is refused, including values already
        // merged earlier in the loop.
        if (static_cast<long long>(same->pieces) + drawer.pieces > kMostPieces) {
            status_->setText(QStringLiteral("Mehr als %1 Stück von %2: nichts geändert")
                                 .arg(kMostPieces)
                                 .arg(text(ohmsLine(drawer.ohms))));
            return;
        }
        same->pieces += drawer.pieces;
        // A tolerance already held is kept. The added one only fills a missing one.
        if (!same->tolerancePercent)
            same->tolerancePercent = drawer.tolerancePercent;
    }
    commit(std::move(drawers), what + QStringLiteral(" dazugenommen"));
}

void StockDialog::removeChosen()
{
    QList<int> rows;
    for (const QModelIndex& index : table_->selectionModel()->selectedRows())
        rows << index.row();
    // When nothing is selected, Delete or the button removes the row holding the cursor, if any.
    if (rows.isEmpty() && table_->currentRow() >= 0)
        rows << table_->currentRow();
    if (rows.isEmpty())
        return;
    std::vector<StockDrawer> drawers;
    for (std::size_t i = 0; i < drawers_.size(); ++i) {
        if (!rows.contains(static_cast<int>(i)))
            drawers.push_back(drawers_[i]);
    }
    commit(std::move(drawers), rows.size() == 1 ? QStringLiteral("Ein Wert entfernt")
                                                : QStringLiteral("%1 Werte entfernt").arg(rows.size()));
}

void StockDialog::importList()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Liste zum Vorrat nehmen"));
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty())
        return;
    const auto loaded = loadStock(path);
    if (!loaded) {
        status_->setText(text(loaded.error));
        return;
    }
    addDrawers(loaded.value->drawers, QStringLiteral("„%1“").arg(QFileInfo(path).fileName()));
    // Each note goes on its own line after whatever addDrawers reported, whether it saved or
    // refused.
    for (const std::string& note : loaded.value->notes)
        status_->setText(status_->text() + QLatin1Char('\n') + text(note));
}

void StockDialog::cellEdited(QTableWidgetItem* item)
{
    // The row check skips items for rows drawers_ does not cover.
    if (filling_ || item->row() >= static_cast<int>(drawers_.size()))
        return;
    std::vector<StockDrawer> drawers = drawers_;
    StockDrawer& drawer = drawers[static_cast<std::size_t>(item->row())];
    const QString typed = item->text().trimmed();
    if (item->column() == PiecesColumn) {
        bool ok = false;
        const int pieces = typed.toInt(&ok);
        // Zero is accepted, so a drawer can be kept at no pieces. Text that is not a whole number
        // in 0..kMostPieces is refused, and fill restores the saved count.
        if (!ok || pieces < 0 || pieces > kMostPieces) {
            status_->setText(QStringLiteral("„%1“ ist keine Stückzahl von 0 bis %2").arg(typed).arg(kMostPieces));
            fill();
            return;
        }
        drawer.pieces = pieces;
    } else if (item->column() == ToleranceColumn) {
        const auto tolerance = readTolerance(typed);
        if (!tolerance) {
            status_->setText(QStringLiteral("„%1“ ist keine Toleranz (etwa 5 oder 1 %)").arg(typed));
            fill();
            return;
        }
        drawer.tolerancePercent = *tolerance;
    }
    // Editing a count or tolerance does not move the row, because commit sorts by value only.
    commit(std::move(drawers), text(ohmsLine(drawer.ohms)) + QStringLiteral(" geändert"));
}

void StockDialog::undo() { step(true); }

void StockDialog::redo() { step(false); }

void StockDialog::showDrawers(const std::vector<StockDrawer>& drawers)
{
    // Only StockStep calls this, after step has saved the same list.
    drawers_ = drawers;
    fill();
}

void StockDialog::step(bool back)
{
    if (back ? !history_.canUndo() : !history_.canRedo())
        return;
    // index() is the number of steps done. Undo looks at the step just below it; redo looks at the
    // step at it. For example, after three changes the index is 3: undo saves command(2)'s before.
    // After that undo the index is 2, and redo saves command(2)'s after.
    const auto* next = static_cast<const StockStep*>(history_.command(history_.index() - (back ? 1 : 0)));
    // The file is written first. If that fails, the history and the table stay where they were, so
    // the step can be tried again.
    if (const auto saved = store_.save(back ? next->before() : next->after()); !saved) {
        status_->setText(text(saved.error));
        return;
    }
    if (back)
        history_.undo();
    else
        history_.redo();
    status_->setText(back ? QStringLiteral("Zurückgenommen; Strg+Umschalt+Z stellt es wieder her")
                          : QStringLiteral("Wiederhergestellt"));
    emit stockChanged();
}

}  // namespace tq::stock
