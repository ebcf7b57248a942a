// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// The real program on the command line, with no display in its environment: what it prints,
// where, and with which exit status; and that it leaves the settings alone.
#include "prog_ver.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run {
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString out;
    QString err;
};

}  // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void init();
    void printsAndExits_data();
    void printsAndExits();
    void helpNamesEveryOption();
    void refusesAnArgumentThatIsNotUtf8();
    void windowWithoutDisplayExitsWithOneLine_data();
    void windowWithoutDisplayExitsWithOneLine();

private:
    // Runs `program args` (through `sh -c` when shell is set) without DISPLAY and WAYLAND_DISPLAY.
    Run run(const QStringList& args, const QByteArray& display = {}, bool shell = false);

    std::unique_ptr<QTemporaryDir> config_;
};

void TestCommandLine::init()
{
    config_ = std::make_unique<QTemporaryDir>();
    QVERIFY(config_->isValid());
}

Run TestCommandLine::run(const QStringList& args, const QByteArray& display, bool shell)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        env.remove(QString::fromLatin1(name));
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config_->path());
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));

    QProcess process;
    process.setProcessEnvironment(env);
    if (shell)
        process.start(QStringLiteral("/bin/sh"), QStringList{QStringLiteral("-c")} + args);
    else
        process.start(QStringLiteral(TQ_PROGRAM_PATH), args);
    Run result;
    if (!process.waitForFinished(30000))
        return result;
    result.exitCode = process.exitCode();
    result.status = process.exitStatus();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    // Nothing on the command line reads or writes the settings.
    if (!QDir(config_->path()).isEmpty())
        result.exitCode = -2;
    return result;
}

void TestCommandLine::printsAndExits_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    const QString e6ToE192 = QStringLiteral("Normwert in E6, E12, E24, E192\n");
    const auto ok = [](const char* tag, const QStringList& args, const QString& out) {
        QTest::newRow(tag) << args << 0 << out << QString();
    };
    const auto refused = [](const char* tag, const QStringList& args, const char* message) {
        QTest::newRow(tag) << args << 2 << QString() << QStringLiteral("tarvo-quarnel: ") + QString::fromUtf8(message) + '\n';
    };

    ok("decode-four-bands", {"--decode", "gelb", "violett", "rot", "gold"}, "4.7 KΩ 5 %\n" + e6ToE192);
    ok("decode-english-keys-any-case", {"--decode", "YELLOW", "purple", "2", "G"}, "4.7 KΩ 5 %\n" + e6ToE192);
    ok("decode-one-quoted-argument", {"--decode", "gelb violett rot gold"}, "4.7 KΩ 5 %\n" + e6ToE192);
    ok("decode-three-bands-20pct", {"--decode", "gelb", "violett", "rot"}, "4.7 KΩ 20 %\n" + e6ToE192);
    ok("decode-umlaut-spellings", {"--decode", "GRÜN", "weiss", "gruen", "Schwarz", "braun"},
       "595 Ω 1 %\nKein Normwert (in keiner E-Reihe)\nRückwärts gelesen: 105 GΩ 0.5 %, Normwert in E48, E96, E192\n");
    ok("decode-no-standard-value", {"--decode", "gelb", "grau", "rot", "gold"},
       "4.8 KΩ 5 %\nKein Normwert (in keiner E-Reihe)\n");
    ok("decode-both-ways", {"--decode", "rot", "rot", "braun", "braun"},
       "220 Ω 1 %\nNormwert in E6, E12, E24\nRückwärts gelesen: 1.1 KΩ 2 %, Normwert in E24, E48, E96, E192\n");
    ok("decode-five-both-ways", {"--decode", "braun", "schwarz", "schwarz", "braun", "braun"},
       "1 KΩ 1 %\nNormwert in E6, E12, E24, E48, E96, E192\n"
       "Rückwärts gelesen: 110 Ω 1 %, Normwert in E24, E48, E96, E192\n");
    ok("decode-silver-multiplier", {"--decode", "gelb", "violett", "silber", "gold"}, ".47 Ω 5 %\n" + e6ToE192);
    ok("encode-4k7-5pct", {"--encode", "4k7", "5%"}, "gelb violett rot gold\n" + e6ToE192);
    ok("encode-one-quoted-argument", {"--encode", "4k7 5%"}, "gelb violett rot gold\n" + e6ToE192);
    ok("encode-five-bands", {"--encode", "4k7", "--bands", "5"}, "gelb violett schwarz braun\n" + e6ToE192);
    ok("encode-bands-first", {"--bands", "5", "--encode", "4,7", "Ω"}, "gelb violett schwarz silber\n" + e6ToE192);
    ok("encode-chooses-five", {"--encode", "4.75k", "±1", "%"},
       "gelb violett grün braun braun\nNormwert in E96, E192\n");
    ok("version", {"--version"}, "tarvo-quarnel " + QString::fromStdString(tq::ProgVer()) + '\n');
    ok("version-short", {"-v"}, "tarvo-quarnel " + QString::fromStdString(tq::ProgVer()) + '\n');

    refused("decode-silver-in-digit", {"--decode", "silber", "gelb", "rot", "gold"},
            "Ring 1 ist eine Ziffer: Silber steht dort nie");
    refused("decode-gold-in-third-digit", {"--decode", "gelb", "violett", "gold", "rot", "braun"},
            "Ring 3 ist eine Ziffer: Gold steht dort nie");
    refused("decode-two-colours", {"--decode", "gelb", "violett"}, "--decode braucht 3, 4 oder 5 Farben, nicht 2");
    refused("decode-six-colours", {"--decode", "1", "2", "3", "4", "5", "6"},
            "--decode braucht 3, 4 oder 5 Farben, nicht 6");
    refused("decode-unknown-colour", {"--decode", "gelb", "lila", "rot"},
            "„lila“ ist keine Farbe; es gibt schwarz braun rot orange gelb grün blau violett grau weiß silber gold, "
            "auch englisch oder als Taste 0-9, s, g");
    refused("encode-needs-five-bands", {"--encode", "4.75k", "--bands", "4"},
            "4.75 K braucht fünf Ringe: vier Ringe zeigen nur zwei Ziffern");
    refused("encode-milli", {"--encode", "4m7"},
            "Kleines „m“ hieße Milliohm: Megaohm schreibt man „M“ (1M5), einen Dezimalpunkt „R“ (0R47)");
    refused("encode-nothing", {"--encode"}, "Kein Wert angegeben");
    refused("encode-two-values", {"--encode", "4k7", "10k"},
            "Zwei Werte: nach dem Wert steht noch „10k“ (eine Toleranz endet mit %)");
    refused("encode-negative", {"--encode", "-4k7"}, "Ein Widerstandswert hat kein Vorzeichen: „-4k7“");
    refused("encode-negative-after-dashes", {"--encode", "--", "-4k7"},
            "Ein Widerstandswert hat kein Vorzeichen: „-4k7“");
    refused("bands-six", {"--encode", "4k7", "--bands", "6"}, "--bands nimmt 4 oder 5, nicht „6“");
    refused("bands-without-value", {"--encode", "4k7", "--bands"}, "--bands braucht einen Wert: 4 oder 5");
    refused("bands-without-encode", {"--decode", "gelb", "violett", "rot", "--bands", "4"},
            "--bands gilt nur mit --encode");
    refused("decode-and-encode", {"--decode", "--encode", "4k7"},
            "--decode und --encode gehen nicht zusammen; Hilfe: tarvo-quarnel --help");
    refused("unknown-option", {"--farbe", "gelb"}, "Unbekannte Option „--farbe“; Hilfe: tarvo-quarnel --help");
    refused("stray-argument", {"gelb"}, "Unbekanntes Argument „gelb“; Hilfe: tarvo-quarnel --help");
}

