// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// The stock in the windows: the parts list compared with the drawers, ticks that take pieces and
// an undo that gives them back, and the stock window's changes saved at once and undoable.
#include "bom/parts_list.h"
#include "list_window/frm_list.h"
#include "list_window/parts_list_model.h"
#include "stock_window/stock_dialog.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Makes the parent folders first, because the stock file lies two folders deep in the temporary
// folder; true only if every byte was written.
bool writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    // A missing file reads as "(missing)" rather than as empty, so a failing comparison tells a
    // missing file from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// The text of `column` in the row whose value reads `value`.
QString cell(const QTableView* table, const QString& value, int column)
{
    // Matches on the displayed value, such as "4.7 KΩ", and takes the first matching row; the
    // fallback names the value, so a failure shows which row was not found.
    const QAbstractItemModel* model = table->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, tq::list::PartsListModel::Value).data().toString() == value)
            return model->index(row, column).data().toString();
    }
    return QStringLiteral("(no row %1)").arg(value);
}

// Sets the check state through the model on the Found column, as a click would, and ticks every
// row with that value.
void tick(QTableView* table, const QString& value, Qt::CheckState state)
{
    QAbstractItemModel* model = table->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, tq::list::PartsListModel::Value).data().toString() == value)
            model->setData(model->index(row, tq::list::PartsListModel::Found), state, Qt::CheckStateRole);
    }
}

// Against the stock written in init, 4k7 is served from its drawer, 5k 1 % by two 10k in parallel,
// and 33k 1 % has to be bought.
const QByteArray kList = "Reference,Value\nR1,4k7\nR2,5k 1%\nR3,33k 1%\n";

}  // namespace

class TestStockWindow : public QObject {
    Q_OBJECT

private slots:
    // Each test gets a fresh folder; the XDG variables point the programs' config and data into
    // it, where stockFile lies under the data folder.
    void init();
    void cleanup();
    void theListIsComparedWithTheStock();
    void tickingTakesPiecesAndUndoGivesThemBack();
    void piecesTakenWhileAnotherProgramHoldsTheStockAreTakenLater();
    void theStockWindowSavesEachChangeAndUndoes();
    void aDamagedStockIsSaidAndLeftAsItIs();

private:
    // The list window with kList shown.
    std::unique_ptr<tq::list::frmList> listWindow();
    QString stockFile() const { return dir_->filePath("data/tarvo-quarnel/vorrat.csv"); }

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<tq::list::TickStore> ticks_;
};

void TestStockWindow::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_->filePath("config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir_->filePath("data")));
    ticks_ = std::make_unique<tq::list::TickStore>(dir_->filePath("data/ticks.json"));
    // The stock is written in short notation with LF lines; once the program saves it, the values
    // read in plain ohms with CRLF lines, as the later comparisons expect.
    QVERIFY(writeFile(stockFile(), "Wert,Anzahl,Toleranz\n4k7,20,1\n10k,2,1\n"));
}

void TestStockWindow::cleanup()
{
    // The tick store goes before the folder that holds its file is removed.
    ticks_.reset();
    dir_.reset();
}

std::unique_ptr<tq::list::frmList> TestStockWindow::listWindow()
{
    // The window takes the tick store by reference, so ticks_ must outlive the window.
    auto window = std::make_unique<tq::list::frmList>(*ticks_);
    const QString path = dir_->filePath("board.csv");
    writeFile(path, kList);
    const auto list = tq::bom::readPartsList(kList, tq::bom::ReadOptions(path));
    window->showList(path, kList, *list.value);
    window->show();
    return window;
}

