// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// The parts list window beside the decoder (offscreen): how a list gets in (argument, drop,
// Ctrl+O), what a file that cannot be used does, ticks that outlive the window, a chosen value in
// the decoder, the sheet saved and printed, and the decoder's settings left as they were.
#include "tests/widget_helpers.h"

#include "drawing/resistor_drawing.h"
#include "drawing/twips.h"
#include "list_store/tick_store.h"
#include "list_window/frm_list.h"
#include "list_window/list_controller.h"
#include "list_window/list_placement.h"
#include "list_window/parts_list_model.h"
#include "list_window/qt_texts.h"
#include "settings/data_folder.h"
#include "settings/recent_lists.h"
#include "ui/app_setup.h"
#include "ui/frm_main.h"

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCryptographicHash>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <sys/stat.h>

using tq::list::frmList;
using tq::list::ListController;
using tq::list::PartsListModel;
using tq::list::TickStore;
using tq::ui::frmMain;

namespace {

QString fixture(const char* name) { return QFINDTESTDATA(QStringLiteral("fixtures/bom/") + QLatin1String(name)); }

// The texts of one column, top to bottom, as the table shows them.
QStringList column(const QTableView* table, int column)
{
    QStringList texts;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        texts << table->model()->index(row, column).data().toString();
    return texts;
}

// The decoder's band colours, slot by slot, hidden slots left out.
QStringList decoderBands(const frmMain& decoder)
{
    QStringList bands;
    for (int slot = 0; slot < 5; ++slot) {
        const QWidget* band = child(&decoder, QStringLiteral("RCx(%1)").arg(slot));
        if (!band->isHidden())
            bands << background(band);
    }
    return bands;
}

// A controller wired to the decoder as the program wires it: Ctrl+O and drops ask it for a list,
// chosen values go to the decoder's engine.
std::unique_ptr<ListController> wiredTo(frmMain& decoder, TickStore& ticks)
{
    const auto show = [&decoder](const tq::BandCode& code) { decoder.enterBands(code); };
    const auto watch = [&decoder](QObject* watcher, std::function<void(const tq::BandCode&)> entered) {
        QObject::connect(&decoder, &frmMain::entryChanged, watcher,
                         [&decoder, entered] { entered(decoder.bandEntry().entered()); });
    };
    auto controller =
        std::make_unique<ListController>(tq::DecoderHooks{&decoder, show, show, [] {}, [] {}, watch}, ticks);
    QObject::connect(&decoder, &frmMain::partsListWanted, controller.get(), &ListController::chooseList);
    QObject::connect(&decoder, &frmMain::partsListDropped, controller.get(), &ListController::openFirst);
    QObject::connect(&decoder, &frmMain::partsListChosen, controller.get(), &ListController::openList);
    return controller;
}

QString pdfText(const QString& pdf)
{
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    text.waitForFinished();
    return QString::fromUtf8(text.readAllStandardOutput());
}

// Writes a list's text to `path` (replacing what was there); returns the path.
QString writeList(const QString& path, const QByteArray& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// A list of `values` resistors of 1 %, 100 Ω on in steps of 7 Ω, each with `references` of its own.
QByteArray numberedValues(int values, int references = 1)
{
    QByteArray text("Reference,Value\n");
    for (int i = 0; i < values; ++i) {
        QStringList named;
        for (int r = 1; r <= references; ++r)
            named << QStringLiteral("R%1").arg(references * i + r);
        text += QStringLiteral("\"%1\",%2R 1%\n").arg(named.join(',')).arg(100 + 7 * i).toUtf8();
    }
    return text;
}

QByteArray sha256Of(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray();
}

}  // namespace

class TestListWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { tq::ui::prepareApplication(); }
    void init();
    void cleanup();
    void opensAListWithItsRows();
    void aDroppedFileOpens();
    void ctrlOOpensTheChosenFile();
    void aFileThatCannotBeUsedChangesNothing();
    void aPipeIsRefusedUnopened();
    void readingKeepsTheWindowsAnsweringAndCanBeCancelled();
    void filesComingAtOnceGiveOneNotice();
    void ticksOutliveTheWindow();
    void ticksOfAnotherProgramStay();
    void progressSurvivesEditsAndCanBeUndone();
    void findsWhatIsSearchedAndWhatIsMissing();
    void theListsOpenedLastAreOffered();
    void hintsLeadWithTheTrap();
    void anUnreadableRowIsMendedBesideTheList();
    void theValueColumnCanBeChosen();
    void aTickThatCannotBeSavedSaysWhy();
    void theWindowsPlaceIsNeverWrittenThroughALink();
    void sortsAsPeopleCount();
    void isKeyboardComplete();
    void manyUnreadableRowsKeepTheTable();
    void aValueWithoutBandsLeavesNoOldOneShown();
    void opensAsLargeAsTheListAndWhereItWasLeft();
    void aNarrowWindowKeepsTheHintsInView();
    void rowsFollowTheHintsWidth();
    void drawsEveryValueOnTheBandsOfTheBag();
    void qtDialogsSpeakGerman();
    void theModelsKeepQtsContract();
    void aChosenValueShowsInTheDecoder();
    void aSecondListOpensBesideTheFirst();
    void nothingChangesUnderAnOpenDialog();
    void theResistorInHandIsFoundInTheList_data();
    void theResistorInHandIsFoundInTheList();
    void theDecodersEntryOutlivesTheListsFocus();
    void savesAndPrintsTheSheet();
    void theSheetOfWhatIsMissingOnOnePage();
    void escapeClosesTheListOnly();
    void decoderSettingsKeepTheirKeys();
    void everyCellHasAnAccessibleText();
    void aScreenReaderTicksAndChoosesCells();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<frmMain> decoder_;
    std::unique_ptr<TickStore> ticks_;
    std::unique_ptr<ListController> lists_;
};

void TestListWindow::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_->filePath("config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir_->filePath("xdg-data")));
    decoder_ = std::make_unique<frmMain>();
    decoder_->show();
    QVERIFY(QTest::qWaitForWindowExposed(decoder_.get()));
    ticks_ = std::make_unique<TickStore>(dir_->filePath("data/ticks.json"));
    lists_ = wiredTo(*decoder_, *ticks_);
}

void TestListWindow::cleanup()
{
    lists_.reset();
    decoder_.reset();
    ticks_.reset();
    dir_.reset();
}

void TestListWindow::opensAListWithItsRows()
{
    QVERIFY(lists_->openList(fixture("kicad_bom.csv")));
    frmList* window = lists_->listWindow();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->windowTitle(), "Stückliste – kicad_bom.csv");
    QCOMPARE(column(window->table(), PartsListModel::Value), (QStringList{"0.1 Ω", "120 Ω", "1 KΩ", "10 KΩ"}));
    QCOMPARE(column(window->table(), PartsListModel::Count), (QStringList{"1", "1", "10", "3"}));
    QCOMPARE(column(window->table(), PartsListModel::Smd), (QStringList{"R10", "121", "", "103"}));
    // The trap is marked on both rows it concerns.
    const QStringList hints = column(window->table(), PartsListModel::Hints);
    QVERIFY(hints[2].contains("Leicht zu verwechseln mit 10 KΩ"));
    QVERIFY(hints[3].contains("Leicht zu verwechseln mit 1 KΩ"));
    const auto* unreadable = child<QLabel>(window, "unreadable");
    QVERIFY(unreadable->isVisible());
    QVERIFY(unreadable->text().contains("Zeile 9 (R17), Spalte 2 „Value“: „0.2pF“ ist kein Widerstandswert"));
    // The summary says at a glance what is found and what the list came to.
    const auto* summary = child<QLabel>(window, "summary");
    QCOMPARE(summary->text(),
             "0 von 4 Werten gefunden · 15 Widerstände in 4 Werten; 1 als DNP ausgelassen; "
             "4 andere Bauteile; 1 unlesbar");
    QVERIFY(window->table()->model()->setData(window->table()->model()->index(1, PartsListModel::Found), Qt::Checked,
                                              Qt::CheckStateRole));
    QVERIFY(summary->text().startsWith("1 von 4 Werten gefunden · "));

    // Excel's older workbooks too, read by their helper from the window's reading thread.
    QVERIFY(lists_->openList(fixture("spreadsheets/french.xls")));
    QCOMPARE(lists_->listWindow()->windowTitle(), "Stückliste – french.xls");
    QCOMPARE(column(lists_->listWindow()->table(), PartsListModel::Value), (QStringList{"0.01 Ω", "470 Ω"}));
}

