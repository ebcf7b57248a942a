// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "tests/widget_helpers.h"

#include "core/palette.h"
#include "drawing/colours.h"
#include "tests/recording_store.h"
#include "ui/app_setup.h"
#include "ui/frm_info.h"
#include "ui/frm_main.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

using tq::ui::frmInfo;
using tq::ui::frmMain;

namespace {

// Background of an empty band slot in four-band mode; it also fills the hidden slot 3, since
// bandColours reads all five slots whatever the mode.
const QString kFourBlank = "#FFFF80";
// Background of an empty band slot in five-band mode; loadSequence expects all five slots in this
// colour right after a start that selects five bands.
const QString kFiveBlank = "#D0D0FF";

// The value display is the label named RL; its text ends in a space or a unit letter, as in "0 "
// or "4.7 K", so tests compare the whole string.
QString valueText(const frmMain& w) { return child<QLabel>(&w, "RL")->text(); }
QString toleranceText(const frmMain& w) { return child<QLabel>(&w, "TL")->text(); }

// Collects the backgrounds of band slots RCx(0) to RCx(4) in order. For picks 4, 7, 2, 11 in
// four-band mode the digits fill slots 0 to 2, slot 3 stays kFourBlank and the tolerance colour
// lands in slot 4.
QStringList bandColours(const frmMain& w)
{
    QStringList colours;
    for (int slot = 0; slot < 5; ++slot)
        colours << background(child(&w, QStringLiteral("RCx(%1)").arg(slot)));
    return colours;
}

// The mode is read from the five-band radio button O2 alone; O1 is taken as its exclusive partner.
bool isFiveBand(const frmMain& w) { return child<QRadioButton>(&w, "O2")->isChecked(); }

// Opens the info window with `open`, runs `whileOpen` once it shows, then closes it with its OK
// button. Returns whether the info window was seen open, modal, and hidden again.
bool withInfoOpen(frmMain& w, const std::function<void()>& open, const std::function<void(frmInfo&)>& whileOpen = {})
{
    // Set only inside the timer slot, so it stays false if the info window never becomes visible.
    bool seen = false;
    // A timer is needed because `open` may not return while the modal info window is up: only
    // events dispatched inside that window's own event loop reach this slot.
    QTimer poll;
    poll.setInterval(10);
    // The main window is the context object, so the connection goes away with it.
    QObject::connect(&poll, &QTimer::timeout, &w, [&] {
        frmInfo* info = w.infoWindow();
        // Polls every 10 ms until the info window exists and is shown; earlier ticks do nothing.
        if (!info || !info->isVisible())
            return;
        // Stopped before anything else so the slot runs once, even though whileOpen and the OK
        // click below process events and could let further ticks in.
        poll.stop();
        seen = QTest::qWaitForWindowActive(info) && info->isModal();
        if (seen && whileOpen)
            whileOpen(*info);
        // Clicks OK only if whileOpen left the window open, so a callback that closes it itself is
        // not followed by a second close.
        if (info->isVisible())
            child<QPushButton>(info, "cOk")->click();
    });
    // Started before `open` runs, because the window it waits for may appear and block inside that
    // call.
    poll.start();
    open();
    // Success needs both that the window was seen modal and active and that OK hid it again rather
    // than deleting it, since infoWindow() is still dereferenced here.
    return seen && !w.infoWindow()->isVisible();
}

}  // namespace

// Qt Test fixture for the main window. Each test function gets a fresh settings directory from
// init and builds its own window with open(), so no state passes from one test to the next except
// through store_, whose call log init clears.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsAsLaidOut();
    // Each name_data slot fills a table that Qt Test uses to run the matching slot once per row.
    void controlGeometry_data();
    void controlGeometry();
    void paletteLabelsShowTheirColours();
    void mouseSequences_data();
    void mouseSequences();
    void clicksOutsideTheControlsDoNothing();
    void loadSequence_data();
    void loadSequence();
    void closingRoutes_data();
    void closingRoutes();
    void closeWritesModeAndPosition_data();
    void closeWritesModeAndPosition();
    void keyboard_data();
    void keyboard();
    void keysWithCtrlEnterNothing_data();
    void keysWithCtrlEnterNothing();
    void enterWithFocusOnEachButton_data();
    void enterWithFocusOnEachButton();
    void infoRoutes_data();
    void infoRoutes();
    void infoWindowBlocksMainWindow();
    void closingWhileInfoIsOpen();

private:
    // A null ini writes no settings file at all; any other value, even an empty one, is written
    // out first.
    std::unique_ptr<frmMain> open(const QByteArray& ini = {});

    // Replaced in init and reset in cleanup, so each test function works in a new temporary
    // directory that is removed afterwards.
    std::unique_ptr<QTemporaryDir> config_;
    // Logs every settings read and write the window makes, in order; tests compare that log
    // against the expected sequence.
    RecordingStore store_;
};

