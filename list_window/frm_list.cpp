// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "list_window/frm_list.h"

#include "core/quoted_text.h"
#include "files/whole_file.h"
#include "list_window/band_delegate.h"
#include "list_window/list_help.h"
#include "list_window/list_placement.h"
#include "list_window/list_sizing.h"
#include "list_window/natural_sort_proxy.h"
#include "list_window/parts_list_model.h"
#include "list_window/parts_table_view.h"
#include "list_window/row_value_dialog.h"
#include "list_window/sheet_output.h"
#include "list_window/stock_link.h"
#include "resistor_list/entry_in_list.h"
#include "resistor_list/list_search.h"
#include "resistor_list/list_summary.h"
#include "ui/dropped_files.h"
#include "ui/look.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QShowEvent>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace tq::list {

namespace {

// The bands choice: by the value, four, or five.
std::optional<Mode> chosenBands(int index)
{
    return index == 1 ? std::optional(Mode::FourBand) : index == 2 ? std::optional(Mode::FiveBand) : std::nullopt;
}

QPushButton* createButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

}  // namespace

frmList::frmList(TickStore& ticks, QWidget* parent) : QWidget(parent, Qt::Window), ticks_(ticks)
{
    setObjectName(QStringLiteral("frmList"));
    setWindowTitle(QStringLiteral("Stückliste"));
    // The decoder's colours and font, whatever the desktop's scheme.
    setPalette(ui::designedPalette());
    setFont(ui::dialogFont());
    setWindowIcon(ui::programIcon());
    // The program ends with the decoder window, also while a list is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAcceptDrops(true);
    createControls();
}

frmList::~frmList()
{
    // The table is taken down after this window's own members: what its header and rows say while
    // it goes (a column losing its width) must no longer reach them.
    table_->horizontalHeader()->disconnect(this);
    sorted_->disconnect(this);
    table_->selectionModel()->disconnect(this);
}

QTableView* frmList::table() const { return table_; }

void frmList::createControls()
{
    createFinding();
    createTable();
    createMending();
    const ButtonRow buttons = createButtons();
    createShortcuts();
    createStockLink();
    arrange(buttons);
}

// What the list came to, the bands, and finding the part in the hand.
void frmList::createFinding()
{
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("summary"));
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("note"));
    note_->setTextFormat(Qt::PlainText);
    note_->setWordWrap(true);
    note_->hide();
    inHand_ = new QLabel(this);
    inHand_->setObjectName(QStringLiteral("inHand"));
    inHand_->setTextFormat(Qt::PlainText);
    inHand_->setWordWrap(true);
    inHand_->hide();
    // The list rarely says whether the bag holds carbon-film or metal-film parts.
    bands_ = new QComboBox(this);
    bands_->setObjectName(QStringLiteral("bands"));
    bands_->addItems({QStringLiteral("Ringe nach dem Wert"), QStringLiteral("4 Ringe (Kohleschicht)"),
                      QStringLiteral("5 Ringe (Metallschicht)")});
    bands_->setAccessibleName(QStringLiteral("Ringe"));
    connect(bands_, &QComboBox::currentIndexChanged, this, &frmList::groupAgain);

    // Finding the part in the hand: a value in any notation or a reference; what is still missing.
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("search"));
    search_->setPlaceholderText(QStringLiteral("Wert oder Referenz suchen (Strg+F)"));
    search_->setAccessibleName(QStringLiteral("Suchen"));
    search_->installEventFilter(this);
    connect(search_, &QLineEdit::textChanged, this, &frmList::filterRows);
    missingOnly_ = new QCheckBox(QStringLiteral("Nur &fehlende"), this);
    missingOnly_->setObjectName(QStringLiteral("missingOnly"));
    connect(missingOnly_, &QCheckBox::toggled, this, &frmList::filterRows);
    spaceMovesOn_ = new QCheckBox(QStringLiteral("&Leertaste geht weiter"), this);
    spaceMovesOn_->setObjectName(QStringLiteral("spaceMovesOn"));
    spaceMovesOn_->setToolTip(QStringLiteral("Nach dem Abhaken zur nächsten Zeile"));
}

