// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

// Where the main window opens: the stored position wherever a strip of its top edge can be
// reached, else wholly on the nearest screen. Two screens side by side, the left one at negative
// co-ordinates, through the offscreen platform's screen layout.
#include "tests/widget_helpers.h"

#include "ui/app_setup.h"
#include "ui/frm_main.h"
#include "ui/window_placement.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

using tq::ui::frmMain;

namespace {

// The layout the test runs in: a 1280 x 1024 monitor left of a 1920 x 1080 primary one.
const QRect kLeftScreen(-1280, 0, 1280, 1024);
const QRect kPrimaryScreen(0, 0, 1920, 1080);
// This is the frame size that every placement case below is computed for. The 50-pixel rows rest
// on its width: 1920 − 1870 = 50.
const QSize kWindow(415, 121);

// The offscreen platform reads this layout. Turning off its frame margins lets frameGeometry match
// what the placement tests expect.
const char kScreenLayout[] = R"({
  "windowFrameMargins": false,
  "screens": [
    {"name": "primary", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96},
    {"name": "left", "x": -1280, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96}
  ]
})";

// Positions are stored as pixels times 15, e.g. x 32 gives WinLeft=480. This is the form the
// window reads at start and writes on close.
QByteArray settingsFor(int left, int top)
{
    return "[Quarnel]\nTyp=0\nWinLeft=" + QByteArray::number(left * 15) + "\nWinTop=" + QByteArray::number(top * 15) +
           "\n";
}

}  // namespace

class TestWindowPlacement : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void placement_data();
    void placement();
    void theWindowOpensReachable_data();
    void theWindowOpensReachable();
};

void TestWindowPlacement::initTestCase()
{
    tq::ui::prepareApplication();
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens << screen->geometry();
    // The screens are sorted by x because the comparison should not depend on the order the
    // platform lists them in.
    std::sort(screens.begin(), screens.end(), [](const QRect& a, const QRect& b) { return a.x() < b.x(); });
    QCOMPARE(screens, (QList<QRect>{kLeftScreen, kPrimaryScreen}));
}

void TestWindowPlacement::placement_data()
{
    QTest::addColumn<QPoint>("stored");
    QTest::addColumn<QPoint>("opens");

    // The primary screen's available area ends at 1040 (a panel below), the left one at 1024.
    QTest::newRow("on-the-primary-screen") << QPoint(100, 100) << QPoint(100, 100);
    QTest::newRow("on-the-left-screen-negative") << QPoint(-1000, 200) << QPoint(-1000, 200);
    QTest::newRow("across-both-screens") << QPoint(-200, 100) << QPoint(-200, 100);
    QTest::newRow("past-right-edge-50px-left") << QPoint(1870, 100) << QPoint(1870, 100);
    // With only 49 pixels of the top edge left on screen, the window is moved wholly onto the
    // primary screen: 1920 − 415 = 1505.
    QTest::newRow("past-right-edge-49px-left") << QPoint(1871, 100) << QPoint(1505, 100);
    QTest::newRow("past-left-edge-50px-left") << QPoint(-1645, 300) << QPoint(-1645, 300);
    // −1646 + 415 leaves 49 pixels on the left screen, so the window snaps to that screen's left
    // edge.
    QTest::newRow("past-left-edge-49px-left") << QPoint(-1646, 300) << QPoint(-1280, 300);
    QTest::newRow("above-the-top") << QPoint(300, -1) << QPoint(300, 0);
    QTest::newRow("far-above-the-left-screen") << QPoint(-900, -5000) << QPoint(-900, 0);
    QTest::newRow("top-strip-just-above-the-panel") << QPoint(300, 1020) << QPoint(300, 1020);
    // 1020 is the last row kept above the panel. At 1021 the window is lifted wholly into the
    // area: 1040 − 121 = 919.
    QTest::newRow("top-strip-on-the-panel") << QPoint(300, 1021) << QPoint(300, 919);
    QTest::newRow("below-the-left-screen") << QPoint(-600, 1010) << QPoint(-600, 903);
    QTest::newRow("far-right-below") << QPoint(10000, 10000) << QPoint(1505, 919);
    QTest::newRow("far-left") << QPoint(-10000, 100) << QPoint(-1280, 100);
    // The rectangle is off both screens, and it is placed on the primary one as the nearer screen,
    // at x 0 and y 919.
    QTest::newRow("below-both-nearer-the-primary") << QPoint(-300, 1050) << QPoint(0, 919);
}

void TestWindowPlacement::placement()
{
    QFETCH(QPoint, stored);
    QFETCH(QPoint, opens);

    // These are hand-made available areas: the primary loses 40 pixels to a panel, the left screen
    // is whole. reachablePosition is tested apart from any window.
    const QList<QRect> areas{QRect(0, 0, 1920, 1040), kLeftScreen};
    QCOMPARE(tq::ui::reachablePosition(QRect(stored, kWindow), areas), opens);
}

void TestWindowPlacement::theWindowOpensReachable_data()
{
    QTest::addColumn<QPoint>("stored");
    QTest::addColumn<QPoint>("opens");

    QTest::newRow("default-place") << QPoint(32, 32) << QPoint(32, 32);
    QTest::newRow("left-screen-negative") << QPoint(-1000, 200) << QPoint(-1000, 200);
    QTest::newRow("partly-off-the-right") << QPoint(1860, 500) << QPoint(1860, 500);
    // Here the real screens count, and the primary's full height is used: 1080 − 121 = 959.
    QTest::newRow("unplugged-monitor-far-right") << QPoint(10000, 10000) << QPoint(1505, 959);
    QTest::newRow("past-the-top") << QPoint(500, -40) << QPoint(500, 0);
    QTest::newRow("past-the-bottom") << QPoint(-500, 1020) << QPoint(-500, 903);
}

void TestWindowPlacement::theWindowOpensReachable()
{
    QFETCH(QPoint, stored);
    QFETCH(QPoint, opens);

    QTemporaryDir config;
    // QSettings on Unix looks for its file under XDG_CONFIG_HOME, so each row runs with its own
    // seeded file in a fresh directory.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    const QString path = config.filePath(QStringLiteral("Raded-Irirevev.ini"));
    const QByteArray seeded = settingsFor(stored.x(), stored.y());
    {
        QFile file(path);
        // The file must be complete before frmMain is built, since the stored position is read
        // when the window starts.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(seeded) == seeded.size());
    }

    auto window = std::make_unique<frmMain>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(window->frameGeometry().topLeft(), opens);
    // Starting writes nothing; the close stores where the window is.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file is unchanged byte for byte while the window is open.
    QCOMPARE(file.readAll(), seeded);
    file.close();
    window->close();
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString written = QString::fromLatin1(file.readAll());
    // After close, the position written is the one the window opened at, times 15, not the stored
    // one.
    QVERIFY2(written.contains(QStringLiteral("WinLeft=%1\n").arg(opens.x() * 15)), qPrintable(written));
    QVERIFY2(written.contains(QStringLiteral("WinTop=%1\n").arg(opens.y() * 15)), qPrintable(written));
}

// A custom main is needed because QT_QPA_PLATFORM must be set before QApplication is built.
// layoutDir lives as long as main, so the layout file is still there while the tests run.
int main(int argc, char* argv[])
{
    QTemporaryDir layoutDir;
    const QString layout = layoutDir.filePath(QStringLiteral("screens.json"));
    QFile file(layout);
    if (!file.open(QIODevice::WriteOnly) || file.write(kScreenLayout) < 0)
        return 1;
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(layout));
    QApplication app(argc, argv);
    TestWindowPlacement test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window_placement.moc"