void TestCommandLine::printsAndExits()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);

    const Run result = run(args);
    QCOMPARE(result.status, QProcess::NormalExit);
    QCOMPARE(result.out, out);
    QCOMPARE(result.err, err);
    QCOMPARE(result.exitCode, exitCode);
}

void TestCommandLine::helpNamesEveryOption()
{
    for (const char* option : {"--help", "-h"}) {
        const Run result = run({QString::fromLatin1(option)});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.err, QString());
        QVERIFY(result.out.startsWith(QStringLiteral("Aufruf: tarvo-quarnel")));
        for (const char* named : {"--decode FARBE", "--encode WERT", "--bands 4|5", "-h, --help", "-v, --version"})
            QVERIFY2(result.out.contains(QString::fromLatin1(named)), named);
    }
}

void TestCommandLine::refusesAnArgumentThatIsNotUtf8()
{
    const Run result = run({QStringLiteral("exec \"$0\" --encode \"$(printf '4k7\\377')\""),
                            QStringLiteral(TQ_PROGRAM_PATH)},
                           {}, true);
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, QString());
    QVERIFY2(result.err.startsWith(QStringLiteral("tarvo-quarnel: Ein Argument ist kein gültiges UTF-8")),
             qPrintable(result.err));
}

void TestCommandLine::windowWithoutDisplayExitsWithOneLine_data()
{
    QTest::addColumn<QByteArray>("display");
    QTest::newRow("no-display-set") << QByteArray();
    QTest::newRow("display-unreachable") << QByteArray(":249");
}

void TestCommandLine::windowWithoutDisplayExitsWithOneLine()
{
    QFETCH(QByteArray, display);

    const Run result = run({}, display);
    QCOMPARE(result.status, QProcess::NormalExit);
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.out, QString());
    QVERIFY2(result.err.startsWith(QStringLiteral("tarvo-quarnel: Keine grafische Anzeige erreichbar")),
             qPrintable(result.err));
    QCOMPARE(result.err.count(QLatin1Char('\n')), 1);
    QVERIFY(result.err.endsWith(QLatin1Char('\n')));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