void frmList::createTable()
{
    model_ = new PartsListModel(this);
    sorted_ = new NaturalSortProxy(this);
    sorted_->setSourceModel(model_);
    sorted_->setSortRole(PartsListModel::kSortKeyRole);

    table_ = new PartsTableView(this);
    table_->setObjectName(QStringLiteral("table"));
    table_->setAccessibleName(QStringLiteral("Stückliste"));
    table_->setModel(sorted_);
    auto* delegate = new BandDelegate(table_);
    table_->setItemDelegateForColumn(PartsListModel::Drawing, delegate);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the table for the buttons, as in any dialog; the arrow keys move between cells.
    table_->setTabKeyNavigation(false);
    table_->setSortingEnabled(true);
    table_->sortByColumn(PartsListModel::Value, Qt::AscendingOrder);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(delegate->sizeHint({}, {}).height());
    // Rows grow for wrapped references and hints, never below the drawing's height.
    table_->verticalHeader()->setMinimumSectionSize(delegate->sizeHint({}, {}).height());
    table_->horizontalHeader()->setStretchLastSection(true);
    // What the stock gives stands before the hints, which stretch as the last column.
    table_->horizontalHeader()->moveSection(PartsListModel::Stock, PartsListModel::Hints);
    // Hints and warnings wrap within the drawing's row height.
    table_->setWordWrap(true);
    table_->installEventFilter(this);
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // A row chosen for the decoder's entry leaves the entry as the user made it.
                if (followingEntry_)
                    return;
                inHand_->hide();
                const QScopedValueRollback choosing(choosingRow_, true);
                if (const auto code = bandsOfRow(current.row()))
                    emit resistorChosen(*code);
                else if (current.isValid())
                    emit unshowableChosen();
            });
    connect(model_, &PartsListModel::foundChanged, session_.get(), &ListSession::recordFound);
    connect(session_.get(), &ListSession::foundChanged, this, &frmList::showFound);
}

// The rows that could not be read, and the ways to mend them.
void frmList::createMending()
{
    // However many rows could not be read, the table keeps its room: they scroll in a few lines.
    unreadable_ = new QLabel;
    unreadable_->setObjectName(QStringLiteral("unreadable"));
    unreadable_->setTextFormat(Qt::PlainText);
    unreadable_->setWordWrap(true);
    unreadable_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    unreadableArea_ = new QScrollArea(this);
    unreadableArea_->setObjectName(QStringLiteral("unreadableArea"));
    unreadableArea_->setWidget(unreadable_);
    unreadableArea_->setWidgetResizable(true);
    unreadableArea_->setFrameShape(QFrame::NoFrame);
    unreadableArea_->setMaximumHeight(QFontMetrics(font()).lineSpacing() * 7 + 8);
    // Rows the list could not read: their values typed here, kept beside the ticks, never in the file.
    typeValue_ = createButton(this, "typeValue", QStringLiteral("Wert &eintragen…"));
    typeValue_->setToolTip(
        QStringLiteral("Den Wert einer Zeile eintragen, die nicht gelesen werden konnte; die Datei "
                       "bleibt, wie sie ist"));
    connect(typeValue_, &QPushButton::clicked, this, &frmList::typeRowValue);
    valueColumn_ = new QComboBox(this);
    valueColumn_->setObjectName(QStringLiteral("valueColumn"));
    valueColumn_->setAccessibleName(QStringLiteral("Wertspalte"));
    valueColumn_->setToolTip(
        QStringLiteral("Die Spalte, aus der die Werte gelesen werden; die Datei bleibt, wie sie ist"));
    connect(valueColumn_, &QComboBox::activated, this, &frmList::chooseValueColumn);
    mending_ = new QWidget(this);
    auto* mending = new QHBoxLayout(mending_);
    mending->setContentsMargins(0, 0, 0, 0);
    mending->addWidget(typeValue_);
    mending->addWidget(valueColumn_);
    mending->addStretch();
    mending_->hide();
}