void TestStockWindow::theListIsComparedWithTheStock()
{
    const auto window = listWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTableView* table = window->table();
    using tq::list::PartsListModel;
    QVERIFY(!table->isColumnHidden(PartsListModel::Stock));
    QCOMPARE(cell(table, "4.7 KΩ", PartsListModel::Stock), QStringLiteral("im Vorrat: 20 Stück"));
    // Two 10k parts in parallel make exactly 5k; with 1 % parts the worst case is −1 % to +1 %,
    // and a second line names each part with its colour bands.
    QCOMPARE(cell(table, "5 KΩ 1 %", PartsListModel::Stock),
             QStringLiteral("10 KΩ ∥ 10 KΩ = 5 KΩ (±0 %; schlimmstenfalls −1 % bis +1 %)\n"
                            "Teile: 10 KΩ 1 % braun schwarz schwarz rot braun; 10 KΩ 1 % braun schwarz schwarz rot "
                            "braun"));
    QCOMPARE(cell(table, "33 KΩ 1 %", PartsListModel::Stock), QStringLiteral("kaufen"));
    // It stands before the hints, which stretch as the last column.
    QCOMPARE(table->horizontalHeader()->visualIndex(PartsListModel::Stock),
             table->horizontalHeader()->visualIndex(PartsListModel::Hints) - 1);
    // Rows grow to show the parts on their own line.
    const int rowHeight = table->rowHeight(1);

    auto* compare = window->findChild<QAction*>(QStringLiteral("compareWithStock"));
    QVERIFY(compare && compare->isChecked());
    // Unchecking the comparison hides the Stock column, empties its cells and lets the tall row
    // shrink back.
    compare->setChecked(false);
    QVERIFY(table->isColumnHidden(PartsListModel::Stock));
    QCOMPARE(cell(table, "4.7 KΩ", PartsListModel::Stock), QString());
    QVERIFY(table->rowHeight(1) <= rowHeight);
}

void TestStockWindow::tickingTakesPiecesAndUndoGivesThemBack()
{
    const auto window = listWindow();
    window->activateWindow();
    // The window must be active, because the undo keys below go to whichever widget has focus.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* take = window->findChild<QAction*>(QStringLiteral("takeFromStock"));
    QVERIFY(take);
    take->setChecked(true);
    QTableView* table = window->table();
    using tq::list::PartsListModel;

    tick(table, "5 KΩ 1 %", Qt::Checked);
    // Ticking 5k takes both 10k pieces, 2 → 0, and the file is saved at once.
    QCOMPARE(contentOf(stockFile()), QByteArray("Wert,Anzahl,Toleranz\r\n4700,20,1\r\n10000,0,1\r\n"));
    QCOMPARE(cell(table, "5 KΩ 1 %", PartsListModel::Stock), QStringLiteral("gefunden"));
    tick(table, "4.7 KΩ", Qt::Checked);
    // One 4k7 is taken, 20 → 19.
    QCOMPARE(contentOf(stockFile()), QByteArray("Wert,Anzahl,Toleranz\r\n4700,19,1\r\n10000,0,1\r\n"));
    // Nothing in stock, nothing taken.
    tick(table, "33 KΩ 1 %", Qt::Checked);
    QCOMPARE(contentOf(stockFile()), QByteArray("Wert,Anzahl,Toleranz\r\n4700,19,1\r\n10000,0,1\r\n"));

    table->setFocus();
    // Three undos reverse the three ticks, including the one that took nothing, and the stock
    // returns to 20 and 2; the 5k row offers the combination again.
    for (int undo = 0; undo < 3; ++undo)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(contentOf(stockFile()), QByteArray("Wert,Anzahl,Toleranz\r\n4700,20,1\r\n10000,2,1\r\n"));
    QCOMPARE(cell(table, "5 KΩ 1 %", PartsListModel::Stock).section('\n', 0, 0),
             QStringLiteral("10 KΩ ∥ 10 KΩ = 5 KΩ (±0 %; schlimmstenfalls −1 % bis +1 %)"));

    // Without the choice, a tick leaves the stock alone.
    take->setChecked(false);
    tick(table, "4.7 KΩ", Qt::Checked);
    QCOMPARE(contentOf(stockFile()), QByteArray("Wert,Anzahl,Toleranz\r\n4700,20,1\r\n10000,2,1\r\n"));
}