// Runs once before the first test function.
void TestMainWindow::initTestCase() { tq::ui::prepareApplication(); }

void TestMainWindow::init()
{
    config_ = std::make_unique<QTemporaryDir>();
    QVERIFY(config_->isValid());
    // Points XDG_CONFIG_HOME at the new directory, so settings written during this test cannot
    // reach the user's configuration or another test.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_->path()));
    // Only the log is cleared; the same store object serves every test.
    store_.calls.clear();
}

void TestMainWindow::cleanup() { config_.reset(); }

std::unique_ptr<frmMain> TestMainWindow::open(const QByteArray& ini)
{
    // QByteArray() is null and so skips the file, while QByteArray("") is not null and would
    // create an empty one; loadSequence_data relies on this for its empty-store row.
    if (!ini.isNull()) {
        QFile file(config_->filePath("Raded-Irirevev.ini"));
        // A short write counts as failure. qFatal aborts the whole run rather than one test, since
        // no later check would mean anything without the file.
        if (!file.open(QIODevice::WriteOnly) || file.write(ini) != ini.size())
            qFatal("cannot seed the settings file");
    }
    auto w = std::make_unique<frmMain>(store_);
    w->show();
    // Key tests type into the focused widget, so the window must be active before any test goes
    // on.
    if (!QTest::qWaitForWindowActive(w.get()))
        qFatal("main window did not become active");
    return w;
}