// Forty rows that cannot be read scroll in a few lines; the table keeps its room.
void TestListWindow::manyUnreadableRowsKeepTheTable()
{
    const QString list = dir_->filePath("unreadable.csv");
    QFile file(list);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Reference,Value\nR1,10k\n");
    for (int row = 2; row <= 41; ++row)
        file.write("R" + QByteArray::number(row) + ",?\n");
    file.close();
    QVERIFY(lists_->openList(list));
    tq::list::frmList* window = lists_->listWindow();
    QApplication::processEvents();
    window->resize(1080, 520);
    QApplication::processEvents();
    const auto* area = child<QWidget>(window, "unreadableArea");
    QVERIFY(area->isVisible());
    QVERIFY2(area->height() < 160, qPrintable(QString::number(area->height())));
    QVERIFY2(window->table()->height() > 200, qPrintable(QString::number(window->table()->height())));
    QVERIFY(child<QLabel>(window, "unreadable")->text().contains("Zeile 42 (R41)"));
}

void TestListWindow::aDroppedFileOpens()
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(fixture("eagle.csv"))});
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(decoder_.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(decoder_.get(), &drop);
    // The drop ends first; the list opens after it, so no message box can hold the drag.
    QVERIFY(!lists_->listWindow());
    QTRY_VERIFY(lists_->listWindow());
    QCOMPARE(column(lists_->listWindow()->table(), PartsListModel::Value), (QStringList{"4.7 KΩ", "2.2 MΩ"}));

    // Of several files the first is opened; a list dropped on the list window opens there too.
    QMimeData two;
    two.setUrls({QUrl::fromLocalFile(fixture("kit.tsv")), QUrl::fromLocalFile(fixture("eagle.csv"))});
    QDragEnterEvent enterList(QPoint(20, 20), Qt::CopyAction, &two, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(lists_->listWindow(), &enterList);
    QVERIFY(enterList.isAccepted());
    QDropEvent onList(QPointF(20, 20), Qt::CopyAction, &two, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(lists_->listWindow(), &onList);
    QVERIFY(onList.isAccepted());
    QTRY_COMPARE(column(lists_->listWindow()->table(), PartsListModel::Value),
                 (QStringList{"470 Ω", "1.5 KΩ", "100 KΩ"}));
    // ...and the window says which were not opened, until the list is opened again.
    const QLabel* note = child<QLabel>(lists_->listWindow(), "note");
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), QStringLiteral("Nur die erste von 2 abgelegten Dateien wird geöffnet, nicht „eagle.csv“."));
    QVERIFY(lists_->openList(fixture("kit.tsv")));
    QVERIFY(note->isHidden());

    // A first file that cannot be read: its message names the others too.
    QString shown;
    QTimer::singleShot(0, this, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    QVERIFY(!lists_->openFirst({dir_->filePath("fehlt.csv"), fixture("kit.tsv"), "/a.csv", "/b.csv", "/c.csv"}));
    QCOMPARE(shown, QStringLiteral("„fehlt.csv“: Die Datei lässt sich nicht lesen: es gibt sie nicht\n\n"
                                   "Nur die erste von 5 abgelegten Dateien wird geöffnet, "
                                   "nicht „kit.tsv“, „a.csv“, „b.csv“ und 1 weitere."));

    // Anything but a local file is not taken.
    QMimeData text;
    text.setText(QStringLiteral("4k7"));
    QDragEnterEvent words(QPoint(20, 20), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    words.setAccepted(false);
    QApplication::sendEvent(decoder_.get(), &words);
    QVERIFY(!words.isAccepted());
}

void TestListWindow::ctrlOOpensTheChosenFile()
{
    QWidget* askedFrom = nullptr;
    lists_->chooseFile = [&](QWidget* parent, const QString&) {
        askedFrom = parent;
        return fixture("kit.tsv");
    };
    decoder_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(decoder_.get()));
    typeKey(Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(askedFrom, decoder_.get());
    QVERIFY(lists_->listWindow());
    QCOMPARE(column(lists_->listWindow()->table(), PartsListModel::Value), (QStringList{"470 Ω", "1.5 KΩ", "100 KΩ"}));
}

void TestListWindow::aFileThatCannotBeUsedChangesNothing()
{
    const QStringList before = decoderBands(*decoder_);
    QString shown;
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box) {
            shown = box->text();
            box->accept();
        }
    });
    const QString picture = dir_->filePath("picture.png");
    QFile binary(picture);
    QVERIFY(binary.open(QIODevice::WriteOnly));
    binary.write(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16).repeated(50));
    binary.close();
    QVERIFY(!lists_->openList(picture));
    QCOMPARE(shown, "„picture.png“: Die Datei ist keine Textdatei");
    QVERIFY(!lists_->listWindow());
    QCOMPARE(decoderBands(*decoder_), before);
}

// A pipe without a writer would hold the window until one came; a file manager may hand one over.
void TestListWindow::aPipeIsRefusedUnopened()
{
    const QString pipe = dir_->filePath("list.csv");
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QString shown;
    QTimer::singleShot(0, this, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    QVERIFY(!lists_->openList(pipe));
    QCOMPARE(shown, "„list.csv“: Die Datei lässt sich nicht lesen: es ist keine gewöhnliche Datei, sondern eine Pipe");
    QVERIFY(!lists_->listWindow());
}

// A list that takes long to read: the program's events go on meanwhile, its progress shows, and
// cancelling it leaves everything as it was, without a message.
void TestListWindow::readingKeepsTheWindowsAnsweringAndCanBeCancelled()
{
    std::atomic<bool> reading = false;
    lists_->readList = [&reading](const QString&, const QString&, const std::atomic<bool>& stop) {
        reading = true;
        while (!stop)
            QThread::msleep(5);
        return ListController::ReadList{
            tq::Outcome<QByteArray>::failure(tq::bom::kCancelled),
            {tq::Outcome<tq::PartsList>::failure(tq::bom::kCancelled), tq::bom::ReadEnd::Cancelled}};
    };
    bool answered = false;
    QTimer::singleShot(300, this, [&answered] { answered = true; });
    QString progressText;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* progress = qobject_cast<QProgressDialog*>(widget);
            if (progress && progress->isVisible() && answered) {
                progressText = progress->labelText();
                QTest::keyClick(progress, Qt::Key_Escape);
            }
            if (qobject_cast<QMessageBox*>(widget) && widget->isVisible())
                static_cast<QMessageBox*>(widget)->accept();
        }
    });
    poll.start(20);
    QVERIFY(!lists_->openList(fixture("eagle.csv")));
    poll.stop();
    QVERIFY(reading);
    QVERIFY(answered);
    QCOMPARE(progressText, QStringLiteral("„eagle.csv“ wird gelesen …"));
    QVERIFY(!lists_->listWindow());
    for (QWidget* widget : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<QMessageBox*>(widget));
}