frmList::ButtonRow frmList::createButtons()
{
    auto* pdf = createButton(this, "savePdf", QStringLiteral("Als &PDF speichern…"));
    auto* print = createButton(this, "print", QStringLiteral("&Drucken…"));
    auto* close = createButton(this, "close", QStringLiteral("S&chließen"));
    auto* reset = createButton(this, "resetTicks", QStringLiteral("Häkchen &zurücksetzen"));
    // The lists opened last, read when the menu opens: another window may have added one.
    auto* recent = createButton(this, "recent", QStringLiteral("Zuletzt &geöffnet"));
    auto* recentMenu = new QMenu(recent);
    recentMenu->setObjectName(QStringLiteral("recentMenu"));
    recent->setMenu(recentMenu);
    connect(recentMenu, &QMenu::aboutToShow, this, [this, recentMenu] {
        recentMenu->clear();
        const QStringList lists = recentLists();
        for (const QString& path : lists) {
            QAction* action =
                recentMenu->addAction(QFileInfo(path).fileName(), this, [this, path] { emit listWanted(path); });
            action->setToolTip(path);
        }
        if (lists.isEmpty())
            recentMenu->addAction(QStringLiteral("(noch keine)"))->setEnabled(false);
    });
    reset->setToolTip(QStringLiteral("Für den nächsten Bausatz; Strg+Z nimmt es zurück"));
    // The sheet follows "Nur fehlende"; a small kit fits one page.
    onePage_ = new QCheckBox(QStringLiteral("Blatt auf &einer Seite"), this);
    onePage_->setObjectName(QStringLiteral("onePage"));
    onePage_->setToolTip(QStringLiteral("Das Sortierblatt kleiner, damit es auf eine Seite passt"));
    pdf->setToolTip(QStringLiteral("Strg+S"));
    print->setToolTip(QStringLiteral("Strg+P"));
    connect(pdf, &QPushButton::clicked, this, &frmList::askForPdf);
    connect(print, &QPushButton::clicked, this, &frmList::askForPrinter);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(reset, &QPushButton::clicked, session_.get(), &ListSession::resetFound);
    auto* row = new QHBoxLayout;
    row->addWidget(reset);
    row->addWidget(recent);
    row->addStretch();
    row->addWidget(onePage_);
    row->addWidget(pdf);
    row->addWidget(print);
    row->addWidget(close);
    return {row, {onePage_, pdf, print, close, reset, recent}};
}

// The keys people know from every other window; F1 as in the decoder.
void frmList::createShortcuts()
{
    const auto shortcut = [this](QKeySequence keys, auto slot) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence::Save, [this] { askForPdf(); });
    shortcut(QKeySequence::Print, [this] { askForPrinter(); });
    shortcut(QKeySequence::Open, [this] { emit openAnotherList(); });
    shortcut(QKeySequence(Qt::Key_F1), [this] {
        if (showListHelp(this))
            emit infoWanted();
    });
    shortcut(QKeySequence::Find, [this] {
        search_->setFocus();
        search_->selectAll();
    });
    for (int column = 0; column < PartsListModel::ColumnCount && column < 9; ++column)
        shortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + column)), [this, column] { sortBy(column); });
    // Every key the desktop binds (Ctrl+Shift+Z and Ctrl+Y for redo), not only the first.
    connect(new QShortcut(QKeySequence::Undo, this), &QShortcut::activated, &session_->undoStack(), &QUndoStack::undo);
    connect(new QShortcut(QKeySequence::Redo, this), &QShortcut::activated, &session_->undoStack(), &QUndoStack::redo);
}

// What the stock gives beside the list, and the saves that may wait for it.
void frmList::createStockLink()
{
    stock_ = new StockLink(stockStore_, *saves_, *model_, *this);
    connect(saves_.get(), &PendingSaves::waitingChanged, this, [this] {
        // Pieces kept back while the stock was held are taken now: the plan follows.
        if (saves_->waitingFor().isEmpty())
            stock_->refresh();
        showSummary();
    });
    connect(saves_.get(), &PendingSaves::failed, this, [this](const QString& why) {
        saveProblem_ = why;
        showSummary();
    });
    connect(stock_, &StockLink::planChanged, this, &frmList::showStockPlan);
}