void TestMainWindow::startsAsLaidOut()
{
    const auto w = open();
    QCOMPARE(w->windowTitle(), " Tarvo Quarnel v1.10");
    QCOMPARE(w->size(), QSize(415, 121));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QVERIFY(!(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(w->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!isFiveBand(*w));
    QCOMPARE(valueText(*w), "0 ");
    QCOMPARE(toleranceText(*w), "? %");
    QVERIFY(child(w.get(), "RCx(3)")->isHidden());
    QCOMPARE(background(child(w.get(), "RCB")), "#FFFFC0");
    QCOMPARE(child<QLabel>(w.get(), "Label1")->text(), QString(QChar(0x03A9)));
    QCOMPARE(child<QLabel>(w.get(), "Label1")->toolTip(), " Ohm ");
    QCOMPARE(child<QLabel>(w.get(), "Label2")->text(), "Toleranz:");
    QCOMPARE(child<QLabel>(w.get(), "Label3")->text(), "Widerstands-Typ:");
    QCOMPARE(child<QLabel>(w.get(), "LI")->toolTip(), " Info ... ");
    QCOMPARE(child<QRadioButton>(w.get(), "O1")->text(), "&4 Ringe");
    QCOMPARE(child<QRadioButton>(w.get(), "O2")->toolTip(), " 5 Ringe (Metalschicht) ");
    QCOMPARE(child<QPushButton>(w.get(), "cRst")->text(), "&Neu");
    QCOMPARE(child<QPushButton>(w.get(), "cEnd")->text(), "Be&enden");
    QCOMPARE(child(w.get(), "RCx(4)")->toolTip(), " Toleranz ");

    // Focus starts on "&Neu" and Tab walks the buttons in their order; the two mode buttons are
    // one group, reached at the selected one.
    QCOMPARE(QApplication::focusWidget(), child(w.get(), "cRst"));
    // Records the focused widget's name and then presses Tab, four times, so the fourth entry
    // shows where focus wraps after the last control.
    const auto tabRound = [] {
        QStringList order;
        for (int i = 0; i < 4; ++i) {
            order << QApplication::focusWidget()->objectName();
            typeKey(Qt::Key_Tab);
        }
        return order;
    };
    QCOMPARE(tabRound(), (QStringList{"cRst", "cEnd", "O1", "cRst"}));
    // Selecting O2 moves the radio group's Tab stop to it. Focus is then put back on the reset
    // button so the second round starts from the same place as the first.
    QTest::mouseClick(child(w.get(), "O2"), Qt::LeftButton);
    child(w.get(), "cRst")->setFocus();
    QCOMPARE(tabRound(), (QStringList{"cRst", "cEnd", "O2", "cRst"}));
}

// Expected rectangles are written as the sum of each enclosing container's offset and the
// control's own offset. For example, cRst sits at (6, 2) + (326, 16) = (332, 18) in the window.
void TestMainWindow::controlGeometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");  // in logical pixels, within the window

    QTest::newRow("O2") << "O2" << QRect(255, 18, 67, 15);
    QTest::newRow("O1") << "O1" << QRect(184, 18, 61, 15);
    QTest::newRow("Frame1") << "Frame1" << QRect(6, 2, 403, 113);
    QTest::newRow("cRst") << "cRst" << QRect(6 + 326, 2 + 16, 65, 27);
    QTest::newRow("cEnd") << "cEnd" << QRect(6 + 326, 2 + 50, 65, 27);
    QTest::newRow("RL") << "RL" << QRect(6 + 213, 2 + 38, 83, 23);
    QTest::newRow("Label1") << "Label1" << QRect(6 + 296, 2 + 34, 19, 27);
    QTest::newRow("LI") << "LI" << QRect(6 + 391, 2 + 8, 9, 10);
    QTest::newRow("RCB") << "RCB" << QRect(6 + 12 + 32, 2 + 38, 123, 37);
    QTest::newRow("RCx(0)") << "RCx(0)" << QRect(6 + 12 + 42, 2 + 38, 13, 37);
    QTest::newRow("RCx(3)") << "RCx(3)" << QRect(6 + 12 + 102, 2 + 38, 13, 37);
    QTest::newRow("RCx(4)") << "RCx(4)" << QRect(6 + 12 + 128, 2 + 38, 17, 37);
    QTest::newRow("RC(0)") << "RC(0)" << QRect(6 + 10 + 2, 2 + 84 + 2, 27, 15);
    QTest::newRow("RC(11)") << "RC(11)" << QRect(6 + 10 + 354, 2 + 84 + 2, 27, 15);
}

void TestMainWindow::controlGeometry()
{
    QFETCH(QString, name);
    const auto w = open();
    const QWidget* control = child(w.get(), name);
    // mapTo gives the control's origin in window coordinates however deeply it is nested, so the
    // rows can compare against the summed offsets.
    QTEST(QRect(control->mapTo(w.get(), QPoint(0, 0)), control->size()), "rect");
}

void TestMainWindow::paletteLabelsShowTheirColours()
{
    const auto w = open();
    // Entries without their own text colour must show whatever a plain QLabel uses, so the
    // fallback is taken from a fresh label rather than hard-coded.
    const QColor defaultText = QLabel().palette().color(QPalette::WindowText);
    // Every palette entry must have a label RC(i) whose caption, tooltip, background and text
    // colour come from that entry.
    for (int i = 0; i < tq::kPaletteSize; ++i) {
        const tq::PaletteEntry& entry = tq::paletteEntry(i);
        const auto* label = child<QLabel>(w.get(), QStringLiteral("RC(%1)").arg(i));
        QCOMPARE(label->text(), QString::fromUtf8(entry.caption.data(), entry.caption.size()));
        QCOMPARE(label->toolTip(), QString::fromUtf8(entry.colourName.data(), entry.colourName.size()));
        QCOMPARE(background(label), hexColour(tq::drawing::toColor(entry.background)));
        const QColor text = entry.textColour ? tq::drawing::toColor(*entry.textColour) : defaultText;
        QCOMPARE(hexColour(label->palette().color(QPalette::WindowText)), hexColour(text));
        QCOMPARE(label->cursor().shape(), Qt::BitmapCursor);
    }
    // Two fixed spot checks: RC(8) has white text and RC(9) the default text colour, so a change
    // to the palette table itself also shows up here.
    QCOMPARE(child<QLabel>(w.get(), "RC(8)")->palette().color(QPalette::WindowText), QColor(Qt::white));
    QCOMPARE(child<QLabel>(w.get(), "RC(9)")->palette().color(QPalette::WindowText), defaultText);
}

void TestMainWindow::mouseSequences_data()
{
    // A row whose mode button is "O1" clicks the button that is already selected; its result must
    // match a row with no click.
    QTest::addColumn<QString>("modeButton");  // clicked first; empty: none
    QTest::addColumn<QList<int>>("picks");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("tolerance");
    QTest::addColumn<QStringList>("bands");

    QTest::newRow("4-yellow-violet-red-gold")
        << "" << QList<int>{4, 7, 2, 11} << "4.7 K"
        << "5 %" << QStringList{"#FFFF00", "#C000C0", "#FF0000", kFourBlank, "#808000"};
    // A fifth pick after a complete four-band entry starts a new entry with that colour: the value
    // becomes "1 " and the other slots empty again.
    QTest::newRow("4-complete-then-brown")
        << "" << QList<int>{4, 7, 2, 11, 1} << "1 "
        << "? %" << QStringList{"#804000", kFourBlank, kFourBlank, kFourBlank, kFourBlank};
    // Pick 11 as the first band is ignored, so the display stays at its start state.
    QTest::newRow("4-gold-first-refused")
        << "" << QList<int>{11} << "0 "
        << "? %" << QStringList{kFourBlank, kFourBlank, kFourBlank, kFourBlank, kFourBlank};
    // With picks 2, 2, 10 the third pick sits in the multiplier slot and the value reads ".22 ".
    QTest::newRow("4-red-red-silver") << "O1" << QList<int>{2, 2, 10} << ".22 "
                                      << "? %" << QStringList{"#FF0000", "#FF0000", "#C0C0C0", kFourBlank, kFourBlank};
    QTest::newRow("5-brown-black-black-brown-brown")
        << "O2" << QList<int>{1, 0, 0, 1, 1} << "1 K"
        << "1 %" << QStringList{"#804000", "#000000", "#000000", "#804000", "#804000"};
    // Gold as the fourth pick in five-band mode lands in slot 3, and the value reads "47.5 " from
    // the digits 4, 7, 5. No tolerance is entered yet, so it stays "? %".
    QTest::newRow("5-yellow-violet-green-gold")
        << "O2" << QList<int>{4, 7, 5, 11} << "47.5 "
        << "? %" << QStringList{"#FFFF00", "#C000C0", "#00FF00", "#808000", kFiveBlank};
}

void TestMainWindow::mouseSequences()
{
    QFETCH(QString, modeButton);
    QFETCH(QList<int>, picks);
    const auto w = open();
    if (!modeButton.isEmpty())
        QTest::mouseClick(child(w.get(), modeButton), Qt::LeftButton);
    for (int i : picks)
        QTest::mouseClick(child(w.get(), QStringLiteral("RC(%1)").arg(i)), Qt::LeftButton);
    QTEST(valueText(*w), "value");
    QTEST(toleranceText(*w), "tolerance");
    QTEST(bandColours(*w), "bands");
    // Slot 3 is shown, and the band body gets its five-band background, only when O2 was clicked.
    QCOMPARE(child(w.get(), "RCx(3)")->isVisible(), modeButton == "O2");
    QCOMPARE(background(child(w.get(), "RCB")), modeButton == "O2" ? "#E0E0FF" : "#FFFFC0");
}

void TestMainWindow::clicksOutsideTheControlsDoNothing()
{
    const auto w = open();
    // One pick first, so any click below that reset or advanced the entry would change the value
    // or RingPos.
    QTest::mouseClick(child(w.get(), "RC(4)"), Qt::LeftButton);
    for (const char* name : {"RCB", "RCx(1)", "RCx(4)", "RL", "TL", "Label1", "Label2", "Label3", "Frame1", "Frame2"})
        QTest::mouseClick(child(w.get(), QString::fromLatin1(name)), Qt::LeftButton);
    QCOMPARE(valueText(*w), "4 ");
    // RingPos counts the bands entered so far in the current entry: 1 after the single pick.
    QCOMPARE(w->bandEntry().RingPos, 1);
    QVERIFY(w->isVisible());
}

void TestMainWindow::loadSequence_data()
{
    // Rows also check how a stored Typ is read: 1, 2 and -1 select five bands, while "00" and a
    // non-number leave four bands.
    QTest::addColumn<QByteArray>("ini");  // null: no file at all
    QTest::addColumn<bool>("fiveBand");
    QTest::addColumn<QPoint>("position");

    // Window position used when no usable stored position exists.
    const QPoint home(32, 32);
    QTest::newRow("empty-store") << QByteArray() << false << home;
    QTest::newRow("typ-1") << QByteArray("[Quarnel]\nTyp=1\n") << true << home;
    QTest::newRow("typ-2") << QByteArray("[Quarnel]\nTyp=2\n") << true << home;
    QTest::newRow("typ-minus-1") << QByteArray("[Quarnel]\nTyp=-1\n") << true << home;
    QTest::newRow("typ-00") << QByteArray("[Quarnel]\nTyp=00\n") << false << home;
    QTest::newRow("typ-not-a-number") << QByteArray("[Quarnel]\nTyp=fuenf\n") << false << home;
    // Stored values are 15 times the pixel coordinate in these rows, WinTop giving y and WinLeft
    // giving x: 1500 and 3000 give (200, 100).
    QTest::newRow("position") << QByteArray("[Quarnel]\nWinTop=1500\nWinLeft=3000\n") << false << QPoint(200, 100);
    QTest::newRow("negative-left") << QByteArray("[Quarnel]\nWinTop=150\nWinLeft=-450\nTyp=0\n") << false
                                   << QPoint(-30, 10);
    // Its top edge could not be grabbed there: it opens wholly on the screen instead.
    QTest::newRow("above-the-top") << QByteArray("[Quarnel]\nWinTop=-150\nWinLeft=-450\nTyp=0\n") << false
                                   << QPoint(0, 0);
    // Stored values that are not finite numbers fall back to the home position.
    QTest::newRow("position-beyond-any-screen") << QByteArray("[Quarnel]\nWinTop=1e39\nWinLeft=nan\n") << false << home;
}

void TestMainWindow::loadSequence()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, fiveBand);
    const auto w = open(ini);

    // Exactly these three reads, in this order, whatever the file holds or whether it exists.
    QCOMPARE(store_.calls, (QStringList{"read WinTop", "read WinLeft", "read Typ"}));
    QCOMPARE(isFiveBand(*w), fiveBand);
    QCOMPARE(child(w.get(), "RCx(3)")->isVisible(), fiveBand);
    QCOMPARE(background(child(w.get(), "RCB")), fiveBand ? "#E0E0FF" : "#FFFFC0");
    const QString blank = fiveBand ? kFiveBlank : kFourBlank;
    QCOMPARE(bandColours(*w), (QStringList{blank, blank, blank, blank, blank}));
    QCOMPARE(valueText(*w), "0 ");
    QCOMPARE(toleranceText(*w), "? %");
    // The frame's top-left is compared, not the client area, because that is the point the stored
    // values place.
    QTEST(w->frameGeometry().topLeft(), "position");
    QCOMPARE(w->windowTitle(), " Tarvo Quarnel v1.10");
    // The info window already exists at start but stays hidden until asked for.
    QVERIFY(w->infoWindow() && w->infoWindow()->isHidden());
    QCOMPARE(w->infoWindow()->LV->text(), "Version 1.10 - 27.05.2013");
}

