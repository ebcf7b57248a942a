// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// Runs the real program in a private X server, drives it with real key and mouse events
// (xdotool) and reads back what it drew and what it stored.
#include "tests/x11_helpers.h"
#include "tests/xvfb_server.h"

#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <xcb/xcb.h>

namespace {

// A clipboard owner that never answers, like a stopped program: it takes the selection on a
// connection of its own and never reads a request.
class SilentClipboardOwner {
public:
    SilentClipboardOwner() : c_(xcb_connect(nullptr, nullptr))
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        const xcb_window_t window = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          screen->root_visual, 0, nullptr);
        xcb_intern_atom_reply_t* clipboard = xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, 9, "CLIPBOARD"), nullptr);
        xcb_set_selection_owner(c_, window, clipboard->atom, XCB_CURRENT_TIME);
        std::free(clipboard);
        xcb_flush(c_);
    }
    ~SilentClipboardOwner() { xcb_disconnect(c_); }
    SilentClipboardOwner(const SilentClipboardOwner&) = delete;
    SilentClipboardOwner& operator=(const SilentClipboardOwner&) = delete;

private:
    xcb_connection_t* c_;
};

}  // namespace

class TestX11EndToEnd : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void entersAResistorAndStoresItsState();
    void infoWindowIsModalOverTheMainWindow();
    void pastesFromAnotherProgram();
    void staysResponsiveWhenTheClipboardOwnerDoesNotAnswer();
    void offersTheIconInBothSizes();

private:
    // Starts the program and waits for its main window; returns its X window id.
    QString startProgram();
    QImage screen() const { return QGuiApplication::primaryScreen()->grabWindow(0).toImage(); }
    QString settingsText() const;

    std::unique_ptr<QTemporaryDir> config_;
    std::unique_ptr<QProcess> program_;
};

void TestX11EndToEnd::init()
{
    config_ = std::make_unique<QTemporaryDir>();
    QVERIFY(config_->isValid());
}

void TestX11EndToEnd::cleanup()
{
    if (program_ && program_->state() != QProcess::NotRunning) {
        program_->kill();
        program_->waitForFinished();
    }
    program_.reset();
    config_.reset();
}

QString TestX11EndToEnd::startProgram()
{
    program_ = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", config_->path());
    env.insert("QT_QPA_PLATFORM", "xcb");
    program_->setProcessEnvironment(env);
    program_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program_->start(QStringLiteral(TQ_PROGRAM_PATH), {});
    if (!program_->waitForStarted())
        return {};
    return run({"search", "--sync", "--onlyvisible", "--name", "Tarvo Quarnel"}).section('\n', 0, 0);
}