// A file manager's "Open with" on many files hands each over on its own while the first is read:
// one batch opens after it, one message for all, never a message box per file.
void TestListWindow::filesComingAtOnceGiveOneNotice()
{
    const ListController::Reader fromDisk = lists_->readList;
    std::atomic<bool> release = false;
    lists_->readList = [&](const QString& path, const QString& valueColumn, const std::atomic<bool>& stop) {
        while (path.endsWith("eagle.csv") && !release && !stop)
            QThread::msleep(5);
        return fromDisk(path, valueColumn, stop);
    };
    for (int i = 0; i < 200; ++i) {
        QTimer::singleShot(10, this,
                           [this, i] { lists_->openFirst({dir_->filePath(QStringLiteral("fehlt-%1.csv").arg(i))}); });
    }
    QTimer::singleShot(200, this, [&release] { release = true; });
    int boxes = 0;
    int deepest = 0;
    QString shown;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        int open = 0;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                ++open;
                ++boxes;
                shown = box->text();
                box->accept();
            }
        }
        deepest = std::max(deepest, open);
    });
    poll.start(20);
    QVERIFY(lists_->openList(fixture("eagle.csv")));
    QTRY_COMPARE(boxes, 1);
    QTest::qWait(200);
    poll.stop();
    QCOMPARE(boxes, 1);
    QCOMPARE(deepest, 1);
    QCOMPARE(shown, QStringLiteral("„fehlt-0.csv“: Die Datei lässt sich nicht lesen: es gibt sie nicht\n\n"
                                   "Nur die erste von 200 Dateien, die auf einmal kamen, wird geöffnet, nicht "
                                   "„fehlt-1.csv“, „fehlt-2.csv“, „fehlt-3.csv“ und 196 weitere."));
    QVERIFY(lists_->listWindow()->isVisible());
}