void frmList::arrange(const ButtonRow& buttons)
{
    auto* layout = new QVBoxLayout(this);
    // The table first: it has the keyboard when the window opens; the choice of bands comes last.
    QWidget* previous = table_;
    for (QWidget* next : buttons.tabOrder) {
        setTabOrder(previous, next);
        previous = next;
    }
    setTabOrder(previous, bands_);
    setTabOrder(bands_, search_);
    setTabOrder(search_, missingOnly_);
    setTabOrder(missingOnly_, spaceMovesOn_);
    setTabOrder(spaceMovesOn_, stock_->button());
    table_->setFocus();
    auto* top = new QHBoxLayout;
    top->addWidget(summary_, 1);
    top->addWidget(bands_);
    layout->addLayout(top);
    auto* finding = new QHBoxLayout;
    finding->addWidget(search_, 1);
    finding->addWidget(missingOnly_);
    finding->addWidget(spaceMovesOn_);
    finding->addWidget(stock_->button());
    layout->addLayout(finding);
    layout->addWidget(note_);
    layout->addWidget(inHand_);
    layout->addWidget(table_, 1);
    layout->addWidget(unreadableArea_);
    layout->addWidget(mending_);
    layout->addLayout(buttons.row);
}

void frmList::showList(const QString& path, const QByteArray& content, const PartsList& list)
{
    session_->open(path, content, list);
    showCorrected();
    setWindowTitle(QStringLiteral("Stückliste – ") + QFileInfo(path).fileName());
    setProperty("listPath", session_->path());
}

void frmList::showStockPlan()
{
    const bool hide = !stock_->comparing();
    if (table_->isColumnHidden(PartsListModel::Stock) != hide) {
        table_->setColumnHidden(PartsListModel::Stock, hide);
        if (!hide) {
            table_->resizeColumnToContents(PartsListModel::Stock);
            table_->limitStockWidth();
        }
    }
    // The column's texts change the rows' heights only while it is shown.
    if (!hide) {
        table_->rowsChanged();
    }
    // A stock that cannot be used says so where the eye goes first.
    if (!stock_->problem().isEmpty() && !summary_->text().contains(stock_->problem()))
        summary_->setText(summary_->text() + QStringLiteral(" – ") + stock_->problem());
}

void frmList::typeRowValue()
{
    const auto typed = askForRowValue(this, session_->listAsRead().unreadable, ticks_.corrections(session_->path()));
    if (!typed)
        return;
    if (const auto kept = ticks_.setCorrection(session_->path(), *typed); !kept) {
        QMessageBox::warning(this, QStringLiteral("Stückliste"), QString::fromStdString(kept.error));
        return;
    }
    const int row = table_->currentIndex().row();
    session_->refresh();
    showCorrected();
    if (row >= 0 && row < sorted_->rowCount())
        table_->setCurrentIndex(sorted_->index(row, PartsListModel::Value));
}

// The list is read again from the column chosen (the first entry: as the reader chooses).
void frmList::chooseValueColumn(int index)
{
    if (const auto kept = ticks_.setValueColumn(session_->path(), valueColumn_->itemData(index).toString()); !kept) {
        QMessageBox::warning(this, QStringLiteral("Stückliste"), QString::fromStdString(kept.error));
        return;
    }
    emit listWanted(session_->path());
}

void frmList::showCorrected()
{
    const PartsList& asRead = session_->listAsRead();
    const QString& path = session_->path();
    // The column choice where the list is a table; both where rows could not be read or a choice
    // was made before.
    const QString chosen = ticks_.valueColumn(path);
    valueColumn_->clear();
    valueColumn_->addItem(QStringLiteral("Wertspalte: wie gelesen"));
    for (std::size_t c = 0; c < asRead.columnNames.size(); ++c) {
        const QString name = QString::fromStdString(asRead.columnNames[c]);
        valueColumn_->addItem(
            QStringLiteral("Wertspalte: %1").arg(QString::fromStdString(quotedText(asRead.columnNames[c]))), name);
        if (!chosen.isEmpty() && name == chosen && static_cast<int>(c) == asRead.valueColumn)
            valueColumn_->setCurrentIndex(valueColumn_->count() - 1);
    }
    valueColumn_->setVisible(!asRead.columnNames.empty());
    mending_->setVisible(!asRead.unreadable.empty() || !chosen.isEmpty());
    typeValue_->setEnabled(!asRead.unreadable.empty());
    typeValue_->setText(session_->corrected() > 0
                            ? QStringLiteral("Werte &eintragen (%1 eingetragen)…").arg(session_->corrected())
                            : QStringLiteral("Wert &eintragen…"));
    session_->setBands(chosenBands(bands_->currentIndex()));
    const view::ListView& shown = session_->view();
    if (!session_->carriedNote().isEmpty())
        saveProblem_.clear();
    model_->setGroups(shown.groups, session_->found());
    stock_->foundKnown(session_->found());
    table_->sizeColumnsToList(stock_->comparing());
    if (isVisible())
        dropColumnsForWidth(width());
    table_->fitRowHeights();

    countsText_ = QString::fromStdString(countsText(shown.summary));
    if (!shown.summary.unreadableLines.empty())
        countsText_ += QStringLiteral("; %1 unlesbar").arg(shown.summary.unreadableLines.size());
    QStringList rows;
    for (const std::string& row : shown.unreadable)
        rows << QString::fromStdString(row);
    unreadable_->setText(rows.isEmpty() ? QString() : "Unlesbare Zeilen:\n" + rows.join(QLatin1Char('\n')));
    unreadableArea_->setVisible(!rows.isEmpty());
    showSummary();
    if (model_->rowCount() > 0)
        table_->setCurrentIndex(sorted_->index(0, PartsListModel::Value));
}