QString TestX11EndToEnd::settingsText() const
{
    QFile file(config_->filePath("Raded-Irirevev.ini"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void TestX11EndToEnd::entersAResistorAndStoresItsState()
{
    QString window = startProgram();
    QVERIFY(!window.isEmpty());
    QCOMPARE(run({"getwindowname", window}), " Tarvo Quarnel v1.10");
    Geometry g = windowGeometry(window);
    QVERIFY(g.ok);
    QCOMPARE(g.rect, QRect(32, 32, 415, 121));  // 480 twips from the top-left corner

    // Yellow, violet, red, gold from the keyboard.
    run({"windowfocus", "--sync", window});
    run({"key", "--delay", "30", "4", "7", "2", "g"});
    QImage shot;
    const QStringList expected{"#FFFF00", "#C000C0", "#FF0000", "#FFFFC0", "#808000"};
    QStringList bands;
    for (int attempt = 0; attempt < 50 && bands != expected; ++attempt) {
        QTest::qWait(50);
        shot = screen();
        bands.clear();
        for (int x : kBandX)
            bands << colourAt(shot, g.rect.topLeft() + QPoint(x, kBandY));
    }
    QCOMPARE(bands, expected);
    QCOMPARE(colourAt(shot, g.rect.topLeft() + paletteCentre(6) + QPoint(-10, 0)), "#0000FF");

    // Five-band mode by mouse, then the window moves and closes by Esc.
    const QPoint o2 = g.rect.topLeft() + QPoint(255 + 8, 18 + 7);
    run({"mousemove", "--sync", QString::number(o2.x()), QString::number(o2.y()), "click", "1"});
    QTRY_COMPARE(colourAt(screen(), g.rect.topLeft() + QPoint(kBandX[3], kBandY)), "#D0D0FF");
    run({"windowmove", "--sync", window, "150", "90"});
    QTRY_COMPARE(windowGeometry(window).rect.topLeft(), QPoint(150, 90));
    run({"key", "Escape"});
    QVERIFY(program_->waitForFinished(10000));
    QCOMPARE(program_->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program_->exitCode(), 0);
    QStringList lines = settingsText().split('\n', Qt::SkipEmptyParts);
    lines.sort();
    QCOMPARE(lines, (QStringList{"Typ=1", "WinLeft=2250", "WinTop=1350", "[Quarnel]"}));

    // The next start comes back in five-band mode at the same place.
    window = startProgram();
    QVERIFY(!window.isEmpty());
    g = windowGeometry(window);
    QCOMPARE(g.rect, QRect(150, 90, 415, 121));
    QTRY_COMPARE(colourAt(screen(), g.rect.topLeft() + QPoint(kBandX[3], kBandY)), "#D0D0FF");
    run({"windowfocus", "--sync", window});
    run({"key", "e"});
    QVERIFY(program_->waitForFinished(10000));
    QCOMPARE(program_->exitCode(), 0);
}

void TestX11EndToEnd::infoWindowIsModalOverTheMainWindow()
{
    const QString window = startProgram();
    QVERIFY(!window.isEmpty());
    // Far enough from the screen's edge for the info window to centre on it.
    run({"windowmove", "--sync", window, "200", "250"});
    QTRY_COMPARE(windowGeometry(window).rect.topLeft(), QPoint(200, 250));
    const Geometry g = windowGeometry(window);
    run({"windowfocus", "--sync", window});
    run({"key", "question"});
    const QString info = run({"search", "--sync", "--onlyvisible", "--name", "^ Info \\.\\.\\.$"});
    QVERIFY(!info.isEmpty());
    const Geometry ig = windowGeometry(info);
    QCOMPARE(ig.rect.size(), QSize(259, 253));
    QCOMPARE(ig.rect.center(), g.rect.center());

    // Neither keys nor clicks reach the main window while the info window is open.
    run({"key", "4"});
    const QPoint red = g.rect.topLeft() + paletteCentre(2);
    run({"mousemove", "--sync", QString::number(red.x()), QString::number(red.y()), "click", "1"});
    QTest::qWait(300);
    QCOMPARE(colourAt(screen(), g.rect.topLeft() + QPoint(kBandX[0], kBandY)), "#FFFF80");

    // Esc hides it; then the main window takes keys again.
    run({"key", "Escape"});
    QTRY_VERIFY(run({"search", "--onlyvisible", "--name", "^ Info \\.\\.\\.$"}).isEmpty());
    run({"key", "2"});
    QTRY_COMPARE(colourAt(screen(), g.rect.topLeft() + QPoint(kBandX[0], kBandY)), "#FF0000");
    run({"key", "Escape"});
    QVERIFY(program_->waitForFinished(10000));
    QCOMPARE(program_->exitCode(), 0);
}

void TestX11EndToEnd::pastesFromAnotherProgram()
{
    const QString window = startProgram();
    QVERIFY(!window.isEmpty());
    const Geometry g = windowGeometry(window);
    QGuiApplication::clipboard()->setText(QStringLiteral("4k7 5%"));
    run({"windowfocus", "--sync", window});
    run({"key", "ctrl+v"});
    // This test answers the program's request from its event loop, which QTRY_ runs.
    QTRY_COMPARE(colourAt(screen(), g.rect.topLeft() + QPoint(kBandX[4], kBandY)), "#808000");
    const QImage shot = screen();
    QCOMPARE(colourAt(shot, g.rect.topLeft() + QPoint(kBandX[0], kBandY)), "#FFFF00");
    QCOMPARE(colourAt(shot, g.rect.topLeft() + QPoint(kBandX[2], kBandY)), "#FF0000");
}

void TestX11EndToEnd::staysResponsiveWhenTheClipboardOwnerDoesNotAnswer()
{
    const QString window = startProgram();
    QVERIFY(!window.isEmpty());
    const Geometry g = windowGeometry(window);
    const QPoint firstBand = g.rect.topLeft() + QPoint(kBandX[0], kBandY);
    const QPoint secondBand = g.rect.topLeft() + QPoint(kBandX[1], kBandY);
    SilentClipboardOwner owner;
    run({"windowfocus", "--sync", window});

    // A key typed right after Ctrl+V is entered at once, not after the toolkit's seconds of waiting.
    QElapsedTimer sinceKeys;
    sinceKeys.start();
    run({"key", "--delay", "20", "ctrl+v", "1"});
    while (colourAt(screen(), firstBand) != "#804000" && sinceKeys.elapsed() < 4000)
        QTest::qWait(20);
    QVERIFY2(sinceKeys.elapsed() < 2000, qPrintable(QString::number(sinceKeys.elapsed()) + " ms"));

    // The paste that got no answer changes nothing once it gives up.
    QTest::qWait(1000);
    QCOMPARE(colourAt(screen(), firstBand), "#804000");
    QCOMPARE(colourAt(screen(), secondBand), "#FFFF80");
    QCOMPARE(program_->state(), QProcess::Running);
}

void TestX11EndToEnd::offersTheIconInBothSizes()
{
    const QString window = startProgram();
    QVERIFY(!window.isEmpty());
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 12, "_NET_WM_ICON"), nullptr);
    xcb_get_property_reply_t* icon = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window.toUInt(), atom->atom, XCB_ATOM_CARDINAL, 0, 1 << 20), nullptr);
    // Width, height, then width × height pixels, for each image.
    QList<QSize> sizes;
    QSet<QByteArray> images;
    const auto* words = static_cast<const quint32*>(xcb_get_property_value(icon));
    const int count = xcb_get_property_value_length(icon) / 4;
    for (int at = 0; at + 2 <= count;) {
        const QSize size(static_cast<int>(words[at]), static_cast<int>(words[at + 1]));
        sizes << size;
        const int pixels = size.width() * size.height();
        images << QByteArray(reinterpret_cast<const char*>(words + at + 2), pixels * 4);
        at += 2 + pixels;
    }
    std::free(icon);
    std::free(atom);
    xcb_disconnect(c);
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    QCOMPARE(sizes, (QList<QSize>{QSize(32, 32), QSize(64, 64)}));
    QCOMPARE(images.size(), 2);
}

int main(int argc, char* argv[]) { return runTestUnderXvfb<TestX11EndToEnd>(argc, argv); }

#include "tst_x11_end_to_end.moc"