// Another program holds the stock (stopped with Ctrl+Z, say): a tick goes through at once, the
// pieces it takes wait, the window says why, and they are taken once the stock is free.
void TestStockWindow::piecesTakenWhileAnotherProgramHoldsTheStockAreTakenLater()
{
    const auto window = listWindow();
    window->findChild<QAction*>(QStringLiteral("takeFromStock"))->setChecked(true);
    QProcess holder;
    // With --hold, the helper takes the lock beside the stock file and prints "held"; waiting for
    // that line makes sure the lock is held before the tick.
    holder.start(QStringLiteral(TQ_TICK_WRITER), {"--hold", stockFile() + ".lock"});
    QVERIFY(holder.waitForReadyRead(10000));
    QVERIFY(holder.readAll().startsWith("held"));

    tick(window->table(), "4.7 KΩ", Qt::Checked);
    // While the lock is held, the file keeps its first form, short notation with LF lines.
    QCOMPARE(contentOf(stockFile()), QByteArray("Wert,Anzahl,Toleranz\n4k7,20,1\n10k,2,1\n"));
    auto* summary = window->findChild<QLabel*>(QStringLiteral("summary"));
    QVERIFY2(summary->text().contains(QStringLiteral("noch nicht gespeichert")), qPrintable(summary->text()));

    holder.kill();
    QVERIFY(holder.waitForFinished());
    // After the holder dies, the waiting take is written within 15 s.
    QTRY_COMPARE_WITH_TIMEOUT(contentOf(stockFile()), QByteArray("Wert,Anzahl,Toleranz\r\n4700,19,1\r\n10000,2,1\r\n"),
                              15000);
    QTRY_VERIFY(!summary->text().contains(QStringLiteral("noch nicht gespeichert")));
}

void TestStockWindow::theStockWindowSavesEachChangeAndUndoes()
{
    tq::stock::StockStore store(stockFile());
    tq::stock::StockDialog dialog(store);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("stockTable"));
    QCOMPARE(table->rowCount(), 2);

    auto* value = dialog.findChild<QLineEdit*>(QStringLiteral("newValue"));
    value->setFocus();
    // A typed value becomes a drawer of 10 pieces with no tolerance, sorted first by value and
    // saved at once.
    QTest::keyClicks(value, QStringLiteral("2k2"));
    QTest::keyClick(value, Qt::Key_Return);
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("2.2 KΩ"));
    QCOMPARE(contentOf(stockFile()), QByteArray("Wert,Anzahl,Toleranz\r\n2200,10,\r\n4700,20,1\r\n10000,2,1\r\n"));

    // A kit adds its pieces to the drawers there are.
    dialog.addDrawers(*tq::builtInKit("e12"), QStringLiteral("Bausatz „e12“"));
    // All three existing values belong to e12, so the rows come to 61 rather than 64, and 4700
    // gets 20 + 10 = 30 pieces while keeping its 1 %.
    QCOMPARE(table->rowCount(), 61);
    QVERIFY(contentOf(stockFile()).contains("\r\n4700,30,1\r\n"));

    // A count that is none is refused, and the file stays as it is.
    const QByteArray before = contentOf(stockFile());
    // Row 0 is the 10 Ω drawer with 10 pieces; the negative count is refused, and the cell returns
    // to "10".
    table->item(0, 1)->setText(QStringLiteral("-3"));
    QCOMPARE(contentOf(stockFile()), before);
    QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("status"))->text().contains(QStringLiteral("keine Stückzahl")));
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("10"));

    table->setFocus();
    // The first undo removes the kit and the second the 2k2 drawer, so the refused edit left no
    // step to undo; Ctrl+Shift+Z then brings the drawer back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(table->rowCount(), 3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(contentOf(stockFile()), QByteArray("Wert,Anzahl,Toleranz\r\n4700,20,1\r\n10000,2,1\r\n"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(table->rowCount(), 3);
}

void TestStockWindow::aDamagedStockIsSaidAndLeftAsItIs()
{
    const QByteArray damaged("Wert,Anzahl\n4k7,viele\n");
    QVERIFY(writeFile(stockFile(), damaged));
    const auto window = listWindow();
    window->findChild<QAction*>(QStringLiteral("compareWithStock"))->setChecked(true);
    QVERIFY(window->findChild<QLabel*>(QStringLiteral("summary"))
                ->text()
                .contains(QStringLiteral("Der Vorrat „vorrat.csv“ ist beschädigt (Zeile 2: die Anzahl „viele“")));
    QCOMPARE(cell(window->table(), "4.7 KΩ", tq::list::PartsListModel::Stock), QStringLiteral("kaufen"));
    QCOMPARE(contentOf(stockFile()), damaged);
}

// The windows need a full application object, unlike the kit test's QTEST_APPLESS_MAIN.
QTEST_MAIN(TestStockWindow)
#include "tst_stock_window.moc"