void TestMainWindow::closingRoutes_data()
{
    QTest::addColumn<QString>("route");
    for (const char* route : {"close-box", "click-beenden", "escape", "E", "e", "alt-e", "enter-on-beenden"})
        QTest::newRow(route) << QString::fromLatin1(route);
}

void TestMainWindow::closingRoutes()
{
    QFETCH(QString, route);
    auto w = open();
    // One pick first, so the value label later shows that closing did not reset the entry.
    QTest::mouseClick(child(w.get(), "RC(4)"), Qt::LeftButton);
    // A guarded pointer becomes null once the info window is deleted, which shows that closing the
    // main window also disposes of it.
    const QPointer<frmInfo> info = w->infoWindow();

    if (route == "close-box")
        w->close();
    else if (route == "click-beenden")
        QTest::mouseClick(child(w.get(), "cEnd"), Qt::LeftButton);
    else if (route == "escape")
        typeKey(Qt::Key_Escape);
    else if (route == "E" || route == "e")
        typeChar(route.at(0).toLatin1());
    else if (route == "alt-e")
        typeKey(Qt::Key_E, Qt::AltModifier);
    else if (route == "enter-on-beenden") {
        child(w.get(), "cEnd")->setFocus();
        typeKey(Qt::Key_Return);
    }

    // Closing may finish on a later event, so both checks retry for a while.
    QTRY_VERIFY(!w->isVisible());
    QTRY_VERIFY(info.isNull());
    // The mode and then the position are written once, in this order; 480 is the home coordinate
    // 32 scaled by 15.
    QCOMPARE(store_.writes(), (QStringList{"write Typ=0", "write WinTop=480", "write WinLeft=480"}));
    // The main window is hidden, not destroyed, so its widgets can still be read.
    QCOMPARE(valueText(*w), "4 ");

    // Closing once more runs nothing a second time.
    w->close();
    // Still three writes after a second close.
    QCOMPARE(store_.writes().size(), 3);
}