// Qt's own checker watches the list model and the sorting proxy above it through every change the
// window makes: a new list, sorting by each column, ticking.
void TestListWindow::theModelsKeepQtsContract()
{
    QVERIFY(lists_->openList(fixture("kicad_bom.csv")));
    QTableView* table = lists_->listWindow()->table();
    auto* proxy = qobject_cast<QSortFilterProxyModel*>(table->model());
    QVERIFY(proxy && proxy->sourceModel());
    const auto mode = QAbstractItemModelTester::FailureReportingMode::QtTest;
    QAbstractItemModelTester sourceTester(proxy->sourceModel(), mode);
    QAbstractItemModelTester proxyTester(proxy, mode);

    for (int column = 0; column < proxy->columnCount(); ++column) {
        table->sortByColumn(column, Qt::DescendingOrder);
        table->sortByColumn(column, Qt::AscendingOrder);
    }
    table->setFocus();
    table->setCurrentIndex(proxy->index(1, PartsListModel::Value));
    QTest::keyClick(table, Qt::Key_Space);
    QCOMPARE(proxy->index(1, PartsListModel::Found).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QVERIFY(lists_->openList(fixture("eagle.csv")));
    QCOMPARE(table->model(), proxy);
    QVERIFY(proxy->rowCount() > 0);
}

void TestListWindow::ticksOutliveTheWindow()
{
    QVERIFY(lists_->openList(fixture("eagle.csv")));
    QTableView* table = lists_->listWindow()->table();
    table->setFocus();
    table->setCurrentIndex(table->model()->index(1, PartsListModel::Value));
    QTest::keyClick(table, Qt::Key_Space);
    QCOMPARE(table->model()->index(1, PartsListModel::Found).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(table->model()->index(0, PartsListModel::Found).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

    // A new window on a new store reads them back; the same content under another name does not.
    lists_.reset();
    TickStore again(dir_->filePath("data/ticks.json"));
    const auto reopened = wiredTo(*decoder_, again);
    QVERIFY(reopened->openList(fixture("eagle.csv")));
    const QAbstractItemModel* model = reopened->listWindow()->table()->model();
    QCOMPARE(model->index(1, PartsListModel::Found).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(model->index(0, PartsListModel::Found).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    const QString copy = dir_->filePath("copy.csv");
    QVERIFY(QFile::copy(fixture("eagle.csv"), copy));
    QVERIFY(reopened->openList(copy));
    model = reopened->listWindow()->table()->model();
    QCOMPARE(model->index(1, PartsListModel::Found).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
}

// A ticks file that cannot be read (here a folder in its place) is kept; the window says why the
// tick is not saved.
void TestListWindow::aTickThatCannotBeSavedSaysWhy()
{
    QVERIFY(QDir().mkpath(dir_->filePath("data/ticks.json")));
    QVERIFY(lists_->openList(fixture("eagle.csv")));
    QTableView* table = lists_->listWindow()->table();
    table->setFocus();
    table->setCurrentIndex(table->model()->index(1, PartsListModel::Value));
    QTest::keyClick(table, Qt::Key_Space);
    const QString summary = child<QLabel>(lists_->listWindow(), "summary")->text();
    QVERIFY2(summary.endsWith(" – Die Häkchen lassen sich nicht speichern: „ticks.json“ lässt sich nicht lesen "
                              "(es ist keine gewöhnliche Datei); sie bleibt, wie sie ist"),
             qPrintable(summary));
    QVERIFY(QFileInfo(dir_->filePath("data/ticks.json")).isDir());
}

void TestListWindow::theWindowsPlaceIsNeverWrittenThroughALink()
{
    QVERIFY(QDir().mkpath(dir_->filePath("data")));
    QFile victim(dir_->filePath("victim"));
    QVERIFY(victim.open(QIODevice::WriteOnly));
    victim.write("mine\n");
    victim.close();
    QVERIFY(QFile::link(victim.fileName(), dir_->filePath("data/list-window.ini")));
    QVERIFY(lists_->openList(fixture("eagle.csv")));
    lists_->listWindow()->close();
    QVERIFY(victim.open(QIODevice::ReadOnly));
    QCOMPARE(victim.readAll(), QByteArray("mine\n"));
    QVERIFY(QFileInfo(dir_->filePath("data/list-window.ini")).isSymLink());
}

// Another program ticks in the same list while this window is open: ticking here keeps its tick,
// and this window shows it once it is active again.
void TestListWindow::ticksOfAnotherProgramStay()
{
    QVERIFY(lists_->openList(fixture("eagle.csv")));
    tq::list::frmList* window = lists_->listWindow();
    QTableView* table = window->table();
    const QAbstractItemModel* model = table->model();
    QCOMPARE(model->index(0, PartsListModel::Value).data().toString(), QStringLiteral("4.7 KΩ"));

    TickStore other(dir_->filePath("data/ticks.json"));
    QVERIFY(other.setTick(QFileInfo(fixture("eagle.csv")).absoluteFilePath(), sha256Of(fixture("eagle.csv")), "4700|",
                          true));
    table->setFocus();
    table->setCurrentIndex(model->index(1, PartsListModel::Value));
    QTest::keyClick(table, Qt::Key_Space);
    const QSet<QString> stored =
        other.ticked(QFileInfo(fixture("eagle.csv")).absoluteFilePath(), sha256Of(fixture("eagle.csv")));
    QCOMPARE(stored, (QSet<QString>{"4700|", "2200000|"}));

    QCOMPARE(model->index(0, PartsListModel::Found).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTRY_COMPARE(model->index(0, PartsListModel::Found).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
}

// Pieces found one by one, undone and redone, reset for the next kit and back; the list edited
// and opened again keeps its ticks by value and says how many it dropped.
void TestListWindow::progressSurvivesEditsAndCanBeUndone()
{
    const QString path = writeList(dir_->filePath("kit.csv"), "Reference,Value\nR1,100\nR2,1k\nR3 R4 R5,10k\n");
    QVERIFY(lists_->openList(path));
    frmList* window = lists_->listWindow();
    QTableView* table = window->table();
    const QAbstractItemModel* model = table->model();
    const auto found = [model](int row) {
        return model->index(row, PartsListModel::Found).data(Qt::CheckStateRole).toInt();
    };
    const auto key = [table](int row, auto k) {
        table->setCurrentIndex(table->model()->index(row, PartsListModel::Value));
        QTest::keyClick(table, k);
    };
    // Its keys (Ctrl+Z) act in the active window.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    table->setFocus();
    key(0, Qt::Key_Space);
    key(1, Qt::Key_Space);
    key(2, Qt::Key_Plus);
    key(2, Qt::Key_Plus);
    QCOMPARE(model->index(2, PartsListModel::Found).data().toString(), "2 von 3");
    QCOMPARE(found(2), int(Qt::PartiallyChecked));
    key(2, Qt::Key_Plus);
    QCOMPARE(found(2), int(Qt::Checked));
    QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(model->index(2, PartsListModel::Found).data().toString(), "2 von 3");
    QTest::keyClick(table, Qt::Key_Minus);
    QCOMPARE(model->index(2, PartsListModel::Found).data().toString(), "1 von 3");
    QCOMPARE(ticks_->ticksOf(window->listPath(), sha256Of(path)).found,
             (tq::list::FoundPieces{{"100|", tq::list::kWhole}, {"1000|", tq::list::kWhole}, {"10000|", 1}}));

    // Reset for the next kit, and back.
    child<QPushButton>(window, "resetTicks")->click();
    QCOMPARE(found(0) + found(1) + found(2), 0);
    QVERIFY(ticks_->ticksOf(window->listPath(), sha256Of(path)).found.isEmpty());
    QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(found(0), int(Qt::Checked));
    QCOMPARE(ticks_->ticksOf(window->listPath(), sha256Of(path)).found.size(), 3);
    QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(found(0), int(Qt::Unchecked));
    QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier);

    // R2 corrected from 1k to 1.2k: the other two values keep what was found.
    writeList(path, "Reference,Value\nR1,100\nR2,1.2k\nR3 R4 R5,10k\n");
    QVERIFY(lists_->openList(path));
    QCOMPARE(column(table, PartsListModel::Value), (QStringList{"100 Ω", "1.2 KΩ", "10 KΩ"}));
    QCOMPARE(found(0), int(Qt::Checked));
    QCOMPARE(found(1), int(Qt::Unchecked));
    QCOMPARE(model->index(2, PartsListModel::Found).data().toString(), "1 von 3");
    QCOMPARE(child<QLabel>(window, "note")->text(),
             "Die Liste wurde seit den letzten Häkchen geändert: 2 nach dem Wert übernommen, 1 verworfen (ihr Wert "
             "steht nicht mehr in der Liste).");
    QVERIFY(child<QLabel>(window, "summary")->text().startsWith("1 von 3 Werten gefunden"));
    // Kept under the new content: opened again, nothing more is said.
    QVERIFY(lists_->openList(path));
    QVERIFY(child<QLabel>(window, "note")->isHidden());
    QCOMPARE(found(0), int(Qt::Checked));
}

// The search takes a value in any notation or a reference; "Nur fehlende" hides what is ticked,
// and Space may move on; the columns sort by keyboard.
void TestListWindow::findsWhatIsSearchedAndWhatIsMissing()
{
    QVERIFY(lists_->openList(fixture("kicad_bom.csv")));
    frmList* window = lists_->listWindow();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTableView* table = window->table();
    auto* search = child<QLineEdit>(window, "search");
    QTest::keyClick(table, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), search);
    const QStringList all{"0.1 Ω", "120 Ω", "1 KΩ", "10 KΩ"};
    const QList<std::pair<QString, QStringList>> searches{
        {"10000", {"10 KΩ"}}, {"10K", {"10 KΩ"}}, {" 1k0 ", {"1 KΩ"}}, {"r3", {"120 Ω"}},  {"0R1", {"0.1 Ω"}},
        {"R12", {"1 KΩ"}},    {"R19", {}},        {"10k 1%", {}},      {"Widerstand", {}}, {"", all},
    };
    for (const auto& [text, values] : searches) {
        search->setText(text);
        QCOMPARE(column(table, PartsListModel::Value), values);
    }
    search->setText("1k");
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), table);
    QCOMPARE(table->currentIndex().data().toString(), "1 KΩ");
    QTest::keyClick(table, Qt::Key_Space);
    search->clear();

    child<QCheckBox>(window, "missingOnly")->setChecked(true);
    QCOMPARE(column(table, PartsListModel::Value), (QStringList{"0.1 Ω", "120 Ω", "10 KΩ"}));
    child<QCheckBox>(window, "spaceMovesOn")->setChecked(true);
    table->setCurrentIndex(table->model()->index(0, PartsListModel::Value));
    QTest::keyClick(table, Qt::Key_Space);
    QCOMPARE(column(table, PartsListModel::Value), (QStringList{"120 Ω", "10 KΩ"}));
    QCOMPARE(table->currentIndex().data().toString(), "120 Ω");
    child<QCheckBox>(window, "missingOnly")->setChecked(false);
    table->setCurrentIndex(table->model()->index(0, PartsListModel::Value));
    QTest::keyClick(table, Qt::Key_Space);
    QCOMPARE(table->currentIndex().data().toString(), "120 Ω");

    // Type-ahead on the values as shown.
    table->setCurrentIndex(table->model()->index(0, PartsListModel::Value));
    QTest::keyClicks(table, "10");
    QCOMPARE(table->currentIndex().data().toString(), "10 KΩ");

    // Ctrl+3 sorts by the value, again the other way round; Ctrl+4 by the count.
    QTest::keyClick(table, Qt::Key_3, Qt::ControlModifier);
    QCOMPARE(column(table, PartsListModel::Value), (QStringList{"10 KΩ", "1 KΩ", "120 Ω", "0.1 Ω"}));
    QTest::keyClick(table, Qt::Key_4, Qt::ControlModifier);
    QCOMPARE(column(table, PartsListModel::Count).first(), "1");
    QCOMPARE(column(table, PartsListModel::Count).last(), "10");
}

// After the program was ended the last lists are one step away: Ctrl+O starts at the last one,
// the list window and the decoder's context menu name them, newest first.
void TestListWindow::theListsOpenedLastAreOffered()
{
    QVERIFY(lists_->openList(fixture("eagle.csv")));
    QVERIFY(lists_->openList(fixture("kit.tsv")));
    QString offered;
    lists_->chooseFile = [&offered](QWidget*, const QString& last) {
        offered = last;
        return QString();
    };
    lists_->chooseList();
    QCOMPARE(offered, QFileInfo(fixture("kit.tsv")).absoluteFilePath());

    frmList* window = lists_->listWindow();
    auto* menu = child<QMenu>(window, "recentMenu");
    QMetaObject::invokeMethod(menu, "aboutToShow");
    QStringList names;
    for (const QAction* action : menu->actions())
        names << action->text();
    QCOMPARE(names, (QStringList{"kit.tsv", "eagle.csv"}));
    menu->actions().last()->trigger();
    QCOMPARE(QFileInfo(lists_->listWindow()->listPath()).fileName(), "eagle.csv");

    // The decoder reads them from the user's data folder.
    tq::settings::RecentLists(tq::settings::dataFolder() + "/list-window.ini")
        .add(QFileInfo(fixture("kicad_bom.csv")).absoluteFilePath());
    QStringList decoderMenu;
    QTimer::singleShot(0, this, [&decoderMenu] {
        auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(shown);
        for (const QAction* action : shown->actions())
            decoderMenu << action->text();
        shown->actions().last()->trigger();
        shown->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), decoder_->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(decoder_.get(), &event);
    QCOMPARE(decoderMenu.first(), "Stückliste öffnen…");
    QCOMPARE(decoderMenu.last(), "kicad_bom.csv");
    QTRY_COMPARE(QFileInfo(lists_->listWindow()->listPath()).fileName(), "kicad_bom.csv");
}

// A row the list could not read gets its value typed in the window: checked before it is kept,
// kept beside the ticks and never in the file, shown as typed, and used by the sheet and by
// `--bom` of the same user.
void TestListWindow::anUnreadableRowIsMendedBesideTheList()
{
    const QString path = dir_->filePath("mend.csv");
    QVERIFY(QFile::copy(fixture("kicad_bom.csv"), path));
    const QByteArray before = sha256Of(path);
    TickStore store(tq::settings::dataFolder() + "/ticks.json");
    const auto lists = wiredTo(*decoder_, store);
    QVERIFY(lists->openList(path));
    frmList* window = lists->listWindow();
    auto* typeValue = child<QPushButton>(window, "typeValue");
    QVERIFY(!typeValue->isHidden());
    QStringList refused;
    QTimer::singleShot(0, this, [&refused] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(child<QComboBox>(dialog, "row")->currentText(),
                 "Zeile 9 (R17), Spalte 2 „Value“: „0.2pF“ ist kein Widerstandswert");
        auto* value = child<QLineEdit>(dialog, "value");
        auto* ok = child<QDialogButtonBox>(dialog, "")->button(QDialogButtonBox::Ok);
        value->setText("82 Farad");
        ok->click();
        refused << child<QLabel>(dialog, "why")->text();
        value->setText("82");
        ok->click();
    });
    typeValue->click();
    QCOMPARE(refused.size(), 1);
    QVERIFY(!refused.first().isEmpty());
    const QTableView* table = window->table();
    QVERIFY(column(table, PartsListModel::Value).contains("82 Ω"));
    const int row = static_cast<int>(column(table, PartsListModel::Value).indexOf("82 Ω"));
    QCOMPARE(table->model()->index(row, PartsListModel::References).data().toString(), "R17");
    QVERIFY(
        table->model()->index(row, PartsListModel::Hints).data().toString().startsWith("Wert von Hand eingetragen"));
    QVERIFY(child<QWidget>(window, "unreadableArea")->isHidden());
    QCOMPARE(sha256Of(path), before);
    QVERIFY(pdfText([&] {
                const QString pdf = dir_->filePath("mended.pdf");
                return window->savePdf(pdf) ? pdf : QString();
            }())
                .contains("Wert von Hand eingetragen"));

    // The command line of the same user reads it too, and says so.
    QProcess bom;
    bom.start(QStringLiteral(TQ_PROGRAM_PATH), {"--bom", path});
    QVERIFY(bom.waitForFinished(20000));
    const QString out = QString::fromUtf8(bom.readAllStandardOutput());
    const QString err = QString::fromUtf8(bom.readAllStandardError());
    QVERIFY2(out.contains("82 Ω") && out.contains("R17"), qPrintable(out));
    QVERIFY2(err.contains("Zeile 9: Wert von Hand eingetragen: „82“ (unlesbar war: „0.2pF“ ist kein Widerstandswert)"),
             qPrintable(err));

    // Changed in the file, the row is no longer the one the value was typed for.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    writeList(path, file.readAll().replace("0.2pF", "0.3pF"));
    QVERIFY(lists->openList(path));
    QVERIFY(!column(table, PartsListModel::Value).contains("82 Ω"));
    QVERIFY(!child<QWidget>(window, "unreadableArea")->isHidden());
}

// Two value columns that differ: the user says which one the board is built with, for the window
// and the command line, and can hand the choice back to the reader.
void TestListWindow::theValueColumnCanBeChosen()
{
    const QString path =
        writeList(dir_->filePath("variants.csv"), "Reference,Value_A,Value_B\nR1,10k,10k\nR2,22k,47k\nR3,1k,1k\n");
    TickStore store(tq::settings::dataFolder() + "/ticks.json");
    const auto lists = wiredTo(*decoder_, store);
    QVERIFY(lists->openList(path));
    frmList* window = lists->listWindow();
    const QTableView* table = window->table();
    QCOMPARE(column(table, PartsListModel::Value), (QStringList{"1 KΩ", "10 KΩ"}));
    auto* choice = child<QComboBox>(window, "valueColumn");
    QVERIFY(choice->isVisibleTo(window));
    const int valueB = choice->findData("Value_B");
    QVERIFY(valueB > 0);
    choice->setCurrentIndex(valueB);
    emit choice->activated(valueB);
    QTRY_COMPARE(column(lists->listWindow()->table(), PartsListModel::Value), (QStringList{"1 KΩ", "10 KΩ", "47 KΩ"}));
    QCOMPARE(child<QComboBox>(window, "valueColumn")->currentData().toString(), "Value_B");
    QVERIFY(child<QWidget>(window, "unreadableArea")->isHidden());

    QProcess bom;
    bom.start(QStringLiteral(TQ_PROGRAM_PATH), {"--bom", path});
    QVERIFY(bom.waitForFinished(20000));
    const QString out = QString::fromUtf8(bom.readAllStandardOutput());
    QVERIFY2(out.contains("47 KΩ") && !out.contains("22 KΩ"), qPrintable(out));

    choice->setCurrentIndex(0);
    emit choice->activated(0);
    QTRY_COMPARE(column(lists->listWindow()->table(), PartsListModel::Value), (QStringList{"1 KΩ", "10 KΩ"}));
}

// A trap is the first thing a row says, short; the series and the lines are in the tooltip. A
// tolerance the list does not give is a band still to look for.
void TestListWindow::hintsLeadWithTheTrap()
{
    QVERIFY(lists_->openList(fixture("kicad_bom.csv")));
    const QAbstractItemModel* model = lists_->listWindow()->table()->model();
    const QModelIndex hints = model->index(2, PartsListModel::Hints);
    QCOMPARE(model->index(2, PartsListModel::Value).data().toString(), "1 KΩ");
    QCOMPARE(hints.data().toString(), "Achtung: Leicht zu verwechseln mit 10 KΩ (R1, R2, R5): Ring 3 rot statt orange");
    QCOMPARE(hints.data(Qt::ToolTipRole).toString(),
             "<p>Achtung: Leicht zu verwechseln mit 10 KΩ (R1, R2, R5; Zeile 3): Ring 3 rot statt orange; "
             "Normwert in E6, E12, E24, E48, E96, E192</p>");
    QCOMPARE(model->index(2, PartsListModel::FourBands).data().toString(), "braun schwarz rot + Toleranzring");
    // Without a trap the series is the hint.
    QCOMPARE(model->index(1, PartsListModel::Hints).data().toString(), "Normwert in E12, E24, E192");
    // The missing band is drawn white with a "?", not in a pale colour.
    QTableView* table = lists_->listWindow()->table();
    QVERIFY(QTest::qWaitForWindowExposed(lists_->listWindow()));
    const QImage cells = table->viewport()->grab().toImage();
    const QRect cell = table->visualRect(table->model()->index(2, PartsListModel::Drawing));
    const QRect band = tq::drawing::bandArea(4);
    const int top = cell.top() + (cell.height() - tq::drawing::px(tq::drawing::kDrawingHeight)) / 2;
    const QPoint inside(cell.left() + 3 + band.left() + 3, top + band.top() + 4);
    QCOMPARE(hexColour(cells.pixelColor(inside * cells.devicePixelRatio())), "#FFFFFF");

    QVERIFY(lists_->openList(fixture("kicad_netlist.xml")));
    model = lists_->listWindow()->table()->model();
    QVERIFY(model->index(0, PartsListModel::Hints)
                .data()
                .toString()
                .startsWith("Achtung: Spiegelzwilling: von der anderen Seite 10 KΩ 1 % (R"));
    QCOMPARE(model->index(0, PartsListModel::FiveBands).data().toString(), "braun rot schwarz schwarz braun");
}

// References in natural order inside a row and between rows; ticked values gather.
void TestListWindow::sortsAsPeopleCount()
{
    const QString list = dir_->filePath("natural.csv");
    QFile file(list);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Reference,Value\n\"R10, R1, R12\",1k\nR4,2k2\nR3,4k7\nR11,10k\n");
    file.close();
    QVERIFY(lists_->openList(list));
    QTableView* table = lists_->listWindow()->table();
    QCOMPARE(column(table, PartsListModel::References), (QStringList{"R1, R10, R12", "R4", "R3", "R11"}));

    table->sortByColumn(PartsListModel::References, Qt::AscendingOrder);
    QCOMPARE(column(table, PartsListModel::References), (QStringList{"R1, R10, R12", "R3", "R4", "R11"}));

    table->sortByColumn(PartsListModel::Value, Qt::AscendingOrder);
    for (int row : {1, 3})
        QVERIFY(table->model()->setData(table->model()->index(row, PartsListModel::Found), Qt::Checked,
                                        Qt::CheckStateRole));
    table->sortByColumn(PartsListModel::Found, Qt::DescendingOrder);
    QCOMPARE(column(table, PartsListModel::Value), (QStringList{"2.2 KΩ", "10 KΩ", "1 KΩ", "4.7 KΩ"}));
}

// Tab leaves the table for the buttons and comes back; Ctrl+O asks for another list, F1 shows the
// list's help and from there the program's info; the buttons have mnemonics.
void TestListWindow::isKeyboardComplete()
{
    int infos = 0;
    const auto show = [this](const tq::BandCode& code) { decoder_->enterBands(code); };
    ListController lists(tq::DecoderHooks{decoder_.get(), show, show, [&infos] { ++infos; }}, *ticks_);
    int asked = 0;
    lists.chooseFile = [&asked](QWidget*, const QString&) {
        ++asked;
        return QString();
    };
    QVERIFY(lists.openList(fixture("eagle.csv")));
    tq::list::frmList* window = lists.listWindow();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTableView* table = window->table();
    table->setFocus();

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("onePage"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("savePdf"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("close"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("resetTicks"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("recent"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("bands"));
    for (const char* next : {"search", "missingOnly", "spaceMovesOn", "stock"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QLatin1String(next));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), table);

    QTest::keyClick(table, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(asked, 1);
    // F1: the list's own help, whose button leads on to the program's info window.
    QString help;
    QTimer::singleShot(0, this, [&help] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        help = child<QLabel>(dialog, "helpText")->text();
        dialog->reject();
    });
    QTest::keyClick(table, Qt::Key_F1);
    QVERIFY(help.contains("Leertaste") && help.contains("Strg+F") && help.contains("Häkchen"));
    QCOMPARE(infos, 0);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTimer::singleShot(0, this, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->text().contains("Programm"))
                button->click();
        }
    });
    QTest::keyClick(table, Qt::Key_F1);
    QCOMPARE(infos, 1);
    for (const char* name : {"savePdf", "print", "close", "resetTicks", "recent"})
        QVERIFY(window->findChild<QPushButton*>(name)->text().contains('&'));
}

void TestListWindow::qtDialogsSpeakGerman()
{
    tq::list::useGermanQtTexts();
    QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("Datei&name:"));
}

// 0.01 Ω has no bands: the decoder must not go on showing the value chosen before it.
void TestListWindow::aValueWithoutBandsLeavesNoOldOneShown()
{
    decoder_->RR();
    const QStringList empty = decoderBands(*decoder_);
    const auto show = [this](const tq::BandCode& code) { decoder_->enterBands(code); };
    ListController lists(tq::DecoderHooks{decoder_.get(), show, show, [] {}, [this] { decoder_->RR(); }}, *ticks_);
    const QString list = dir_->filePath("tiny.csv");
    QFile file(list);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Reference,Value\nR1,10k\nR2,0.01\n");
    file.close();
    QVERIFY(lists.openList(list));
    QTableView* table = lists.listWindow()->table();
    QCOMPARE(column(table, PartsListModel::Value), (QStringList{"0.01 Ω", "10 KΩ"}));
    table->setCurrentIndex(table->model()->index(1, PartsListModel::Value));
    QVERIFY(decoderBands(*decoder_) != empty);
    table->setCurrentIndex(table->model()->index(0, PartsListModel::Value));
    QCOMPARE(decoderBands(*decoder_), empty);
    QVERIFY(table->model()->index(0, PartsListModel::FourBands).data().toString().startsWith("– "));
}

// First as large as the list needs (within the screen); then where the user left it, kept beside
// the ticks, never in the decoder's settings.
// On a window too narrow for every column (a small screen, scale 2) the colour names make room
// for the hints rather than the table scrolling sideways.
void TestListWindow::aNarrowWindowKeepsTheHintsInView()
{
    const QString list = writeList(dir_->filePath("sixty.csv"), numberedValues(60, 4));
    QVERIFY(lists_->openList(list));
    frmList* window = lists_->listWindow();
    QTableView* table = window->table();
    const auto sideways = [table] {
        QCoreApplication::processEvents();
        int columns = 0;
        for (int column = 0; column < PartsListModel::ColumnCount; ++column)
            columns += table->isColumnHidden(column) ? 0 : table->columnWidth(column);
        return columns - table->viewport()->width();
    };
    window->resize(700, 500);
    QTRY_VERIFY2(sideways() <= 0, qPrintable(QString::number(sideways())));
    QVERIFY(table->isColumnHidden(PartsListModel::FourBands) && table->isColumnHidden(PartsListModel::FiveBands));
    QVERIFY(!table->isColumnHidden(PartsListModel::Hints) && !table->isColumnHidden(PartsListModel::Value));
    QVERIFY(window->minimumSizeHint().width() <= 700);
}

void TestListWindow::opensAsLargeAsTheListAndWhereItWasLeft()
{
    // Eight values: taller than the smallest window, yet within the test's screen (800×600), so
    // every part of the window must be reckoned with.
    QFile eight(dir_->filePath("eight.csv"));
    QVERIFY(eight.open(QIODevice::WriteOnly));
    eight.write("Reference,Value\n");
    for (const char* value : {"10", "22", "47", "100", "220", "470", "1k", "2k2"})
        eight.write(QByteArray("R") + value + "," + value + "\n");
    eight.close();
    QVERIFY(lists_->openList(eight.fileName()));
    tq::list::frmList* window = lists_->listWindow();
    QTableView* table = window->table();
    const auto rowsHeight = [table] {
        int rows = 0;
        for (int row = 0; row < table->model()->rowCount(); ++row)
            rows += table->rowHeight(row);
        return rows;
    };
    QTRY_VERIFY2(table->viewport()->height() >= rowsHeight(),
                 qPrintable(QStringLiteral("%1 < %2").arg(table->viewport()->height()).arg(rowsHeight())));
    // Wholly on the screen, its frame too.
    QVERIFY(decoder_->screen()->availableGeometry().contains(window->frameGeometry()));

    window->resize(700, 450);
    window->close();
    QVERIFY(QFile::exists(dir_->filePath("data/list-window.ini")));
    QVERIFY(lists_->openList(fixture("eagle.csv")));
    QCOMPARE(lists_->listWindow()->size(), QSize(700, 450));
}

// The hints column stretches with the window; its rows grow and shrink with it, so no warning is
// cut short.
void TestListWindow::rowsFollowTheHintsWidth()
{
    QVERIFY(lists_->openList(fixture("kicad_bom.csv")));
    frmList* window = lists_->listWindow();
    // Laid out at its first size; the user resizes after that.
    QCoreApplication::processEvents();
    QTableView* table = window->table();
    const auto hintsFit = [table](int row) {
        const QModelIndex cell = table->model()->index(row, PartsListModel::Hints);
        const QString hint = cell.data().toString();
        // The font the cell is drawn in, as Qt's delegate resolves it.
        const QVariant cellFont = cell.data(Qt::FontRole);
        const QFont font = cellFont.isValid() ? cellFont.value<QFont>().resolve(table->font()) : table->font();
        const QRect needed = QFontMetrics(font).boundingRect(
            QRect(0, 0, table->columnWidth(PartsListModel::Hints) - 8, 100000), Qt::TextWordWrap, hint);
        return table->rowHeight(row) >= needed.height();
    };
    // Again once the window has its new width: a narrow window leaves out the colour names, a wide
    // one brings them back, and the hints start elsewhere.
    const auto hintsWidthTo = [window, table](int width) {
        for (int tries = 0; tries < 3 && table->columnWidth(PartsListModel::Hints) != width; ++tries) {
            const int viewport = table->horizontalHeader()->sectionPosition(PartsListModel::Hints) + width;
            window->resize(window->width() + viewport - table->viewport()->width(), window->height());
            QCoreApplication::processEvents();
        }
    };
    hintsWidthTo(900);
    QTRY_COMPARE(table->columnWidth(PartsListModel::Hints), 900);
    const int wide = table->rowHeight(2);
    hintsWidthTo(200);
    QTRY_COMPARE(table->columnWidth(PartsListModel::Hints), 200);
    QTRY_VERIFY(table->rowHeight(2) > wide);
    // (Taller rows may bring the scroll bar, which narrows the hints again.)
    QTRY_VERIFY(hintsFit(2));
    hintsWidthTo(900);
    QTRY_COMPARE(table->rowHeight(2), wide);
}

// The bag holds metal-film parts: every value on five bands, ticks kept.
void TestListWindow::drawsEveryValueOnTheBandsOfTheBag()
{
    QVERIFY(lists_->openList(fixture("eagle.csv")));
    tq::list::frmList* window = lists_->listWindow();
    QAbstractItemModel* model = window->table()->model();
    const auto modeOf = [model](int row) {
        return model->index(row, PartsListModel::Drawing).data(PartsListModel::kBandsRole).value<tq::BandCode>().mode;
    };
    QCOMPARE(modeOf(0), tq::Mode::FourBand);
    QVERIFY(model->setData(model->index(0, PartsListModel::Found), Qt::Checked, Qt::CheckStateRole));
    window->findChild<QComboBox*>("bands")->setCurrentIndex(2);
    QCOMPARE(modeOf(0), tq::Mode::FiveBand);
    QCOMPARE(modeOf(1), tq::Mode::FiveBand);
    QCOMPARE(model->index(0, PartsListModel::Found).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
}

void TestListWindow::aChosenValueShowsInTheDecoder()
{
    QVERIFY(lists_->openList(fixture("kicad_netlist.xml")));
    QTableView* table = lists_->listWindow()->table();
    // The first row is chosen as the list opens: 120 Ω 1 % on five bands.
    QCOMPARE(decoderBands(*decoder_), (QStringList{"#804000", "#FF0000", "#000000", "#000000", "#804000"}));
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Down);
    // 10 K 1 %: brown black black red brown, through the engine as if clicked.
    QCOMPARE(decoderBands(*decoder_), (QStringList{"#804000", "#000000", "#000000", "#FF0000", "#804000"}));
    QCOMPARE(child<QLabel>(decoder_.get(), "RL")->text(), "10 K");
    QCOMPARE(decoder_->bandEntry().RingPos, 0);
}

// Each list has its window: a second list never takes the first one's place, the same list
// opened again comes back in its own, and a closed window serves the next list.
void TestListWindow::aSecondListOpensBesideTheFirst()
{
    QVERIFY(lists_->openList(fixture("eagle.csv")));
    frmList* first = lists_->listWindow();
    QVERIFY(QTest::qWaitForWindowExposed(first));
    QVERIFY(lists_->openList(fixture("kicad_bom.csv")));
    frmList* second = lists_->listWindow();
    QVERIFY(second != first);
    QVERIFY(first->isVisible() && second->isVisible());
    QCOMPARE(QFileInfo(first->listPath()).fileName(), "eagle.csv");
    QCOMPARE(QFileInfo(second->listPath()).fileName(), "kicad_bom.csv");
    QVERIFY(second->frameGeometry().topLeft() != first->frameGeometry().topLeft());
    QVERIFY(first->screen()->availableGeometry().contains(second->frameGeometry()));

    QVERIFY(lists_->openList(fixture("eagle.csv")));
    QCOMPARE(lists_->listWindow(), first);
    second->close();
    QVERIFY(lists_->openList(fixture("kicad_netlist.xml")));
    QCOMPARE(lists_->listWindow(), second);
    QCOMPARE(lists_->listWindows().size(), 2);
}

// A list handed over while a dialog is open (Ctrl+S's file dialog on list A) waits until it is
// closed: what the dialog was opened for is still shown when it returns.
void TestListWindow::nothingChangesUnderAnOpenDialog()
{
    QVERIFY(lists_->openList(fixture("eagle.csv")));
    frmList* first = lists_->listWindow();
    QDialog dialog(first);
    dialog.setModal(true);
    bool openedMeanwhile = true;
    QString shownUnderTheDialog;
    QTimer::singleShot(0, &dialog, [&] {
        openedMeanwhile = lists_->openList(fixture("kicad_bom.csv"));
        QTest::qWait(300);
        shownUnderTheDialog = lists_->listWindow()->listPath();
        dialog.accept();
    });
    dialog.exec();
    QVERIFY(!openedMeanwhile);
    QCOMPARE(QFileInfo(shownUnderTheDialog).fileName(), "eagle.csv");
    QCOMPARE(QFileInfo(first->listPath()).fileName(), "eagle.csv");
    QTRY_COMPARE(QFileInfo(lists_->listWindow()->listPath()).fileName(), "kicad_bom.csv");
    QCOMPARE(QFileInfo(first->listPath()).fileName(), "eagle.csv");
}

// Bands typed into the decoder choose their row in the list, or say what the list has instead.
void TestListWindow::theResistorInHandIsFoundInTheList_data()
{
    QTest::addColumn<QString>("typed");  // the decoder's keys; "5" first switches to five bands
    QTest::addColumn<QString>("row");    // the value chosen, empty for none
    QTest::addColumn<QString>("message");
    // The list: 120 Ω 1 %, 1 K without tolerance, 4.7 K 5 %.
    QTest::newRow("four bands, no tolerance band yet") << "102"
                                                       << "1 KΩ"
                                                       << "";
    QTest::newRow("any tolerance band where the list names none") << "102;"
                                                                  << "1 KΩ"
                                                                  << "";
    QTest::newRow("the same value on five bands") << "51001"
                                                  << "1 KΩ"
                                                  << "";
    QTest::newRow("tolerance as listed") << "512001"
                                         << "120 Ω 1 %"
                                         << "";
    QTest::newRow("the digits alone are no value yet") << "12"
                                                       << ""
                                                       << "";
    QTest::newRow("another tolerance") << "4725"
                                       << ""
                                       << "4.7 KΩ 0.5 %: nicht in dieser Liste; die Liste hat 4.7 KΩ 5 %, R3";
    QTest::newRow("mirror twin") << "510021"
                                 << ""
                                 << "10 KΩ 1 %: nicht in dieser Liste; gelesen von der anderen Seite: 120 Ω 1 %, R1";
    QTest::newRow("nearest value") << "151"
                                   << ""
                                   << "150 Ω: nicht in dieser Liste; nächster Wert: 120 Ω 1 %, R1";
}

void TestListWindow::theResistorInHandIsFoundInTheList()
{
    QFETCH(QString, typed);
    QFETCH(QString, row);
    QFETCH(QString, message);
    const QString path = writeList(dir_->filePath("hand.csv"), "Reference,Value\nR1,120 1%\nR2,1k\nR3,4k7 5%\n");
    QVERIFY(lists_->openList(path));
    frmList* window = lists_->listWindow();
    QTableView* table = window->table();
    table->setCurrentIndex(table->model()->index(2, PartsListModel::Value));

    decoder_->activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), decoder_->windowHandle());
    if (typed.startsWith('5')) {
        typeChar('5', Qt::AltModifier);
        typed.remove(0, 1);
        // A mnemonic clicks its button a moment later.
        QTRY_COMPARE(decoder_->mode(), tq::Mode::FiveBand);
    }
    for (const QChar c : typed)
        typeChar(c.toLatin1());
    const QString chosen = table->currentIndex().isValid()
                               ? table->currentIndex().siblingAtColumn(PartsListModel::Value).data().toString()
                               : QString();
    if (typed == "12")
        QCOMPARE(chosen, "4.7 KΩ 5 %");  // as it was
    else
        QCOMPARE(chosen, row);
    const auto* inHand = window->findChild<QLabel*>("inHand");
    QCOMPARE(inHand->isHidden() ? QString() : inHand->text(), message);
    // The decoder shows what was typed, not the row's bands.
    QCOMPARE(decoder_->bandEntry().entered().colours.size(), static_cast<std::size_t>(typed.size()));
}