std::optional<BandCode> frmList::bandsOfRow(int viewRow) const
{
    const QVariant bands = sorted_->index(viewRow, PartsListModel::Drawing).data(PartsListModel::kBandsRole);
    return bands.isValid() ? std::optional<BandCode>(bands.value<BandCode>()) : std::nullopt;
}

bool frmList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int row = table_->currentIndex().row();
        if (key->key() == Qt::Key_Space && row >= 0) {
            const int ticked = sorted_->mapToSource(sorted_->index(row, 0)).row();
            model_->toggle(ticked);
            // On to the next value; where the ticked row left the filter, the next one took its
            // place already.
            const bool stayed = sorted_->mapToSource(table_->currentIndex()).row() == ticked;
            const int next = stayed ? row + 1 : row;
            if (spaceMovesOn_->isChecked() && next < sorted_->rowCount())
                table_->setCurrentIndex(sorted_->index(next, PartsListModel::Value));
            return true;
        }
        // Pieces of a value found one by one: "+" one more, "-" one less.
        if ((key->text() == QLatin1String("+") || key->text() == QLatin1String("-")) && row >= 0) {
            model_->addPiece(sorted_->mapToSource(sorted_->index(row, 0)).row(),
                             key->text() == QLatin1String("+") ? 1 : -1);
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && row >= 0) {
            if (const auto code = bandsOfRow(row))
                emit resistorActivated(*code);
            return true;
        }
    }
    if (watched == search_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Down or Enter: to the rows found; Esc empties the field before it closes the window.
        if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            table_->setFocus();
            if (!table_->currentIndex().isValid() && sorted_->rowCount() > 0)
                table_->setCurrentIndex(sorted_->index(0, PartsListModel::Value));
            return true;
        }
        if (key->key() == Qt::Key_Escape && !search_->text().isEmpty()) {
            search_->clear();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmList::filterRows()
{
    const ListSearch search(search_->text().toStdString());
    const bool missingOnly = missingOnly_->isChecked();
    sorted_->setRowFilter([this, search, missingOnly](int row) {
        const ValueGroup& group = model_->groups()[static_cast<std::size_t>(row)];
        return search.matches(group) && !(missingOnly && model_->isTicked(group));
    });
    // The first value found is chosen, so that Enter shows it and Space ticks it.
    if (!table_->currentIndex().isValid() && sorted_->rowCount() > 0)
        table_->setCurrentIndex(sorted_->index(0, PartsListModel::Value));
    table_->fitRowHeights();
}

// Ctrl+1 … Ctrl+9: sorted by that column, again for the other direction.
void frmList::sortBy(int column)
{
    const QHeaderView* header = table_->horizontalHeader();
    const Qt::SortOrder order =
        header->sortIndicatorSection() == column && header->sortIndicatorOrder() == Qt::AscendingOrder
            ? Qt::DescendingOrder
            : Qt::AscendingOrder;
    table_->sortByColumn(column, order);
}

void frmList::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmList::showFound(const FoundPieces& found, bool here)
{
    model_->setFound(found);
    if (here) {
        saveProblem_.clear();
        stock_->foundChangedHere(found);
    } else {
        stock_->foundKnown(found);
    }
    showSummary();
}

void frmList::groupAgain()
{
    const int row = table_->currentIndex().row();
    session_->setBands(chosenBands(bands_->currentIndex()));
    model_->setGroups(session_->view().groups, session_->found());
    table_->fitRowHeights();
    if (row >= 0 && row < sorted_->rowCount())
        table_->setCurrentIndex(sorted_->index(row, PartsListModel::Value));
}

void frmList::showSummary()
{
    // What is done at a glance, then what the list came to.
    int found = 0;
    for (const ValueGroup& group : model_->groups())
        found += model_->isTicked(group) ? 1 : 0;
    QString text = QStringLiteral("%1 von %2 Werten gefunden · ").arg(found).arg(model_->groups().size()) + countsText_;
    // Why, in the store's words: a file left unreadable by a run as root is the user's to mend; a
    // program stopped with Ctrl+Z that holds the lock, the user's to let go on.
    if (!saves_->waitingFor().isEmpty())
        text += QStringLiteral(" – noch nicht gespeichert, sobald die Sperre frei ist: ") + saves_->waitingFor();
    if (!saveProblem_.isEmpty())
        text += QStringLiteral(" – ") + saveProblem_;
    summary_->setText(text);
}

QSize frmList::firstSize(QSize largest)
{
    const QMargins margins = layout()->contentsMargins();
    const int spacing = layout()->spacing();
    TableMeasures measures;
    measures.fixedWidth = margins.left() + margins.right() + table_->frameWidth() * 2;
    for (int column = 0; column < PartsListModel::ColumnCount; ++column) {
        if (column != PartsListModel::Hints && !table_->isColumnHidden(column))
            measures.fixedWidth += table_->columnWidth(column);
    }
    measures.hintsNaturalWidth = table_->hintsNaturalWidth();
    measures.minimumColumnWidth = table_->horizontalHeader()->minimumSectionSize();
    measures.tableChromeHeight = table_->frameWidth() * 2 + table_->horizontalHeader()->sizeHint().height();
    measures.horizontalScrollBarHeight = table_->horizontalScrollBar()->sizeHint().height();
    measures.verticalScrollBarWidth = table_->verticalScrollBar()->sizeHint().width();
    // The summary shares its row with the taller choice of bands; the window's own button is
    // measured, in the window's font (a new one would take the desktop's).
    measures.around = std::max(summary_->sizeHint().height(), bands_->sizeHint().height()) +
                      std::max(search_->sizeHint().height(), missingOnly_->sizeHint().height()) + spacing * 4 +
                      findChild<QPushButton*>(QStringLiteral("close"))->sizeHint().height() + margins.top() +
                      margins.bottom();
    if (!unreadableArea_->isHidden())
        measures.around += unreadableArea_->maximumHeight();
    if (!mending_->isHidden())
        measures.around += mending_->sizeHint().height() + spacing;
    if (!note_->isHidden())
        measures.around += note_->sizeHint().height() + spacing;

    const auto rowsHeight = [this](int hints, int limit) {
        // Set now, so that the rows take their heights before the window is first drawn.
        if (table_->columnWidth(PartsListModel::Hints) != hints)
            table_->setColumnWidth(PartsListModel::Hints, hints);
        table_->fitRowHeights(PartsTableView::FitWhen::EvenHidden);
        int height = 0;
        for (int row = 0; row < sorted_->rowCount() && height <= limit; ++row)
            height += table_->rowHeight(row);
        return height;
    };
    return tq::list::firstSize(measures, largest, rowsHeight).size;
}

void frmList::showEntry(const BandCode& entered)
{
    if (choosingRow_)
        return;
    const std::optional<EntryInList> found = findEntry(model_->groups(), entered);
    if (!found)
        return;
    const QScopedValueRollback following(followingEntry_, true);
    const QModelIndex row =
        found->group ? sorted_->mapFromSource(model_->index(static_cast<int>(*found->group), PartsListModel::Value))
                     : QModelIndex();
    if (row.isValid()) {
        table_->setCurrentIndex(row);
        table_->scrollTo(row);
    } else {
        // Nothing chosen, so that Space ticks no other value.
        table_->selectionModel()->clearCurrentIndex();
        table_->clearSelection();
    }
    inHand_->setText(QString::fromStdString(found->message));
    inHand_->setVisible(!found->message.empty());
}

void frmList::placeBeside(QRect decoderFrame, QSize frame, QRect available)
{
    const QSize wanted = fittedSize(firstSize(fittedSize(available.size(), available)), available);
    const QRect placed = tq::list::placeBeside(wanted + frame, minimumSizeHint() + frame, decoderFrame, available);
    const QSize size = placed.size() - frame;
    // Smaller than the list wanted: its hints wrap into the width there is.
    if (size != wanted)
        firstSize(size);
    resize(size);
    move(placed.topLeft());
}

void frmList::setNote(const QString& text)
{
    QString both = text;
    if (!session_->carriedNote().isEmpty())
        both += (both.isEmpty() ? QString() : QStringLiteral(" ")) + session_->carriedNote();
    note_->setText(both);
    note_->setVisible(!both.isEmpty());
}

// The window's place in the list's own data folder, beside the ticks; never in the decoder's
// settings.
QString frmList::placeFile() const
{
    return QFileInfo(ticks_.fileName()).dir().filePath(QStringLiteral("list-window.ini"));
}

bool frmList::restorePlace()
{
    const QSettings place(placeFile(), QSettings::IniFormat);
    const QByteArray geometry = place.value(QStringLiteral("geometry")).toByteArray();
    // Qt keeps a restored window on a screen that is there now.
    return !geometry.isEmpty() && restoreGeometry(geometry);
}

void frmList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    table_->fitRowHeights();
}

