// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "list_window/stock_link.h"

#include "files/whole_file.h"
#include "list_window/parts_list_model.h"
#include "resistor_list/stock_supply.h"
#include "stock/shopping_list.h"
#include "stock/stock_csv.h"
#include "stock_window/stock_dialog.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>

namespace tq::list {

namespace {

// The groups as far as they are still to be found: each with the pieces not yet found.
std::vector<ValueGroup> stillToFind(const PartsListModel& model)
{
    // Each count loses the pieces found, never below zero: a group of 10 with 4 found counts 6,
    // with 12 found counts 0.
    std::vector<ValueGroup> groups = model.groups();
    for (ValueGroup& group : groups)
        group.count = std::max(0, group.count - model.piecesFound(group));
    return groups;
}

}  // namespace

StockLink::StockLink(stock::StockStore& store, PendingSaves& saves, PartsListModel& model, QWidget& window)
    : QObject(&window), store_(store), saves_(saves), model_(model), window_(window)
{
    button_ = new QPushButton(QStringLiteral("&Vorrat"), &window);
    button_->setObjectName(QStringLiteral("stock"));
    button_->setToolTip(QStringLiteral("Was die eigenen Schubladen hergeben; Strg+Umschalt+V: Vorrat bearbeiten"));
    auto* menu = new QMenu(button_);
    QAction* edit = menu->addAction(QStringLiteral("Vorrat &bearbeiten…"), this, &StockLink::openStockWindow);
    edit->setObjectName(QStringLiteral("editStock"));
    edit->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    compare_ = menu->addAction(QStringLiteral("Mit dem Vorrat &abgleichen"));
    compare_->setObjectName(QStringLiteral("compareWithStock"));
    compare_->setCheckable(true);
    connect(compare_, &QAction::toggled, this, &StockLink::refresh);
    take_ = menu->addAction(QStringLiteral("Häkchen &nehmen die Teile aus dem Vorrat"));
    take_->setObjectName(QStringLiteral("takeFromStock"));
    take_->setCheckable(true);
    take_->setToolTip(QStringLiteral("Ein Häkchen zieht die Teile vom Vorrat ab, Strg+Z legt sie zurück"));
    menu->addAction(QStringLiteral("&Einkaufsliste speichern…"), this, &StockLink::saveShoppingList)
        ->setObjectName(QStringLiteral("shoppingList"));
    button_->setMenu(menu);
    // The menu's keys work in the whole window, not only while the menu is open.
    connect(new QShortcut(edit->shortcut(), &window), &QShortcut::activated, this, &StockLink::openStockWindow);
    // A builder who keeps a stock sees the list compared with it from the start.
    const stock::StockStore::Read read = store_.read();
    // Checking fires toggled only on a change, so a stock with drawers runs refresh() here; an
    // empty one leaves the plan unmade until refresh() is called.
    compare_->setChecked(!read.drawers.empty());
}

bool StockLink::comparing() const { return compare_->isChecked(); }

void StockLink::setComparing(bool on) { compare_->setChecked(on); }

bool StockLink::takingPieces() const { return take_->isChecked(); }

void StockLink::setTakingPieces(bool on) { take_->setChecked(on); }

// The new starting point; what was taken is forgotten, so later unticks give nothing back for it.
void StockLink::foundKnown(const FoundPieces& found)
{
    found_ = found;
    taken_.clear();
    refresh();
}

// kWhole counts as its group's full count (8 for a group of 8), or 0 when no group has the key;
// other numbers count as they are.
int StockLink::piecesOf(const QString& key, int found) const
{
    if (found != kWhole)
        return found;
    for (const ValueGroup& group : model_.groups()) {
        if (PartsListModel::keyOf(group) == key)
            return group.count;
    }
    return 0;
}

// Keys of both maps are compared, a missing one counting 0: 3 found becoming kWhole on a group of
// 10 takes 7, 5 becoming 2 gives 3 back. found_ changes only afterwards, since take() plans from
// it.
void StockLink::foundChangedHere(const FoundPieces& found)
{
    if (takingPieces()) {
        QStringList keys = found_.keys() + found.keys();
        keys.removeDuplicates();
        for (const QString& key : keys) {
            const int delta = piecesOf(key, found.value(key, 0)) - piecesOf(key, found_.value(key, 0));
            if (delta > 0)
                take(key, delta);
            else if (delta < 0)
                giveBack(key, -delta);
        }
    }
    found_ = found;
    refresh();
}

void StockLink::take(const QString& key, int units)
{
    const auto& groups = model_.groups();
    const auto group = std::find_if(groups.begin(), groups.end(),
                                    [&key](const ValueGroup& g) { return PartsListModel::keyOf(g) == key; });
    if (group == groups.end())
        return;
    // The plan as it stood before this tick, for what was then still to be found.
    std::vector<ValueGroup> before = model_.groups();
    for (ValueGroup& g : before)
        g.count = std::max(0, g.count - piecesOf(PartsListModel::keyOf(g), found_.value(PartsListModel::keyOf(g), 0)));
    const std::vector<GroupSupply> plan = supplyGroups(before, drawers_);
    const GroupSupply& supply = plan[static_cast<std::size_t>(group - groups.begin())];
    std::vector<Taken> taken;
    // Ways are used in order until the units are covered, a unit of a way using one piece from
    // each of its drawers: taking 5 from ways of 3 and 4 takes 3, then 2. Units no way covers are
    // not taken.
    for (const WayToServe& way : supply.ways) {
        if (units <= 0)
            break;
        Taken part{std::min(units, way.units), {}};
        for (std::size_t drawer : way.drawers)
            part.parts.push_back(drawers_[drawer].ohms);
        units -= part.units;
        taken.push_back(part);
    }
    if (taken.empty())
        return;
    // The copied edit may run later; each drawer holding a part's value loses the units, never
    // below zero.
    saveChange([taken](std::vector<StockDrawer>& drawers) {
        for (const Taken& part : taken) {
            for (const Decimal& ohms : part.parts) {
                for (StockDrawer& drawer : drawers) {
                    if (drawer.ohms == ohms)
                        drawer.pieces = std::max(0, drawer.pieces - part.units);
                }
            }
        }
    });
    auto& kept = taken_[key];
    kept.insert(kept.end(), taken.begin(), taken.end());
}

// Latest taken go back first, an entry split when fewer return: with 3 of A then 2 of B kept,
// giving back 4 returns 2 of B and 2 of A, leaving 1 of A. Units beyond those kept are ignored.
void StockLink::giveBack(const QString& key, int units)
{
    auto& kept = taken_[key];
    std::vector<Taken> back;
    while (units > 0 && !kept.empty()) {
        Taken& last = kept.back();
        const int n = std::min(units, last.units);
        back.push_back({n, last.parts});
        last.units -= n;
        units -= n;
        if (last.units == 0)
            kept.pop_back();
    }
    if (back.empty())
        return;
    saveChange([back](std::vector<StockDrawer>& drawers) {
        for (const Taken& part : back) {
            for (const Decimal& ohms : part.parts) {
                const auto drawer = std::find_if(drawers.begin(), drawers.end(),
                                                 [&ohms](const StockDrawer& d) { return d.ohms == ohms; });
                // Capped at kMostPieces; a value no drawer holds any more gets a new drawer, and
                // sorting keeps value order.
                if (drawer != drawers.end())
                    drawer->pieces = std::min(stock::kMostPieces, drawer->pieces + part.units);
                else
                    drawers.push_back({ohms, part.units, std::nullopt});
            }
        }
        stock::sortByValue(drawers);
    });
}

void StockLink::saveChange(std::function<void(std::vector<StockDrawer>&)> edit)
{
    saves_.add([this, edit = std::move(edit)](bool wait) {
        // The lock is waited for only on the last try as the window closes; the store's own
        // patience is put back afterwards.
        const int patience = store_.lockPatience();
        store_.setLockPatience(wait ? stock::StockStore::kPatientMs : 0);
        const auto changed = store_.change(edit);
        store_.setLockPatience(patience);
        // Busy: refused only for the lock. A wait that will be retried leaves changeProblem_ as it
        // was, since the window shows waits through PendingSaves.
        const bool busy = !changed && store_.busy();
        // What could not be taken or given back is said with the stock's plan; a wait is said by
        // the window.
        if (!busy || wait)
            changeProblem_ = changed ? QString() : QString::fromStdString(changed.error);
        // A refusal for good goes out without error, so PendingSaves reports no failure; its
        // reason reaches the window through changeProblem_ when refresh() next runs.
        return PendingSaves::Result{busy, busy ? changed.error : std::string()};
    });
}

void StockLink::refresh()
{
    // A failed change is named first, joined to the stock's own problem by a semicolon.
    const stock::StockStore::Read read = store_.read();
    drawers_ = read.drawers;
    problem_ = QString::fromStdString(read.problem);
    if (!changeProblem_.isEmpty())
        problem_ = changeProblem_ + (problem_.isEmpty() ? QString() : QStringLiteral("; ") + problem_);
    // planChanged is emitted here too, as the column's contents change.
    if (!comparing()) {
        model_.setSupplies({});
        emit planChanged();
        return;
    }
    const std::vector<ValueGroup> groups = stillToFind(model_);
    std::vector<GroupSupply> supplies = supplyGroups(groups, drawers_);
    // Supplies line up with groups by index; a group with nothing left to find shows as found,
    // whatever the drawers hold.
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (groups[g].count == 0)
            supplies[g] = {GroupSupply::State::InStock, "gefunden", {}, 0};
    }
    model_.setSupplies(std::move(supplies));
    emit planChanged();
}