void TestMainWindow::closeWritesModeAndPosition_data()
{
    QTest::addColumn<bool>("fiveBand");
    QTest::addColumn<QPoint>("moveTo");
    QTest::addColumn<QStringList>("writes");
    QTest::addColumn<QPoint>("restored");

    // Moving to (100, 50) writes WinTop 750 and WinLeft 1500, each coordinate times 15.
    QTest::newRow("four-band-moved") << false << QPoint(100, 50)
                                     << QStringList{"write Typ=0", "write WinTop=750", "write WinLeft=1500"}
                                     << QPoint(100, 50);
    QTest::newRow("five-band-home") << true << QPoint(32, 32)
                                    << QStringList{"write Typ=1", "write WinTop=480", "write WinLeft=480"}
                                    << QPoint(32, 32);
    // A negative left edge is stored and restored exactly, since the window's top is still on
    // screen.
    QTest::newRow("beyond-left") << true << QPoint(-40, 8)
                                 << QStringList{"write Typ=1", "write WinTop=120", "write WinLeft=-600"}
                                 << QPoint(-40, 8);
    // Written as it was; the next start brings it back wholly onto the screen.
    QTest::newRow("beyond-top-left") << true << QPoint(-40, -8)
                                     << QStringList{"write Typ=1", "write WinTop=-120", "write WinLeft=-600"}
                                     << QPoint(0, 0);
}

