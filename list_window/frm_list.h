// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// frmList: the parts list window ("Stückliste"), beside the decoder window. It shows what the
// parts-list reader found, grouped by the core, in a table (PartsListModel, BandDelegate); the
// ticks go to the TickStore; selecting a row asks the decoder, by signal, to show that resistor.

#include "bom/parts_list.h"
#include "list_store/tick_store.h"
#include "list_window/band_code_metatype.h"
#include "list_window/list_session.h"
#include "list_window/pending_saves.h"
#include "resistor_list/sorting_sheet.h"
#include "stock/stock_store.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QLabel;
class QScrollArea;
class QPrinter;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

namespace tq::list {

class NaturalSortProxy;
class PartsTableView;
class PartsListModel;
class StockLink;

class frmList : public QWidget {
    Q_OBJECT

public:
    explicit frmList(TickStore& ticks, QWidget* parent = nullptr);
    ~frmList() override;

    // Shows a list read from `path`; `content` is the file's bytes, for its hash.
    void showList(const QString& path, const QByteArray& content, const PartsList& list);

    // The sorting sheet of what is shown, as a PDF file / on a printer (no dialog).
    Outcome<void> savePdf(const QString& path);
    Outcome<void> printTo(QPrinter& printer);

    // A line above the table about how the list came to be opened; hidden when empty.
    void setNote(const QString& text);
    // The resistor entered in the decoder: its row is chosen (the decoder keeps what was entered),
    // or a line says that the list does not have it and what it has instead.
    void showEntry(const BandCode& entered);

    QTableView* table() const;
    // The size that shows every column and row of the list, no wider than `largest` (the hints then
    // wrap into more lines), taller than `largest` when the list is; the hints column and the rows
    // are fitted to it at once.
    QSize firstSize(QSize largest);
    // Sizes and places the window beside the decoder's frame on a screen's `available` part: as
    // large as the list wants where that fits, smaller (never below what shows every button) where
    // it does not. `frame` is what the desktop adds around a window.
    void placeBeside(QRect decoderFrame, QSize frame, QRect available);
    // Puts the window where the user left it, if it was ever closed on a screen still there.
    bool restorePlace();
    QString listPath() const { return session_->path(); }
    // The lists opened last, newest first, for the window's menu of them.
    std::function<QStringList()> recentLists = [] { return QStringList(); };

signals:
    // The user selected a value: show its bands in the decoder.
    void resistorChosen(const tq::BandCode& code);
    // Enter on a value: show it and bring the decoder to the front.
    void resistorActivated(const tq::BandCode& code);
    // The user selected a value no bands can show (the row says why).
    void unshowableChosen();
    // Files dropped on the list window, after the drop has ended: the first is to be opened.
    void listDropped(const QStringList& files);
    // Ctrl+O: another list; the program's info window, asked for from the list's help (F1).
    void openAnotherList();
    // A list chosen from the lists opened last.
    void listWanted(const QString& path);
    void infoWanted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createControls();
    void createFinding();
    void createTable();
    void createMending();
    // The row of buttons under the table, and its widgets in the order Tab goes through them.
    struct ButtonRow {
        QHBoxLayout* row;
        std::vector<QWidget*> tabOrder;
    };
    ButtonRow createButtons();
    void createShortcuts();
    void createStockLink();
    void arrange(const ButtonRow& buttons);
    void askForPdf();
    void askForPrinter();
    // What was found changed, here or by another program: the table, the stock and the summary
    // follow.
    void showFound(const FoundPieces& found, bool here);
    void showSummary();
    // The list as read with the values the user typed for its unreadable rows.
    void showCorrected();
    void typeRowValue();
    void chooseValueColumn(int index);
    void filterRows();
    void sortBy(int column);
    void groupAgain();
    // On a window too narrow for every column, the colour names and the SMD code make room for
    // the hints.
    void dropColumnsForWidth(int width);
    QString placeFile() const;
    std::optional<BandCode> bandsOfRow(int viewRow) const;
    SortingSheet sheet() const;
    // The column of what the stock gives: shown while the list is compared with the stock.
    void showStockPlan();

    TickStore& ticks_;
    stock::StockStore stockStore_;
    // After the stores it saves to: taken down, with a last try, before them.
    std::unique_ptr<PendingSaves> saves_ = std::make_unique<PendingSaves>();
    // The list shown, what was found and its undo; saves through `saves_`, so goes before it.
    std::unique_ptr<ListSession> session_ = std::make_unique<ListSession>(ticks_, *saves_);
    StockLink* stock_ = nullptr;
    PartsListModel* model_ = nullptr;
    NaturalSortProxy* sorted_ = nullptr;
    QLineEdit* search_ = nullptr;
    QCheckBox* missingOnly_ = nullptr;
    QCheckBox* spaceMovesOn_ = nullptr;
    QCheckBox* onePage_ = nullptr;
    PartsTableView* table_ = nullptr;
    QLabel* unreadable_ = nullptr;
    QScrollArea* unreadableArea_ = nullptr;
    QString countsText_;
    QString saveProblem_;  // why the last change of the ticks could not be saved
    QLabel* summary_ = nullptr;
    QLabel* note_ = nullptr;
    QLabel* inHand_ = nullptr;
    bool choosingRow_ = false;     // a row chosen here is being shown in the decoder
    bool followingEntry_ = false;  // a row is chosen for what the decoder shows
    QComboBox* bands_ = nullptr;
    QPushButton* typeValue_ = nullptr;
    QComboBox* valueColumn_ = nullptr;
    QWidget* mending_ = nullptr;  // the ways to mend rows that could not be read
};

}  // namespace tq::list