// Coming back to the list window leaves what the decoder shows alone until the user moves there.
void TestListWindow::theDecodersEntryOutlivesTheListsFocus()
{
    QVERIFY(lists_->openList(fixture("kicad_bom.csv")));
    frmList* window = lists_->listWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    decoder_->activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), decoder_->windowHandle());
    // N first: the list's first value, 0.1 Ω, has no tolerance band and waits for one.
    for (const char c : {'n', '4', '7', '2', ';'})
        typeChar(c);
    QCOMPARE(child<QLabel>(decoder_.get(), "RL")->text(), "4.7 K");
    window->activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), window->windowHandle());
    QTest::qWait(50);
    QCOMPARE(child<QLabel>(decoder_.get(), "RL")->text(), "4.7 K");
    QCOMPARE(decoder_->bandEntry().entered().colours, (std::vector<int>{4, 7, 2, 11}));
    QTest::keyClick(window->table(), Qt::Key_Down);
    QVERIFY(child<QLabel>(decoder_.get(), "RL")->text() != "4.7 K");
}

void TestListWindow::savesAndPrintsTheSheet()
{
    QVERIFY(lists_->openList(fixture("kicad_bom.csv")));
    frmList* window = lists_->listWindow();
    const QString saved = dir_->filePath("saved.pdf");
    QVERIFY(window->savePdf(saved));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString printed = dir_->filePath("printed.pdf");
    printer.setOutputFileName(printed);
    QVERIFY(window->printTo(printer));
    for (const QString& pdf : {saved, printed}) {
        const QString text = pdfText(pdf);
        for (const char* value : {"0.1 Ω", "120 Ω", "1 KΩ", "10 KΩ", "R18", "R1, R2, R5"})
            QVERIFY2(text.contains(QString::fromUtf8(value)), qPrintable(pdf + ": " + value));
    }
}