// What a close writes, the next start restores (exactly, where the window can be reached).
void TestMainWindow::closeWritesModeAndPosition()
{
    QFETCH(bool, fiveBand);
    QFETCH(QPoint, moveTo);
    {
        auto w = open();
        if (fiveBand)
            QTest::mouseClick(child(w.get(), "O2"), Qt::LeftButton);
        w->move(moveTo);
        QTRY_COMPARE(w->frameGeometry().topLeft(), moveTo);
        w->close();
        QTEST(store_.writes(), "writes");
    }
    // Clears the log so only the second window's calls appear in it.
    store_.calls.clear();
    const auto again = open();
    QCOMPARE(isFiveBand(*again), fiveBand);
    QTEST(again->frameGeometry().topLeft(), "restored");
}

// Each entry in keys is "focus:name" to focus a control, "kpN" for a keypad digit, "alt+c" for an
// Alt mnemonic, "backspace", "enter", "space", or else a single character typed as is.
void TestMainWindow::keyboard_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("tolerance");
    QTest::addColumn<int>("ringPos");
    QTest::addColumn<bool>("fiveBand");

    QTest::newRow("digits-and-g") << QStringList{"4", "7", "2", "g"} << "4.7 K"
                                  << "5 %" << 0 << false;
    QTest::newRow("keypad-digits") << QStringList{"kp4", "kp7", "kp2", "G"} << "4.7 K"
                                   << "5 %" << 0 << false;
    // Digits 1, 0 and then ";" as gold multiplier give "1 "; ":" as silver then sets a tolerance
    // of 10 %.
    QTest::newRow("semicolon-is-gold-colon-is-silver") << QStringList{"1", "0", ";", ":"} << "1 "
                                                       << "10 %" << 0 << false;
    // Lowercase s is silver here: 4, 7 and then s as multiplier give ".47 ", and 6 as the
    // tolerance band gives 0.25 %.
    QTest::newRow("s-and-S-are-silver") << QStringList{"4", "7", "s", "6"} << ".47 "
                                        << "0.25 %" << 0 << false;
    // Three bands leave RingPos at 3; in the complete four-band rows it is back to 0.
    QTest::newRow("S-as-multiplier") << QStringList{"4", "7", "S"} << ".47 "
                                     << "? %" << 3 << false;
    QTest::newRow("slash-and-less-do-nothing") << QStringList{"4", "/", "<", "7"} << "47 "
                                               << "? %" << 2 << false;
    // Silver and gold cannot start an entry, so s, g and ":" are dropped and only 4 counts.
    QTest::newRow("refused-silver-gold") << QStringList{"s", "g", ":", "4"} << "4 "
                                         << "? %" << 1 << false;
    QTest::newRow("n-resets") << QStringList{"4", "7", "n"} << "0 "
                              << "? %" << 0 << false;
    QTest::newRow("N-resets") << QStringList{"4", "7", "2", "N"} << "0 "
                              << "? %" << 0 << false;
    QTest::newRow("backspace-resets") << QStringList{"4", "backspace"} << "0 "
                                      << "? %" << 0 << false;
    QTest::newRow("letters-do-nothing") << QStringList{"4", "x", "r", "Q", "@"} << "4 "
                                        << "? %" << 1 << false;
    // Focus starts on the reset button, so Space presses it.
    QTest::newRow("space-presses-focused-neu") << QStringList{"4", "space"} << "0 "
                                               << "? %" << 0 << false;
    // Switching mode with Alt+5 also clears the entry; the earlier 4 is gone.
    QTest::newRow("alt-5-switches-without-band") << QStringList{"4", "alt+5"} << "0 "
                                                 << "? %" << 0 << true;
    QTest::newRow("alt-4-back") << QStringList{"alt+5", "1", "alt+4"} << "0 "
                                << "? %" << 0 << false;
    QTest::newRow("alt-n-resets") << QStringList{"4", "7", "alt+n"} << "0 "
                                  << "? %" << 0 << false;
    QTest::newRow("alt-digit-enters-nothing") << QStringList{"4", "alt+7"} << "4 "
                                              << "? %" << 1 << false;
    QTest::newRow("five-band-by-keys") << QStringList{"alt+5", "1", "0", "0", "1", "1"} << "1 K"
                                       << "1 %" << 0 << true;
    // Enter resets even when the focused button is a mode button.
    QTest::newRow("enter-on-mode-button-resets") << QStringList{"focus:O1", "4", "7", "enter"} << "0 "
                                                 << "? %" << 0 << false;
    QTest::newRow("enter-on-neu-resets") << QStringList{"focus:cRst", "4", "enter"} << "0 "
                                         << "? %" << 0 << false;
}

