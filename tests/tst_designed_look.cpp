// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

// The real program in a real X server, once plain and once under a dark desktop (qt6ct with its
// "darker" colour scheme, the Fusion style and a 14 pt font): every window must look the same to
// the pixel, at scale 1 and 2.
#include "tests/xvfb_server.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

QString xdotool(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), args);
    if (!process.waitForFinished(15000))
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0);
}

QImage grab(const QString& windowId)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(windowId.toULongLong())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Where two pictures of a window differ: nothing when they are the same.
QString differences(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return QStringLiteral("sizes %1x%2 and %3x%4").arg(a.width()).arg(a.height()).arg(b.width()).arg(b.height());
    int count = 0;
    QPoint first;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0)
                first = QPoint(x, y);
        }
    }
    if (count == 0)
        return {};
    return QStringLiteral("%1 pixels differ, first at (%2,%3): %4 against %5")
        .arg(count)
        .arg(first.x())
        .arg(first.y())
        .arg(QColor(a.pixel(first)).name(), QColor(b.pixel(first)).name());
}

const char kDarkDesktop[] = R"([Appearance]
color_scheme_path=/usr/share/qt6ct/colors/darker.conf
custom_palette=true
style=Fusion

[Fonts]
fixed="Monospace,14,-1,5,50,0,0,0,0,0"
general="Sans Serif,14,-1,5,50,0,0,0,0,0"
)";

struct Pictures {
    QImage main;
    QImage info;
    QImage list;
};

}  // namespace

class TestDesignedLook : public QObject {
    Q_OBJECT

private slots:
    void everyWindowIgnoresADarkDesktop_data();
    void everyWindowIgnoresADarkDesktop();

private:
    // Starts the program with a parts list, photographs the three windows' client areas, and closes it.
    Pictures photograph(const QByteArray& scale, bool darkDesktop);
};

Pictures TestDesignedLook::photograph(const QByteArray& scale, bool darkDesktop)
{
    QTemporaryDir config;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    // The list window keeps its place (and ticks) in the data folder: the test's own, not the user's.
    env.insert(QStringLiteral("XDG_DATA_HOME"), config.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale));
    // Under the C locale Qt writes the titles' umlauts as Latin-1, which xdotool cannot match.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.remove(QStringLiteral("QT_QPA_PLATFORMTHEME"));
    if (darkDesktop) {
        QDir(config.path()).mkpath(QStringLiteral("qt6ct"));
        QFile conf(config.filePath(QStringLiteral("qt6ct/qt6ct.conf")));
        if (!conf.open(QIODevice::WriteOnly) || conf.write(kDarkDesktop) < 0)
            return {};
        conf.close();
        env.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("qt6ct"));
    }
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString exampleList = QFINDTESTDATA("../docs/example-kit.csv");
    if (exampleList.isEmpty())
        return {};
    program.start(QStringLiteral(TQ_PROGRAM_PATH), {exampleList});
    Pictures pictures;
    const QString main = xdotool({"search", "--sync", "--onlyvisible", "--name", "Tarvo Quarnel"});
    const QString list = xdotool({"search", "--sync", "--onlyvisible", "--name", "^Stückliste"});
    if (!main.isEmpty() && !list.isEmpty()) {
        QTest::qWait(300);
        pictures.list = grab(list);
        xdotool({"windowfocus", "--sync", main});
        QTest::qWait(300);
        pictures.main = grab(main);
        xdotool({"key", "question"});
        const QString info = xdotool({"search", "--sync", "--onlyvisible", "--name", "^ Info \\.\\.\\.$"});
        QTest::qWait(300);
        pictures.info = grab(info);
        xdotool({"key", "Escape"});
        QTest::qWait(100);
        xdotool({"key", "Escape"});
    }
    if (!program.waitForFinished(10000))
        program.kill();
    program.waitForFinished();
    return pictures;
}

void TestDesignedLook::everyWindowIgnoresADarkDesktop_data()
{
    QTest::addColumn<QByteArray>("scale");
    QTest::newRow("scale-1") << QByteArray("1");
    QTest::newRow("scale-2") << QByteArray("2");
}

void TestDesignedLook::everyWindowIgnoresADarkDesktop()
{
    QFETCH(QByteArray, scale);

    const Pictures plain = photograph(scale, false);
    const Pictures dark = photograph(scale, true);
    QVERIFY(!plain.main.isNull() && !plain.info.isNull() && !plain.list.isNull());
    QVERIFY(!dark.main.isNull() && !dark.info.isNull() && !dark.list.isNull());
    const int factor = scale.toInt();
    QCOMPARE(plain.main.size(), QSize(415, 121) * factor);
    QCOMPARE(plain.info.size(), QSize(259, 253) * factor);

    const QString mainDiff = differences(plain.main, dark.main);
    const QString infoDiff = differences(plain.info, dark.info);
    const QString listDiff = differences(plain.list, dark.list);
    // On a difference, the pictures are kept beside the test (its build folder) to be looked at,
    // not in the system's temporary folder.
    const QString prefix = QDir::current().filePath(QStringLiteral("tst_designed_look-scale") + scale);
    if (!mainDiff.isEmpty() || !infoDiff.isEmpty() || !listDiff.isEmpty()) {
        plain.main.save(prefix + "-main-plain.png");
        dark.main.save(prefix + "-main-dark.png");
        plain.info.save(prefix + "-info-plain.png");
        dark.info.save(prefix + "-info-dark.png");
        plain.list.save(prefix + "-list-plain.png");
        dark.list.save(prefix + "-list-dark.png");
    }
    QVERIFY2(mainDiff.isEmpty(), qPrintable("main window: " + mainDiff + "; pictures: " + prefix + "-*.png"));
    QVERIFY2(infoDiff.isEmpty(), qPrintable("info window: " + infoDiff + "; pictures: " + prefix + "-*.png"));
    QVERIFY2(listDiff.isEmpty(), qPrintable("list window: " + listDiff + "; pictures: " + prefix + "-*.png"));
}

int main(int argc, char* argv[]) { return runTestUnderXvfb<TestDesignedLook>(argc, argv); }

#include "tst_designed_look.moc"