// "Nur fehlende" gives a sheet of what is still to find; "auf einer Seite" makes a kit of 15
// values (two pages otherwise) one page.
void TestListWindow::theSheetOfWhatIsMissingOnOnePage()
{
    const QString path = writeList(dir_->filePath("fifteen.csv"), numberedValues(15));
    QVERIFY(lists_->openList(path));
    frmList* window = lists_->listWindow();
    QTableView* table = window->table();
    table->setFocus();
    table->setCurrentIndex(table->model()->index(0, PartsListModel::Value));
    QTest::keyClick(table, Qt::Key_Space);

    const QString all = dir_->filePath("all.pdf");
    QVERIFY(window->savePdf(all));
    QVERIFY(pdfText(all).contains("Seite 2 von 2"));
    QVERIFY(pdfText(all).contains("100 Ω 1 %"));

    child<QCheckBox>(window, "missingOnly")->setChecked(true);
    child<QCheckBox>(window, "onePage")->setChecked(true);
    const QString missing = dir_->filePath("missing.pdf");
    QVERIFY(window->savePdf(missing));
    const QString text = pdfText(missing);
    QVERIFY2(text.contains("Seite 1 von 1") && !text.contains("Seite 2"), qPrintable(text));
    QVERIFY(text.contains("nur die fehlenden 14 von 15 Werten"));
    QVERIFY(!text.contains("100 Ω 1 %"));
    QVERIFY(text.contains("107 Ω 1 %") && text.contains("198 Ω 1 %"));
}