void TestMainWindow::keyboard()
{
    QFETCH(QStringList, keys);
    const auto w = open();
    for (const QString& key : keys) {
        if (key.startsWith("focus:")) {
            child(w.get(), key.mid(6))->setFocus();
        } else if (key.startsWith("kp")) {
            // Qt's Key_0 to Key_9 codes are consecutive, so adding the digit gives its key; the
            // keypad modifier marks it as a keypad key.
            typeKey(Qt::Key(Qt::Key_0 + key.mid(2).toInt()), Qt::KeypadModifier);
        } else if (key.startsWith("alt+")) {
            typeChar(key.at(4).toLatin1(), Qt::AltModifier);
            // A mnemonic focuses its button and clicks it a moment later.
            QTRY_VERIFY(!qobject_cast<QAbstractButton*>(QApplication::focusWidget()) ||
                        !qobject_cast<QAbstractButton*>(QApplication::focusWidget())->isDown());
        } else if (key == "backspace") {
            typeKey(Qt::Key_Backspace);
        } else if (key == "enter") {
            typeKey(Qt::Key_Return);
        } else if (key == "space") {
            typeKey(Qt::Key_Space);
        } else {
            typeChar(key.at(0).toLatin1());
        }
        // Lets events queued by this key be handled before the next key is sent.
        QTest::qWait(0);
    }
    // Mnemonics click their buttons a moment later, as a user would see it.
    QFETCH(bool, fiveBand);
    QFETCH(QString, value);
    QTRY_COMPARE(isFiveBand(*w), fiveBand);
    QTRY_COMPARE(valueText(*w), value);
    QTEST(toleranceText(*w), "tolerance");
    // RingPos shows how far the entry got, which the value text alone may not show.
    QTEST(w->bandEntry().RingPos, "ringPos");
    QVERIFY(w->isVisible());
}

void TestMainWindow::keysWithCtrlEnterNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");  // as X11 delivers it with the modifier held
    QTest::addColumn<int>("modifiers");

    const int ctrl = Qt::ControlModifier;
    // These rows send raw events so that the text a real keyboard makes with the modifier held
    // goes along with the key.
    QTest::newRow("ctrl-h-is-a-backspace") << int(Qt::Key_H) << "\x08" << ctrl;
    QTest::newRow("ctrl-backspace") << int(Qt::Key_Backspace) << "\x08" << ctrl;
    QTest::newRow("ctrl-1") << int(Qt::Key_1) << "1" << ctrl;
    QTest::newRow("ctrl-9") << int(Qt::Key_9) << "9" << ctrl;
    QTest::newRow("ctrl-n") << int(Qt::Key_N) << "\x0e" << ctrl;
    QTest::newRow("ctrl-s") << int(Qt::Key_S) << "\x13" << ctrl;
    QTest::newRow("ctrl-e") << int(Qt::Key_E) << "\x05" << ctrl;
    QTest::newRow("ctrl-shift-question") << int(Qt::Key_Question) << "?"
                                         << int(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("ctrl-return") << int(Qt::Key_Return) << "\r" << ctrl;
    QTest::newRow("ctrl-escape") << int(Qt::Key_Escape) << "\x1b" << ctrl;
    // The Super key reaches Qt as the Meta modifier.
    QTest::newRow("super-4") << int(Qt::Key_4) << "4" << int(Qt::MetaModifier);
}

// With Ctrl or the Super key held a key enters no colour and starts nothing, whatever character
// it makes.
void TestMainWindow::keysWithCtrlEnterNothing()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, modifiers);
    const auto w = open();
    // Two digits first, so any effect of the test key would show as a change from "47 " or from
    // RingPos 2.
    typeChar('4');
    typeChar('7');
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    // Raw events let the row's own text go with the key, which the typing helpers would not do.
    QTest::sendKeyEvent(QTest::Press, focus, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
    QTest::sendKeyEvent(QTest::Release, focus, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
    // A fixed wait, because the absence of a delayed close or info window cannot be retried for.
    QTest::qWait(50);
    QVERIFY(w->isVisible());
    QVERIFY(w->infoWindow() && w->infoWindow()->isHidden());
    QCOMPARE(valueText(*w), "47 ");
    QCOMPARE(w->bandEntry().RingPos, 2);
    // No writes means no close ran.
    QVERIFY(store_.writes().isEmpty());
    // Without Ctrl the same keys work as ever.
    typeChar('2');
    QCOMPARE(valueText(*w), "4.7 K");
}

void TestMainWindow::enterWithFocusOnEachButton_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("closes");
    QTest::newRow("neu") << "cRst" << false;
    QTest::newRow("four-band-button") << "O1" << false;
    QTest::newRow("five-band-button") << "O2" << false;
    QTest::newRow("beenden") << "cEnd" << true;
}

