// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// Ctrl+C and Ctrl+V in the main window: the value line out, a written value in as clicked bands.
#include "tests/widget_helpers.h"

#include "ui/app_setup.h"
#include "ui/frm_main.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QRadioButton>
#include <QSignalSpy>

#include <memory>

using tq::ui::frmMain;

// Registers QList<int> with Qt's meta-type system, so colour lists can be a data column for
// QTest::addColumn and be read back with QFETCH.
Q_DECLARE_METATYPE(QList<int>)

namespace {

// Everything a user sees of the entry, plus where it goes on.
QString state(const frmMain& w)
{
    // The parts joined with single spaces give one comparable string: the mode, five band
    // backgrounds, the RCB background, both label texts and RingPos. Two windows that look alike
    // and will go on alike produce equal strings.
    QStringList parts;
    // O1 stands for four-band mode, which matches selectMode, so any other checked state reads as
    // five.
    parts << (child<QRadioButton>(&w, "O1")->isChecked() ? "four" : "five");
    for (int slot = 0; slot < 5; ++slot) {
        // Slots 0 to 4 are found by the object name RCx(n). A hidden band gets "/hidden" appended,
        // so a band shown only in five-band mode still counts when it is hidden.
        const QWidget* band = child(&w, QStringLiteral("RCx(%1)").arg(slot));
        parts << background(band) + (band->isHidden() ? "/hidden" : "");
    }
    parts << background(child(&w, "RCB"));
    // The quotes mark where each label text begins and ends, so an empty label shows as "" and
    // spaces inside a text cannot run into the neighbouring parts.
    parts << '"' + child<QLabel>(&w, "RL")->text() + '"' << '"' + child<QLabel>(&w, "TL")->text() + '"';
    // RingPos is included so that two windows with the same display but a different next band
    // still compare unequal.
    parts << QStringLiteral("RingPos=%1").arg(w.bandEntry().RingPos);
    return parts.join(QLatin1Char(' '));
}

// Clicking the button, rather than setting it checked, makes the window react as it would to a
// user. Any count other than 4 selects O2.
void selectMode(frmMain& w, int bands) { child<QRadioButton>(&w, bands == 4 ? "O1" : "O2")->click(); }

void clickColours(frmMain& w, const QList<int>& colours)
{
    // Each colour index n is a left click on the button named RC(n), in list order; an empty list
    // clicks nothing.
    for (int colour : colours)
        QTest::mouseClick(child(&w, QStringLiteral("RC(%1)").arg(colour)), Qt::LeftButton);
}

}  // namespace

class TestClipboard : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before any window is built.
    void initTestCase() { tq::ui::prepareApplication(); }
    void init();
    // Destroying the window after every row keeps one row's entry from leaking into the next.
    void cleanup() { window_.reset(); }

    void copiesTheValueLine_data();
    void copiesTheValueLine();
    void pastesAsIfClicked_data();
    void pastesAsIfClicked();
    void refusedPasteChangesNothing_data();
    void refusedPasteChangesNothing();
    void whatItCopiesItPastesBack_data();
    void whatItCopiesItPastesBack();

private:
    // Owned by the test; each init replaces it and each cleanup empties it.
    std::unique_ptr<frmMain> window_;
};

void TestClipboard::init()
{
    window_ = std::make_unique<frmMain>();
    window_->show();
    // Fails the row unless the window becomes active before any key is typed.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void TestClipboard::copiesTheValueLine_data()
{
    QTest::addColumn<int>("bands");
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QString>("line");

    // Rows that click no tolerance band expect a ? where the tolerance would stand.
    QTest::newRow("reset") << 4 << QList<int>{} << "0 Ω ? %";
    QTest::newRow("mid-entry") << 4 << QList<int>{4, 7} << "47 Ω ? %";
    QTest::newRow("four-band") << 4 << QList<int>{4, 7, 2, 11} << "4.7 KΩ 5 %";
    QTest::newRow("five-band-no-unit") << 5 << QList<int>{4, 7, 0, 0, 2} << "470 Ω 2 %";
    QTest::newRow("below-one") << 4 << QList<int>{4, 7, 10, 6} << ".47 Ω 0.25 %";
}

void TestClipboard::copiesTheValueLine()
{
    QFETCH(int, bands);
    QFETCH(QList<int>, clicks);
    QFETCH(QString, line);

    selectMode(*window_, bands);
    clickColours(*window_, clicks);
    // Putting "old" on the clipboard first proves that Ctrl+C wrote the line, rather than the line
    // already being there.
    QGuiApplication::clipboard()->setText(QStringLiteral("old"));
    // Taken before the copy so that the last comparison shows copying changes nothing in the
    // window.
    const QString before = state(*window_);
    typeKey(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), line);
    QCOMPARE(state(*window_), before);
}

void TestClipboard::pastesAsIfClicked_data()
{
    QTest::addColumn<int>("bands");
    QTest::addColumn<QList<int>>("before");  // clicked first: pasting starts a new resistor anyway
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("clickedBands");   // the mode a user would have selected
    QTest::addColumn<QList<int>>("clicks");  // and the colours they would have clicked

    QTest::newRow("four-band-with-tolerance") << 4 << QList<int>{} << "4k7 5%" << 4 << QList<int>{4, 7, 2, 11};
    QTest::newRow("waits-at-the-tolerance-band") << 4 << QList<int>{} << "4,7 kΩ" << 4 << QList<int>{4, 7, 2};
    QTest::newRow("mid-entry-starts-anew") << 4 << QList<int>{1, 0} << "220R 1%" << 4 << QList<int>{2, 2, 1, 1};
    QTest::newRow("five-band-kept") << 5 << QList<int>{} << "4K7" << 5 << QList<int>{4, 7, 0, 1};
    QTest::newRow("four-switches-to-five") << 4 << QList<int>{} << "4.75k ±1 %" << 5 << QList<int>{4, 7, 5, 1, 1};
    QTest::newRow("five-switches-to-four") << 5 << QList<int>{3} << "0R47 10%" << 4 << QList<int>{4, 7, 10, 10};
    QTest::newRow("line-break-dropped") << 4 << QList<int>{} << "  1k\n" << 4 << QList<int>{1, 0, 2};
    QTest::newRow("zero-ohm") << 4 << QList<int>{} << "0" << 4 << QList<int>{0, 0, 0};
}