void TestListWindow::escapeClosesTheListOnly()
{
    QVERIFY(lists_->openList(fixture("eagle.csv")));
    frmList* window = lists_->listWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    typeKey(Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    QVERIFY(decoder_->isVisible());
}

void TestListWindow::decoderSettingsKeepTheirKeys()
{
    QVERIFY(lists_->openList(fixture("eagle.csv")));
    lists_->listWindow()->table()->setFocus();
    QTest::keyClick(lists_->listWindow()->table(), Qt::Key_Space);
    decoder_->close();
    QFile settings(dir_->filePath("config/Raded-Irirevev.ini"));
    QVERIFY(settings.open(QIODevice::ReadOnly));
    QStringList keys;
    for (const QByteArray& line : settings.readAll().split('\n')) {
        if (!line.trimmed().isEmpty())
            keys << QString::fromUtf8(line).trimmed().section('=', 0, 0);
    }
    keys.sort();
    QCOMPARE(keys, (QStringList{"Typ", "WinLeft", "WinTop", "[Quarnel]"}));
}

void TestListWindow::everyCellHasAnAccessibleText()
{
    QVERIFY(lists_->openList(fixture("kicad_bom.csv")));
    const QAbstractItemModel* model = lists_->listWindow()->table()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int col = 0; col < model->columnCount(); ++col) {
            const QString text = model->index(row, col).data(Qt::AccessibleTextRole).toString();
            QVERIFY2(!text.isEmpty() || col == PartsListModel::Smd,
                     qPrintable(QStringLiteral("%1/%2").arg(row).arg(col)));
        }
    }
    QCOMPARE(model->index(0, PartsListModel::Drawing).data(Qt::AccessibleTextRole).toString(),
             "Farbringe: braun schwarz silber + Toleranzring");
    QCOMPARE(model->index(0, PartsListModel::Found).data(Qt::AccessibleTextRole).toString(), "nicht gefunden");
    // Values said as words, without doubled blanks.
    QCOMPARE(model->index(0, PartsListModel::Value).data(Qt::AccessibleTextRole).toString(), "0.1 Ohm");
    QCOMPARE(model->index(2, PartsListModel::Value).data(Qt::AccessibleTextRole).toString(), "1 Kiloohm");
    QVERIFY(model->index(3, PartsListModel::Hints).data(Qt::AccessibleTextRole).toString().contains("1 Kiloohm ("));
}