void TestMainWindow::enterWithFocusOnEachButton()
{
    QFETCH(QString, focus);
    QFETCH(bool, closes);
    const auto w = open();
    // O2 is selected before it gets focus, and the reset below must keep that mode.
    const bool fiveBand = focus == "O2";
    if (fiveBand)
        QTest::mouseClick(child(w.get(), "O2"), Qt::LeftButton);
    child(w.get(), focus)->setFocus();
    // A digit still enters a band while a button has focus.
    typeChar('4');
    QCOMPARE(valueText(*w), "4 ");
    // Key_Enter is the keypad Enter key; the other tests press Return.
    typeKey(Qt::Key_Enter);
    QTRY_COMPARE(w->isVisible(), !closes);
    if (!closes) {
        QCOMPARE(valueText(*w), "0 ");
        QCOMPARE(w->bandEntry().RingPos, 0);
        QCOMPARE(isFiveBand(*w), fiveBand);
    }
    // Closing writes the three settings; any other button writes nothing.
    QCOMPARE(store_.writes().size(), closes ? 3 : 0);
}

void TestMainWindow::infoRoutes_data()
{
    QTest::addColumn<QString>("route");
    // F1 opens the info window with Shift, Ctrl or Alt held, unlike the other keys in
    // keysWithCtrlEnterNothing.
    for (const char* route : {"click-LI", "question-mark", "F1", "shift-F1", "ctrl-F1", "alt-F1"})
        QTest::newRow(route) << QString::fromLatin1(route);
}

void TestMainWindow::infoRoutes()
{
    QFETCH(QString, route);
    const auto w = open();
    const auto openInfo = [&] {
        if (route == "click-LI")
            QTest::mouseClick(child(w.get(), "LI"), Qt::LeftButton);
        else if (route == "question-mark")
            typeChar('?');
        else if (route == "F1")
            typeKey(Qt::Key_F1);
        else if (route == "shift-F1")
            typeKey(Qt::Key_F1, Qt::ShiftModifier);
        else if (route == "ctrl-F1")
            typeKey(Qt::Key_F1, Qt::ControlModifier);
        else if (route == "alt-F1")
            typeKey(Qt::Key_F1, Qt::AltModifier);
    };
    QVERIFY(withInfoOpen(*w, openInfo));
    QVERIFY(w->isVisible());
    // Opening the info window enters no band, not even through "?".
    QCOMPARE(valueText(*w), "0 ");
    QVERIFY(w->infoWindow());
}

void TestMainWindow::infoWindowBlocksMainWindow()
{
    const auto w = open();
    QTest::mouseClick(child(w.get(), "RC(4)"), Qt::LeftButton);
    // Starts true, so the check below passes only if the callback ran and found the main window
    // inactive.
    bool activeWhileOpen = true;
    const bool seen = withInfoOpen(
        *w, [&] { typeChar('?'); },
        [&](frmInfo&) {
            activeWhileOpen = w->isActiveWindow();
            // Every mouse click and key sent to the main window while the info window is up must
            // be dropped; the checks after the call show nothing from here got through.
            QTest::mouseClick(child(w.get(), "RC(7)"), Qt::LeftButton);
            QTest::mouseClick(child(w.get(), "cRst"), Qt::LeftButton);
            QTest::mouseClick(child(w.get(), "O2"), Qt::LeftButton);
            for (char c : {'7', 'n', 'e', 'E'})
                typeChar(c);
            typeKey(Qt::Key_Backspace);
            typeKey(Qt::Key_F1);
        });
    QVERIFY(seen);
    QVERIFY(!activeWhileOpen);
    QVERIFY(w->isVisible());
    QVERIFY(!isFiveBand(*w));
    QCOMPARE(valueText(*w), "4 ");
    QCOMPARE(w->bandEntry().RingPos, 1);
    QVERIFY(store_.writes().isEmpty());

    // Back in the main window, keys work again.
    QTRY_VERIFY(w->isActiveWindow());
    typeChar('7');
    QCOMPARE(valueText(*w), "47 ");
}

// A logout closes the main window while the info window is up: the settings are written once and
// both windows go, without anything used after it is gone.
void TestMainWindow::closingWhileInfoIsOpen()
{
    const auto w = open();
    // Taken before the info window is opened, so it turns null once the window is deleted.
    const QPointer<frmInfo> info = w->infoWindow();
    bool shown = false;
    QTimer poll;
    poll.setInterval(10);
    // Polls like withInfoOpen, but closes the main window instead of pressing OK.
    connect(&poll, &QTimer::timeout, w.get(), [&] {
        if (info && info->isVisible()) {
            poll.stop();
            shown = true;
            w->close();
        }
    });
    poll.start();
    // Returns only after the info window's modal loop ends, which the close in the timer slot
    // brings about.
    typeChar('?');
    // True only if the close happened while the info window was visible.
    QVERIFY(shown);
    QVERIFY(!w->isVisible());
    QTRY_VERIFY(info.isNull());
    // One set of three writes, as for any other close.
    QCOMPARE(store_.writes(), (QStringList{"write Typ=0", "write WinTop=480", "write WinLeft=480"}));
}

// Creates the application and runs each private slot in declaration order, with init and cleanup
// around every test function.
QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
