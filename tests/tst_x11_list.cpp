// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// The real program with a parts list, in a private X server: a file argument opens both windows,
// a value chosen in the list is drawn in the decoder, ticks survive a restart, and Ctrl+O opens
// the file chosen in the dialog.
#include "tests/x11_helpers.h"
#include "tests/xvfb_server.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

namespace {

QString fixture(const char* name) { return QFINDTESTDATA(QStringLiteral("fixtures/bom/") + QLatin1String(name)); }

QImage screen() { return QGuiApplication::primaryScreen()->grabWindow(0).toImage(); }

}  // namespace

class TestX11List : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aChosenValueIsDrawnAndTicksSurviveARestart();
    void ctrlOOpensTheChosenFile();
    void theDecodersEntryStaysWhenTheListTakesTheFocus();
    void theListFitsEveryScreenBesideTheDecoder_data();
    void theListFitsEveryScreenBesideTheDecoder();
    void aSecondStartHandsItsListToTheRunningProgram();
    void sigtermWhileAListIsReadEndsTheProgram();

private:
    // Starts the program with `args`; returns the decoder's X window id.
    QString start(const QStringList& args);
    QString ticksFile() const;
    QProcessEnvironment environment() const;
    // The decoder's five band colours as drawn.
    QStringList drawnBands(const QString& decoder) const;
    bool quit(const QString& decoder);

    std::unique_ptr<QTemporaryDir> home_;
    std::unique_ptr<QProcess> program_;
};

void TestX11List::init()
{
    home_ = std::make_unique<QTemporaryDir>();
    QVERIFY(home_->isValid());
}

void TestX11List::cleanup()
{
    if (program_ && program_->state() != QProcess::NotRunning) {
        program_->kill();
        program_->waitForFinished();
    }
    program_.reset();
    home_.reset();
}

QString TestX11List::start(const QStringList& args)
{
    program_ = std::make_unique<QProcess>();
    program_->setProcessEnvironment(environment());
    program_->setProcessChannelMode(QProcess::ForwardedChannels);
    program_->start(QStringLiteral(TQ_PROGRAM_PATH), args);
    if (!program_->waitForStarted())
        return {};
    return run({"search", "--sync", "--onlyvisible", "--name", "Tarvo Quarnel"}).section('\n', 0, 0);
}

QProcessEnvironment TestX11List::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", home_->filePath("config"));
    env.insert("XDG_DATA_HOME", home_->filePath("data"));
    env.insert("QT_QPA_PLATFORM", "xcb");
    // Under the C locale Qt writes the titles' umlauts as Latin-1, which xdotool cannot match.
    env.insert("LC_ALL", "C.UTF-8");
    return env;
}