void TestListWindow::aScreenReaderTicksAndChoosesCells()
{
    QVERIFY(lists_->openList(fixture("kicad_bom.csv")));
    frmList* window = lists_->listWindow();
    QTableView* table = window->table();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(table);
    QVERIFY(accessible && accessible->tableInterface());
    QCOMPARE(accessible->tableInterface()->rowCount(), 4);

    // "toggle" on a Gefunden cell ticks the value (and keeps the tick); the selection stays.
    const QModelIndexList selected = table->selectionModel()->selectedRows();
    QAccessibleInterface* found = accessible->tableInterface()->cellAt(2, PartsListModel::Found);
    QVERIFY(found && found->state().checkable && !found->state().checked);
    QCOMPARE(found->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::toggleAction()});
    found->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(table->model()->index(2, PartsListModel::Found).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QVERIFY(found->state().checked);
    QCOMPARE(table->selectionModel()->selectedRows(), selected);
    QCOMPARE(ticks_->ticked(window->listPath(), sha256Of(fixture("kicad_bom.csv"))).size(), 1);
    found->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(!found->state().checked);
    // The view's report of a changed value leaves the cell a screen reader holds; a new order does not.
    const QAccessible::Id foundId = QAccessible::uniqueId(found);
    QAccessibleTableModelChangeEvent changed(table, QAccessibleTableModelChangeEvent::DataChanged);
    accessible->tableInterface()->modelChange(&changed);
    QCOMPARE(QAccessible::uniqueId(accessible->tableInterface()->cellAt(2, PartsListModel::Found)), foundId);
    QAccessibleTableModelChangeEvent sorted(table, QAccessibleTableModelChangeEvent::ModelReset);
    accessible->tableInterface()->modelChange(&sorted);
    QVERIFY(!QAccessible::accessibleInterface(foundId));
    found = accessible->tableInterface()->cellAt(2, PartsListModel::Found);

    // "press" on any other cell chooses its row, and the decoder shows the value.
    QAccessibleInterface* value = accessible->tableInterface()->cellAt(2, PartsListModel::Value);
    QCOMPARE(value->text(QAccessible::Name), "1 Kiloohm");
    QCOMPARE(value->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    value->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(table->currentIndex().row(), 2);
    QCOMPARE(decoderBands(*decoder_).mid(0, 3), (QStringList{"#804000", "#000000", "#FF0000"}));
    QVERIFY(value->state().selected);
    QCOMPARE(accessible->tableInterface()->selectedRows(), QList<int>{2});

    // The view tells screen readers which cell has the focus by its number among the table's
    // children, counted as for Qt's own table (headers included).
    QTableView plain;
    plain.setModel(table->model());
    QAccessibleInterface* qts = QAccessible::queryAccessibleInterface(&plain);
    for (const auto& [row, column] : {std::pair{0, 0}, {2, int(PartsListModel::Value)}, {3, PartsListModel::Hints}}) {
        QAccessibleInterface* cell = accessible->tableInterface()->cellAt(row, column);
        QCOMPARE(accessible->indexOfChild(cell), qts->indexOfChild(qts->tableInterface()->cellAt(row, column)));
        QCOMPARE(accessible->child(accessible->indexOfChild(cell)), cell);
    }
    QApplication::setActiveWindow(window);
    table->setFocus();
    QTRY_VERIFY(table->hasFocus());
    QCOMPARE(accessible->focusChild(), value);
}

QTEST_MAIN(TestListWindow)
#include "tst_list_window.moc"