void frmList::dropColumnsForWidth(int width)
{
    const QMargins margins = layout()->contentsMargins();
    table_->dropColumnsForWidth(width, margins.left() + margins.right());
}

void frmList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    dropColumnsForWidth(event->size().width());
}

void frmList::hideEvent(QHideEvent* event)
{
    // Never written through a link or into anything but a regular file.
    if (!event->spontaneous() && !files::refusedTarget(placeFile())) {
        QSettings place(placeFile(), QSettings::IniFormat);
        place.setValue(QStringLiteral("geometry"), saveGeometry());
    }
    QWidget::hideEvent(event);
}

void frmList::dragEnterEvent(QDragEnterEvent* event)
{
    if (!ui::droppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void frmList::dropEvent(QDropEvent* event)
{
    // As on the decoder; opened once the drop has ended.
    const QStringList files = ui::droppedFiles(event->mimeData());
    if (!files.isEmpty()) {
        event->acceptProposedAction();
        QTimer::singleShot(0, this, [this, files] { emit listDropped(files); });
    }
}

void frmList::changeEvent(QEvent* event)
{
    // Another program may have ticked values of the same list meanwhile.
    // (Not while changes of this window wait to be saved: the file does not hold them yet.)
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !session_->path().isEmpty() &&
        saves_->waitingFor().isEmpty()) {
        session_->takeFoundFromStore();
        showSummary();
    }
    QWidget::changeEvent(event);
}

SortingSheet frmList::sheet() const
{
    // Compared with the stock: which drawer or which parts, for what is still to be found.
    SortingSheet content =
        view::sheetOf(session_->view(), QFileInfo(session_->path()).fileName().toStdString(),
                      QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")).toStdString(), model_->supplies());
    for (const ValueGroup& group : content.groups)
        content.found.push_back(model_->isTicked(group));
    content.missingOnly = missingOnly_->isChecked();
    content.onePage = onePage_->isChecked();
    return content;
}

Outcome<void> frmList::savePdf(const QString& path) { return saveSheetPdf(sheet(), path); }

Outcome<void> frmList::printTo(QPrinter& printer)
{
    return printSheet(sheet(), printer, QFileInfo(session_->path()).fileName());
}

void frmList::askForPdf()
{
    const QFileInfo list(session_->path());
    askToSaveSheet(this, sheet(), list.dir().filePath(list.completeBaseName() + QStringLiteral(" Sortierblatt.pdf")));
}

void frmList::askForPrinter() { askToPrintSheet(this, sheet(), QFileInfo(session_->path()).fileName()); }

}  // namespace tq::list

#include "moc_frm_list.cpp"