void StockLink::openStockWindow()
{
    // Each stockChanged remakes the plan while the modal dialog is open, and once more after it
    // closes.
    stock::StockDialog dialog(store_, &window_);
    connect(&dialog, &stock::StockDialog::stockChanged, this, &StockLink::refresh);
    dialog.exec();
    refresh();
}

void StockLink::saveShoppingList()
{
    // Beside the list, its last suffix replaced: amp.v2.csv suggests amp.v2-einkaufsliste.csv.
    const QString listPath = window_.property("listPath").toString();
    const QFileInfo list(listPath);
    const QString suggested =
        list.absoluteDir().filePath(list.completeBaseName() + QStringLiteral("-einkaufsliste.csv"));
    const QString path = QFileDialog::getSaveFileName(&window_, QStringLiteral("Einkaufsliste speichern"), suggested,
                                                      QStringLiteral("CSV-Dateien (*.csv)"));
    if (path.isEmpty())
        return;
    // What is still to be found and the stock cannot give; without comparing, all of it.
    const std::vector<ValueGroup> groups = stillToFind(model_);
    // Without comparing, an empty stock, so everything still to find is listed.
    const std::vector<GroupSupply> supplies = supplyGroups(groups, comparing() ? drawers_ : std::vector<StockDrawer>{});
    const std::string csv = stock::shoppingCsv(groups, &supplies);
    if (const auto written = files::writeWholeFile(path, QByteArray::fromStdString(csv)); !written)
        QMessageBox::warning(
            &window_, QStringLiteral("Einkaufsliste"),
            QStringLiteral("Die Einkaufsliste lässt sich nicht speichern: ") + QString::fromStdString(written.error));
}

}  // namespace tq::list

#include "moc_stock_link.cpp"