void TestClipboard::pastesAsIfClicked()
{
    QFETCH(int, bands);
    QFETCH(QList<int>, before);
    QFETCH(QString, text);
    QFETCH(int, clickedBands);
    QFETCH(QList<int>, clicks);

    QString clickedState;
    {
        // A second window is clicked by hand to give the reference state. The block destroys it
        // before the main window is brought back to the front.
        frmMain clicked;
        clicked.show();
        QVERIFY(QTest::qWaitForWindowExposed(&clicked));
        selectMode(clicked, clickedBands);
        clickColours(clicked, clicks);
        clickedState = state(clicked);
    }
    // Showing the second window can take activation away, so the main window is activated again
    // before keys go to it.
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));

    selectMode(*window_, bands);
    clickColours(*window_, before);
    // The spy is created just before the paste, so its count covers only this paste.
    QSignalSpy refused(window_.get(), &frmMain::pasteRefused);
    QGuiApplication::clipboard()->setText(text);
    typeKey(Qt::Key_V, Qt::ControlModifier);
    // For example, pasting "4k7 5%" must leave the same mode, bands, labels and RingPos as
    // clicking 4, 7, 2, 11 in four-band mode.
    QCOMPARE(state(*window_), clickedState);
    QCOMPARE(refused.count(), 0);
}

void TestClipboard::refusedPasteChangesNothing_data()
{
    QTest::addColumn<QByteArray>("mimeType");
    QTest::addColumn<QByteArray>("data");

    QTest::newRow("empty") << QByteArray("text/plain") << QByteArray();
    QTest::newRow("words") << QByteArray("text/plain") << QByteArray("Widerstand");
    QTest::newRow("four-digits") << QByteArray("text/plain") << QByteArray("4.753k");
    QTest::newRow("too-small-for-any-bands") << QByteArray("text/plain") << QByteArray("0.01");
    QTest::newRow("milli") << QByteArray("text/plain") << QByteArray("4m7");
    QTest::newRow("unknown-tolerance") << QByteArray("text/plain") << QByteArray("4k7 3%");
    QTest::newRow("nul-bytes") << QByteArray("text/plain") << QByteArray("4k7\0\0\x01", 6);
    QTest::newRow("ten-megabytes") << QByteArray("text/plain") << QByteArray(10 * 1024 * 1024, '4');
    QTest::newRow("binary-only") << QByteArray("application/octet-stream") << QByteArray("\x89PNG\r\n\x1a\n", 8);
}

void TestClipboard::refusedPasteChangesNothing()
{
    QFETCH(QByteArray, mimeType);
    QFETCH(QByteArray, data);

    selectMode(*window_, 5);
    clickColours(*window_, {4, 7});
    const QString before = state(*window_);
    // QClipboard::setMimeData takes ownership of the object, so the test does not delete it.
    auto* mime = new QMimeData;
    // The row's MIME type is used as given, so the binary-only row offers no text/plain data at
    // all.
    mime->setData(QString::fromLatin1(mimeType), data);
    QGuiApplication::clipboard()->setMimeData(mime);

    QSignalSpy refused(window_.get(), &frmMain::pasteRefused);
    typeKey(Qt::Key_V, Qt::ControlModifier);
    // Exactly one refusal signal is expected for each refused paste.
    QCOMPARE(refused.count(), 1);
    QCOMPARE(state(*window_), before);
    // The entry goes on where it was.
    clickColours(*window_, {0, 2});
    // The entry began with 4, 7 in five-band mode. Clicking 0 and 2 after the refused paste must
    // give "47 K", which shows the entry went on from where the paste found it.
    QCOMPARE(child<QLabel>(window_.get(), "RL")->text(), QStringLiteral("47 K"));
}

void TestClipboard::whatItCopiesItPastesBack_data()
{
    QTest::addColumn<int>("bands");
    QTest::addColumn<QList<int>>("clicks");
    QTest::newRow("waiting-for-the-tolerance") << 4 << QList<int>{4, 7, 2};
    QTest::newRow("five-waiting-for-the-tolerance") << 5 << QList<int>{4, 7, 5, 1};
    QTest::newRow("whole-resistor") << 4 << QList<int>{4, 7, 2, 11};
}

void TestClipboard::whatItCopiesItPastesBack()
{
    QFETCH(int, bands);
    QFETCH(QList<int>, clicks);

    selectMode(*window_, bands);
    clickColours(*window_, clicks);
    // The state before copying is what the paste has to restore.
    const QString copied = state(*window_);
    typeKey(Qt::Key_C, Qt::ControlModifier);
    // N is typed between copy and paste, so the final comparison needs the paste to bring back
    // every part of the state, including mode and RingPos.
    typeKey(Qt::Key_N);
    QSignalSpy refused(window_.get(), &frmMain::pasteRefused);
    typeKey(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(refused.count(), 0);
    QCOMPARE(state(*window_), copied);
}

// QTEST_MAIN builds the application object the widgets need, then runs every private slot.
QTEST_MAIN(TestClipboard)
#include "tst_clipboard.moc"