QString TestX11List::ticksFile() const
{
    QFile file(home_->filePath("data/tarvo-quarnel/ticks.json"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList TestX11List::drawnBands(const QString& decoder) const
{
    const QPoint origin = windowGeometry(decoder).rect.topLeft();
    const QImage shot = screen();
    QStringList bands;
    for (int x : kBandX)
        bands << colourAt(shot, origin + QPoint(x, kBandY));
    return bands;
}

bool TestX11List::quit(const QString& decoder)
{
    run({"windowfocus", "--sync", decoder});
    run({"key", "Escape"});
    return program_->waitForFinished(10000) && program_->exitStatus() == QProcess::NormalExit &&
           program_->exitCode() == 0;
}

void TestX11List::aChosenValueIsDrawnAndTicksSurviveARestart()
{
    QString decoder = start({fixture("kicad_netlist.xml")});
    QVERIFY(!decoder.isEmpty());
    QString list = run({"search", "--sync", "--onlyvisible", "--name", "^Stückliste – kicad_netlist.xml$"});
    QVERIFY(!list.isEmpty());
    // The first value, 120 Ω 1 %, is drawn in the decoder as the list opens.
    const QStringList first{"#804000", "#FF0000", "#000000", "#000000", "#804000"};
    QTRY_COMPARE(drawnBands(decoder), first);

    // Down to 10 K 1 %, and tick it.
    run({"windowfocus", "--sync", list});
    run({"key", "--delay", "50", "Down", "space"});
    const QStringList second{"#804000", "#000000", "#000000", "#FF0000", "#804000"};
    QTRY_COMPARE(drawnBands(decoder), second);
    QTRY_VERIFY(ticksFile().contains("\"10000|1\""));
    QVERIFY(quit(decoder));

    // After a restart the tick is there: Space takes it off again.
    decoder = start({fixture("kicad_netlist.xml")});
    QVERIFY(!decoder.isEmpty());
    list = run({"search", "--sync", "--onlyvisible", "--name", "^Stückliste – kicad_netlist.xml$"});
    run({"windowfocus", "--sync", list});
    run({"key", "--delay", "50", "Down", "space"});
    QTRY_VERIFY(!ticksFile().contains("\"10000|1\""));
    QVERIFY(ticksFile().contains("\"ticked\""));
    QVERIFY(quit(decoder));
}

void TestX11List::ctrlOOpensTheChosenFile()
{
    const QString decoder = start({});
    QVERIFY(!decoder.isEmpty());
    run({"windowfocus", "--sync", decoder});
    run({"key", "ctrl+o"});
    const QString dialog = run({"search", "--sync", "--onlyvisible", "--name", "^Stückliste öffnen$"});
    QVERIFY(!dialog.isEmpty() && dialog != QLatin1String("<timeout>"));
    // The dialog's file name field has the keyboard once the dialog has settled (under the
    // sanitizers it is still filling its file list for a while; keys typed then may go to the
    // list's type-ahead instead).
    QTest::qWait(1000);
    run({"windowfocus", "--sync", dialog});
    run({"type", "--delay", "20", fixture("eagle.csv")});
    // Return until the dialog is gone: the first may go to the file name completer's pop-up. A
    // dialog that took the Return may take a while to close under the sanitizers; a Return sent
    // after it would reach the decoder and start a new resistor there.
    const auto dialogOpen = [&dialog] {
        return run({"search", "--onlyvisible", "--name", "^Stückliste öffnen$"}) == dialog;
    };
    for (int tries = 0; tries < 5 && dialogOpen(); ++tries) {
        run({"key", "Return"});
        QDeadlineTimer closing(10000);
        while (!closing.hasExpired() && dialogOpen())
            QTest::qWait(100);
    }
    const QString list = run({"search", "--sync", "--onlyvisible", "--name", "^Stückliste – eagle.csv$"}, 30000);
    // What the screen holds when the list never came, for the one who reads the log.
    const auto visibleWindows = [] {
        QStringList names;
        for (const QString& id : run({"search", "--onlyvisible", "--name", "."}).split('\n', Qt::SkipEmptyParts))
            names << run({"getwindowname", id});
        return names.join(QStringLiteral(" | "));
    };
    QVERIFY2(!list.isEmpty() && list != QLatin1String("<timeout>"),
             qPrintable(QStringLiteral("no list window; visible: ") + visibleWindows()));
    // 4.7 K without a tolerance: yellow, violet, red.
    QTRY_COMPARE_WITH_TIMEOUT(drawnBands(decoder).mid(0, 3), (QStringList{"#FFFF00", "#C000C0", "#FF0000"}), 15000);
    QVERIFY(quit(decoder));
}

// A resistor typed into the decoder stays drawn when the user goes back to the list, whether the
// list has it or not, until the user moves there.
void TestX11List::theDecodersEntryStaysWhenTheListTakesTheFocus()
{
    const QString decoder = start({fixture("kicad_netlist.xml")});
    QVERIFY(!decoder.isEmpty());
    const QString list = run({"search", "--sync", "--onlyvisible", "--name", "^Stückliste – kicad_netlist.xml$"});
    QVERIFY(!list.isEmpty());
    const QStringList first{"#804000", "#FF0000", "#000000", "#000000", "#804000"};
    QTRY_COMPARE(drawnBands(decoder), first);
    // 10 K 1 % is in the list, 1 K 5 % is not.
    const QList<std::pair<QStringList, QStringList>> typed{
        {{"n", "1", "0", "0", "2", "1"}, {"#804000", "#000000", "#000000", "#FF0000", "#804000"}},
        {{"n", "1", "0", "0", "1", "semicolon"}, {"#804000", "#000000", "#000000", "#804000", "#808000"}},
    };
    for (const auto& [keys, bands] : typed) {
        run({"windowfocus", "--sync", decoder});
        run(QStringList{"key", "--delay", "50"} + keys);
        QTRY_COMPARE(drawnBands(decoder), bands);
        run({"windowfocus", "--sync", list});
        QTest::qWait(500);
        QCOMPARE(drawnBands(decoder), bands);
    }
    QVERIFY(quit(decoder));
}

void TestX11List::theListFitsEveryScreenBesideTheDecoder_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("scale");
    QTest::newRow("1366x768") << QSize(1366, 768) << "1";
    QTest::newRow("1920x1080") << QSize(1920, 1080) << "1";
    QTest::newRow("1920x1080 at scale 2") << QSize(1920, 1080) << "2";
}

// A list of 60 values on a screen of its own size: the list window's frame lies on the screen, its
// buttons with it, beside the decoder and not over it.
void TestX11List::theListFitsEveryScreenBesideTheDecoder()
{
    QFETCH(QSize, screen);
    QFETCH(QString, scale);
    XvfbServer xvfb;
    QVERIFY(xvfb.start(screen.width(), screen.height()));
    QFile list(home_->filePath("sixty.csv"));
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.write("Reference,Value\n");
    for (int i = 0; i < 60; ++i)
        list.write(QStringLiteral("\"R%1,R%2,R%3\",%4R 1%\n")
                       .arg(3 * i + 1)
                       .arg(3 * i + 2)
                       .arg(3 * i + 3)
                       .arg(100 + 7 * i)
                       .toUtf8());
    list.close();

    // The program and xdotool on that screen; this test stays on its own.
    const QByteArray display = qgetenv("DISPLAY");
    qputenv("DISPLAY", xvfb.display());
    const auto restore = qScopeGuard([&display] { qputenv("DISPLAY", display); });
    QProcessEnvironment env = environment();
    env.insert("DISPLAY", QString::fromLatin1(xvfb.display()));
    env.insert("QT_SCALE_FACTOR", scale);
    program_ = std::make_unique<QProcess>();
    program_->setProcessEnvironment(env);
    program_->setProcessChannelMode(QProcess::ForwardedChannels);
    program_->start(QStringLiteral(TQ_PROGRAM_PATH), {list.fileName()});
    QVERIFY(program_->waitForStarted());
    const QString decoder = run({"search", "--sync", "--onlyvisible", "--name", "Tarvo Quarnel"}).section('\n', 0, 0);
    const QString window = run({"search", "--sync", "--onlyvisible", "--name", "^Stückliste – sixty.csv$"});
    QVERIFY(!decoder.isEmpty() && !window.isEmpty());
    QTest::qWait(500);
    const Geometry decoderFrame = windowGeometry(decoder);
    const Geometry listFrame = windowGeometry(window);
    QVERIFY(decoderFrame.ok && listFrame.ok);
    const QString where = QStringLiteral("list %1,%2 %3x%4, decoder %5,%6 %7x%8")
                              .arg(listFrame.rect.x())
                              .arg(listFrame.rect.y())
                              .arg(listFrame.rect.width())
                              .arg(listFrame.rect.height())
                              .arg(decoderFrame.rect.x())
                              .arg(decoderFrame.rect.y())
                              .arg(decoderFrame.rect.width())
                              .arg(decoderFrame.rect.height());
    QVERIFY2(QRect(QPoint(0, 0), screen).contains(listFrame.rect), qPrintable(where));
    QVERIFY2(!listFrame.rect.intersects(decoderFrame.rect), qPrintable(where));
    // As large as the screen beside the decoder allows: half the screen at least.
    QVERIFY2(listFrame.rect.height() * 2 >= screen.height() - decoderFrame.rect.bottom(), qPrintable(where));
    QVERIFY(quit(decoder));
}

// A second `tarvo-quarnel FILE` ends at once; the running program opens the list beside the
// first, and there is still one decoder.
void TestX11List::aSecondStartHandsItsListToTheRunningProgram()
{
    const QString decoder = start({fixture("kicad_netlist.xml")});
    QVERIFY(!decoder.isEmpty());
    QVERIFY(!run({"search", "--sync", "--onlyvisible", "--name", "^Stückliste – kicad_netlist.xml$"}).isEmpty());

    QProcess second;
    second.setProcessEnvironment(environment());
    second.setProcessChannelMode(QProcess::ForwardedChannels);
    second.start(QStringLiteral(TQ_PROGRAM_PATH), {fixture("eagle.csv")});
    QVERIFY(second.waitForFinished(20000));
    QCOMPARE(second.exitCode(), 0);
    QVERIFY(!run({"search", "--sync", "--onlyvisible", "--name", "^Stückliste – eagle.csv$"}).isEmpty());
    // Beside the first list, not in its place.
    QVERIFY(!run({"search", "--onlyvisible", "--name", "^Stückliste – kicad_netlist.xml$"}).isEmpty());
    QCOMPARE(run({"search", "--onlyvisible", "--name", "Tarvo Quarnel"}).split('\n', Qt::SkipEmptyParts).size(), 1);
    QVERIFY(quit(decoder));
}

// A large list is still being read when the session ends: the program ends too, at once and
// without waiting for the reading, instead of staying on with no window.
void TestX11List::sigtermWhileAListIsReadEndsTheProgram()
{
    QFile slow(home_->filePath("slow.txt"));
    QVERIFY(slow.open(QIODevice::WriteOnly));
    // Ten megabytes of designators in lines of free text: seconds to read.
    const QByteArray line("R1 R2 R3 R4 R5 R6 R7 R8 R9 R10 R11 R12 R13 R14 R15 R16 R17 R18\n");
    slow.write(line.repeated(10 * 1024 * 1024 / line.size() - 1));
    slow.close();
    const QString decoder = start({slow.fileName()});
    QVERIFY(!decoder.isEmpty());
    QTest::qWait(200);
    QVERIFY(program_->state() == QProcess::Running);
    ::kill(static_cast<pid_t>(program_->processId()), SIGTERM);
    QVERIFY(program_->waitForFinished(10000));
    QCOMPARE(program_->exitStatus(), QProcess::NormalExit);
}

int main(int argc, char* argv[]) { return runTestUnderXvfb<TestX11List>(argc, argv); }

#include "tst_x11_list.moc"
