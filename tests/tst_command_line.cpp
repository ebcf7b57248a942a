// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// The real program on the command line, with no display in its environment: what it prints,
// where, and with which exit status; and that it leaves the settings alone.
#include "version/prog_ver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Holds one run of the program. The defaults, -1 and CrashExit, remain when the process does not
// finish in time, so a hang cannot match any expected exit code.
struct Run {
    // run() also sets this to -2 when the program left anything in the settings folder, so a run
    // that touched the settings fails every exit-code comparison.
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString out;
    QString err;
};

}  // namespace

// Each test row starts the real program in a separate process and checks its status, both output
// streams and the settings folder.
class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void init();
    void printsAndExits_data();
    void printsAndExits();
    void helpNamesEveryOption();
    void refusesAnArgumentThatIsNotUtf8();
    void reportsAnOutputThatCannotBeWritten_data();
    void reportsAnOutputThatCannotBeWritten();
    void windowWithoutDisplayExitsWithOneLine_data();
    void windowWithoutDisplayExitsWithOneLine();
    void windowModuleThatCannotBeLoadedIsNamed_data();
    void windowModuleThatCannotBeLoadedIsNamed();

private:
    // Runs `program args` (through `sh -c` when shell is set) without DISPLAY and WAYLAND_DISPLAY;
    // `env` ("NAME=value") is added.
    Run run(const QStringList& args, const QStringList& env = {}, bool shell = false,
            const QString& program = QStringLiteral(TQ_PROGRAM_PATH));

    std::unique_ptr<QTemporaryDir> config_;
};

void TestCommandLine::init()
{
    // Every row gets a new, empty settings folder; QTemporaryDir removes the previous one when it
    // is replaced or destroyed.
    config_ = std::make_unique<QTemporaryDir>();
    QVERIFY(config_->isValid());
}

Run TestCommandLine::run(const QStringList& args, const QStringList& extraEnv, bool shell, const QString& program)
{
    // Starts from the test's own environment and strips every variable that could point the
    // program at a display. The program then sees none unless a row adds one back.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM and XDG_SESSION_TYPE are removed as well, so the Qt platform choice is not
    // inherited from the session running the tests.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        env.remove(QString::fromLatin1(name));
    for (const QString& variable : extraEnv)
        env.insert(variable.section('=', 0, 0), variable.section('=', 1));
    // Inserted after the row's variables, so no row can move the settings folder away from the
    // checked temporary directory.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config_->path());
    // Fixes the locale for every run, whatever the locale of the machine running the tests.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));

    QProcess process;
    process.setProcessEnvironment(env);
    if (shell)
        process.start(QStringLiteral("/bin/sh"), QStringList{QStringLiteral("-c")} + args);
    else
        process.start(program, args);
    Run result;
    // Thirty seconds at most; on a timeout the caller gets the default Run described above.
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

    // The line expected after any value that is listed in E6, E12, E24 and E192.
    const QString e6ToE192 = QStringLiteral("Normwert in E6, E12, E24, E192\n");
    const auto ok = [](const char* tag, const QStringList& args, const QString& out) {
        // A successful row expects exit status 0 and nothing on standard error.
        QTest::newRow(tag) << args << 0 << out << QString();
    };
    const auto refused = [](const char* tag, const QStringList& args, const char* message) {
        // A refused row expects exit status 2, nothing on standard output, and on standard error
        // the program's name prefix, the message and one newline.
        QTest::newRow(tag) << args << 2 << QString()
                           << QStringLiteral("tarvo-quarnel: ") + QString::fromUtf8(message) + '\n';
    };

    ok("decode-four-bands", {"--decode", "gelb", "violett", "rot", "gold"}, "4.7 KΩ 5 %\n" + e6ToE192);
    // Upper case, English names, a digit key and a one-letter key must decode exactly as the
    // German names in the row above.
    ok("decode-english-keys-any-case", {"--decode", "YELLOW", "purple", "2", "G"}, "4.7 KΩ 5 %\n" + e6ToE192);
    // Colours given in one argument, separated by spaces, must read the same as colours given in
    // separate arguments.
    ok("decode-one-quoted-argument", {"--decode", "gelb violett rot gold"}, "4.7 KΩ 5 %\n" + e6ToE192);
    ok("decode-three-bands-20pct", {"--decode", "gelb", "violett", "rot"}, "4.7 KΩ 20 %\n" + e6ToE192);
    // Umlaut and ASCII spellings are accepted alike. A value found in no series also gets the line
    // for reading the bands in reverse order.
    ok("decode-umlaut-spellings", {"--decode", "GRÜN", "weiss", "gruen", "Schwarz", "braun"},
       "595 Ω 1 %\nKein Normwert (in keiner E-Reihe)\nRückwärts gelesen: 105 GΩ 0.5 %, Normwert in E48, E96, E192\n");
    ok("decode-no-standard-value", {"--decode", "gelb", "grau", "rot", "gold"},
       "4.8 KΩ 5 %\nKein Normwert (in keiner E-Reihe)\n");
    ok("decode-both-ways", {"--decode", "rot", "rot", "braun", "braun"},
       "220 Ω 1 %\nNormwert in E6, E12, E24\nRückwärts gelesen: 1.1 KΩ 2 %, Normwert in E24, E48, E96, E192\n");
    ok("decode-five-both-ways", {"--decode", "braun", "schwarz", "schwarz", "braun", "braun"},
       "1 KΩ 1 %\nNormwert in E6, E12, E24, E48, E96, E192\n"
       "Rückwärts gelesen: 110 Ω 1 %, Normwert in E24, E48, E96, E192\n");
    // A value below one ohm is printed without a leading zero, as in ".47 Ω".
    ok("decode-silver-multiplier", {"--decode", "gelb", "violett", "silber", "gold"}, ".47 Ω 5 %\n" + e6ToE192);
    ok("encode-4k7-5pct", {"--encode", "4k7", "5%"}, "gelb violett rot gold\n" + e6ToE192);
    ok("encode-one-quoted-argument", {"--encode", "4k7 5%"}, "gelb violett rot gold\n" + e6ToE192);
    ok("encode-five-bands", {"--encode", "4k7", "--bands", "5"},
       "gelb violett schwarz braun (5 Ringe, ohne Toleranzring)\n" + e6ToE192);
    // --bands may come before --encode, and the value may be split over arguments with a decimal
    // comma and a unit sign.
    ok("encode-bands-first", {"--bands", "5", "--encode", "4,7", "Ω"},
       "gelb violett schwarz silber (5 Ringe, ohne Toleranzring)\n" + e6ToE192);
    ok("encode-five-without-tolerance", {"--encode", "4.75k"},
       "gelb violett grün braun (5 Ringe, ohne Toleranzring)\nNormwert in E96, E192\n");
    ok("decode-five-without-tolerance", {"--decode", "gelb", "violett", "grün", "braun", "--bands", "5"},
       "4.75 KΩ 20 %\nNormwert in E96, E192\n");
    ok("decode-reads-the-encode-note", {"--decode", "gelb violett grün braun (5 Ringe, ohne Toleranzring)"},
       "4.75 KΩ 20 %\nNormwert in E96, E192\n");
    // The same four colours as in the row above give a different value when --bands 4 is set, so
    // the band count decides how the colours are read.
    ok("decode-four-colours-as-four", {"--decode", "gelb", "violett", "grün", "braun", "--bands", "4"},
       "4.7 MΩ 1 %\nNormwert in E6, E12, E24, E192\n");
    ok("decode-six-bands", {"--decode", "braun", "schwarz", "schwarz", "braun", "braun", "rot"},
       "1 KΩ 1 %\nTemperaturkoeffizient: 50 ppm/K\nNormwert in E6, E12, E24, E48, E96, E192\n");
    ok("decode-six-bands-grey-tc", {"--decode", "gelb violett schwarz braun grün grau"},
       "4.7 KΩ 0.5 %\nTemperaturkoeffizient: 1 ppm/K\n" + e6ToE192);
    ok("encode-six-bands", {"--encode", "4k7", "1%", "--bands", "6", "--tk", "50"},
       "gelb violett schwarz braun braun rot\nTemperaturkoeffizient: 50 ppm/K\n" + e6ToE192);
    ok("encode-tk-alone-means-six", {"--encode", "10k 0,1 %", "--tk", "250ppm/K"},
       "braun schwarz schwarz rot violett schwarz\nTemperaturkoeffizient: 250 ppm/K\n"
       "Normwert in E6, E12, E24, E48, E96, E192\n");
    // The --option=value form must work like a separate value argument, for --encode and --decode
    // alike.
    ok("encode-with-equals", {"--encode=4k7", "5%"}, "gelb violett rot gold\n" + e6ToE192);
    ok("decode-with-equals", {"--decode=gelb", "violett", "rot", "gold"}, "4.7 KΩ 5 %\n" + e6ToE192);
    // The line the window copies, with ? in place of the tolerance, is accepted and gives three
    // bands.
    ok("encode-window-line-without-tolerance", {"--encode", "4.7 KΩ ? %"}, "gelb violett rot\n" + e6ToE192);
    // Zeros after the decimal point do not count as digits that need more bands.
    ok("encode-trailing-zeros-are-no-digits", {"--encode", "1.0000000000000000000"},
       "braun schwarz gold\nNormwert in E6, E12, E24, E48, E96, E192\n");
    ok("encode-chooses-five", {"--encode", "4.75k", "±1", "%"},
       "gelb violett grün braun braun\nNormwert in E96, E192\n");
    // The version printed must come from ProgVer, for both the long and the short option.
    ok("version", {"--version"}, "tarvo-quarnel " + QString::fromStdString(tq::ProgVer()) + '\n');
    ok("version-short", {"-v"}, "tarvo-quarnel " + QString::fromStdString(tq::ProgVer()) + '\n');

    refused("decode-silver-in-digit", {"--decode", "silber", "gelb", "rot", "gold"},
            "Ring 1 ist eine Ziffer: Silber steht dort nie");
    refused("decode-gold-in-third-digit", {"--decode", "gelb", "violett", "gold", "rot", "braun"},
            "Ring 3 ist eine Ziffer: Gold steht dort nie");
    refused("decode-two-colours", {"--decode", "gelb", "violett"}, "--decode braucht 3 bis 6 Farben, nicht 2");
    refused("decode-seven-colours", {"--decode", "1", "2", "3", "4", "5", "6", "7"},
            "--decode braucht 3 bis 6 Farben, nicht 7");
    refused("decode-white-tc", {"--decode", "1", "0", "0", "1", "1", "weiß"},
            "Ring 6 ist der Temperaturkoeffizient: Weiß steht dort nie");
    refused("decode-bands-five-three-colours", {"--decode", "1", "0", "0", "--bands", "5"},
            "--bands 5 liest 4 oder 5 Farben, nicht 3");
    refused("decode-note-against-bands", {"--decode", "1 0 0 1 (5 Ringe, ohne Toleranzring)", "--bands", "4"},
            "(5 Ringe, ohne Toleranzring) passt nicht zu --bands 4");
    // Control characters in an unknown word are shown as U+ codes, so an escape sequence in an
    // argument never reaches the terminal as such.
    refused("decode-control-characters-shown", {"--decode", "\x1b]0;x\x07\x1b[2Jrot", "rot", "rot"},
            "„U+001B]0;xU+0007U+001B[2Jrot“ ist keine Farbe; es gibt schwarz braun rot orange gelb grün blau "
            "violett grau weiß silber gold, auch englisch oder als Taste 0-9, s, g");
    // Marks that turn text round would make the message read otherwise than it is.
    refused("decode-bidi-controls-shown", {"--decode", QString::fromUtf8("rot\u202Eder\u2066\u200F"), "rot", "rot"},
            "„rotU+202EderU+2066U+200F“ ist keine Farbe; es gibt schwarz braun rot orange gelb grün blau "
            "violett grau weiß silber gold, auch englisch oder als Taste 0-9, s, g");
    // A very long unknown word is cut short and ends with an ellipsis. Row 603 checks the same for
    // an unknown option of 120000 characters.
    refused("decode-long-word-shortened", {"--decode", QString(5000, QLatin1Char('x')), "rot", "rot"},
            "„xxxxxxxxxxxxxxxxxxxx…“ ist keine Farbe; es gibt schwarz braun rot orange gelb grün blau "
            "violett grau weiß silber gold, auch englisch oder als Taste 0-9, s, g");
    refused("encode-six-without-tk", {"--encode", "4k7 1%", "--bands", "6"},
            "Sechs Ringe brauchen --tk: der Temperaturkoeffizient in ppm/K (1, 5, 10, 15, 20, 25, 50, 100, 250)");
    refused("encode-six-without-tolerance", {"--encode", "4k7", "--tk", "50"},
            "Sechs Ringe haben einen Toleranzring: eine Toleranz wie 1 % fehlt");
    refused("encode-unknown-tk", {"--encode", "4k7 1%", "--tk", "30"},
            "Für 30 ppm/K gibt es keinen Ring; es gibt 1, 5, 10, 15, 20, 25, 50, 100, 250 ppm/K");
    refused("encode-tk-not-a-number", {"--encode", "4k7 1%", "--tk", "viel"},
            "--tk nimmt ppm/K (1, 5, 10, 15, 20, 25, 50, 100, 250), nicht „viel“");
    refused("encode-tk-with-four-bands", {"--encode", "4k7 1%", "--tk", "50", "--bands", "4"},
            "--tk gibt es nur mit sechs Ringen, nicht mit --bands 4");
    refused("decode-with-tk", {"--decode", "1 0 0 1", "--tk", "50"},
            "--tk gilt nur mit --encode (--decode liest den sechsten Ring selbst)");
    refused("help-with-value", {"--help=x"}, "--help nimmt keinen Wert: „--help=x“");
    refused("version-with-value", {"--version=1"}, "--version nimmt keinen Wert: „--version=1“");
    // "-.47" is taken as a value with a sign rather than as an option.
    refused("encode-dot-sign", {"--encode", "-.47"}, "Ein Widerstandswert hat kein Vorzeichen: „-.47“");
    refused("unknown-short-word", {"-kk"}, "Unbekannte Option „-kk“; Hilfe: tarvo-quarnel --help");
    refused("unknown-option-shortened", {"--" + QString(120000, QLatin1Char('y'))},
            "Unbekannte Option „--yyyyyyyyyyyyyyyyyy…“; Hilfe: tarvo-quarnel --help");
    refused("encode-only-a-tolerance", {"--encode", "5%"},
            "Nur eine Toleranz, kein Wert: „5%“ (den Wert vorn, etwa 4k7 5%)");
    // The message repeats the value with all its digits, not a rounded form.
    refused("encode-exact-value-in-message", {"--encode", "123456789012345678"},
            "123456789.012345678 G lässt sich nicht mit Farbringen zeigen: vier Ringe zeigen nur zwei Ziffern, "
            "fünf Ringe zeigen nur drei Ziffern");
    // Sixty Ω characters are only 60 characters but 120 bytes in UTF-8. The 100-byte limit counts
    // bytes, so this value is refused.
    refused("encode-too-long-counts-bytes", {"--encode", QString(60, QChar(0x03A9))},
            "Zu lang für einen Widerstandswert (höchstens 100 Byte in UTF-8)");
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
    // After "--", "-4k7" is read as a value, and it is still refused for its sign.
    refused("encode-negative-after-dashes", {"--encode", "--", "-4k7"},
            "Ein Widerstandswert hat kein Vorzeichen: „-4k7“");
    refused("bands-seven", {"--encode", "4k7", "--bands", "7"}, "--bands nimmt 4, 5 oder 6, nicht „7“");
    refused("bands-without-value", {"--encode", "4k7", "--bands"}, "--bands braucht einen Wert: 4, 5 oder 6");
    refused("bands-alone", {"--bands", "4"}, "--bands gilt nur mit --decode oder --encode");
    // Any two of the modes given together are refused with one shared message.
    refused("decode-and-encode", {"--decode", "--encode", "4k7"},
            "--decode, --encode, --bom und --combine gehen nicht zusammen; Hilfe: tarvo-quarnel --help");
    refused("unknown-option", {"--farbe", "gelb"}, "Unbekannte Option „--farbe“; Hilfe: tarvo-quarnel --help");
    refused("stray-arguments", {"gelb", "rot"}, "Unbekanntes Argument „gelb“; Hilfe: tarvo-quarnel --help");
}

void TestCommandLine::printsAndExits()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);

    const Run result = run(args);
    // The exit status is checked first, so a crash shows as a crash rather than as wrong output.
    QCOMPARE(result.status, QProcess::NormalExit);
    QCOMPARE(result.out, out);
    QCOMPARE(result.err, err);
    QCOMPARE(result.exitCode, exitCode);
}

void TestCommandLine::helpNamesEveryOption()
{
    // Both spellings must print the same full help, with exit status 0 and nothing on standard
    // error.
    for (const char* option : {"--help", "-h"}) {
        const Run result = run({QString::fromLatin1(option)});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.err, QString());
        QVERIFY(result.out.startsWith(QStringLiteral("Aufruf: tarvo-quarnel")));
        // Every option must appear together with the name of its argument.
        for (const char* named :
             {"--decode FARBE", "--encode WERT", "--bands 4|5|6", "--tk PPM", "--stock VORRAT", "--shopping-list",
              "--combine WERT", "--tolerance P", "--parts 1|2|3", "--series E3…E192", "-h, --help", "-v, --version"})
            QVERIFY2(result.out.contains(QString::fromUtf8(named)), named);
    }
}

void TestCommandLine::refusesAnArgumentThatIsNotUtf8()
{
    // A shell is needed because QProcess takes its arguments as QString, which cannot hold a byte
    // that is invalid UTF-8. printf writes the byte \377 (0xFF), which never occurs in UTF-8, and
    // exec makes the shell's exit status the program's own.
    const Run result = run(
        {QStringLiteral("exec \"$0\" --encode \"$(printf '4k7\\377')\""), QStringLiteral(TQ_PROGRAM_PATH)}, {}, true);
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, QString());
    // The invalid byte must be shown as U+FFFD in the message, after the part of the argument that
    // could be read.
    QCOMPARE(result.err, QStringLiteral("tarvo-quarnel: Ein Argument ist kein gültiges UTF-8: „4k7\uFFFD“\n"));
}

void TestCommandLine::reportsAnOutputThatCannotBeWritten_data()
{
    QTest::addColumn<QString>("redirection");
    QTest::addColumn<QString>("reason");
    // Every write to /dev/full fails because there is no space.
    QTest::newRow("full-disk") << QStringLiteral(">/dev/full")
                               << QStringLiteral("auf dem Datenträger ist kein Platz mehr");
    // >&- starts the program with standard output closed.
    QTest::newRow("closed-stdout") << QStringLiteral(">&-") << QStringLiteral("die Ausgabe ist geschlossen");
    // Past the file-size limit the system sends SIGXFSZ, which would end the program without a word.
    QTest::newRow("file-size-limit") << QStringLiteral(">'%1'")
                                     << QStringLiteral("die Datei würde größer, als hier erlaubt ist");
}

void TestCommandLine::reportsAnOutputThatCannotBeWritten()
{
    QFETCH(QString, redirection);
    QFETCH(QString, reason);

    // A file of the test's own (the settings folder stays empty) under a limit of no bytes at all.
    const QTemporaryDir output;
    QVERIFY(output.isValid());
    // The file size limit is set to zero for every row. For the file row, %1 is replaced by a path
    // inside the test's own temporary folder, so the write goes past the limit there.
    const Run result = run({"ulimit -f 0; exec \"$0\" --encode 4k7 " + redirection.arg(output.filePath("out")),
                            QStringLiteral(TQ_PROGRAM_PATH)},
                           {}, true);
    // A failed write ends with status 1, apart from the status 2 used for refused arguments.
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.err, "tarvo-quarnel: Die Ausgabe lässt sich nicht schreiben: " + reason + '\n');
}

void TestCommandLine::windowWithoutDisplayExitsWithOneLine_data()
{
    QTest::addColumn<QStringList>("env");
    QTest::addColumn<QString>("message");
    // Compared with startsWith, because the line may go on past this prefix.
    const QString noDisplay = QStringLiteral("tarvo-quarnel: Keine grafische Anzeige erreichbar");
    QTest::newRow("no-display-set") << QStringList{} << noDisplay;
    // A display number that this run cannot reach must give the same message as having no display
    // at all.
    QTest::newRow("display-unreachable") << QStringList{"DISPLAY=:249"} << noDisplay;
    // Another reason than the display is Qt's own, not a display that is not there.
    QTest::newRow("unknown-platform") << QStringList{"DISPLAY=:249", "QT_QPA_PLATFORM=bogus"}
                                      << QStringLiteral(
                                             "tarvo-quarnel: Die grafische Oberfläche lässt sich nicht starten: "
                                             "Could not find the Qt platform plugin \"bogus\"");
    QTest::newRow("platform-plugin-not-installed")
        << QStringList{"WAYLAND_DISPLAY=wayland-249", "QT_QPA_PLATFORM=wayland"}
        << QStringLiteral(
               "tarvo-quarnel: Die grafische Oberfläche lässt sich nicht starten: "
               "Could not find the Qt platform plugin \"wayland\"");
}

void TestCommandLine::windowWithoutDisplayExitsWithOneLine()
{
    QFETCH(QStringList, env);
    QFETCH(QString, message);

    // Without any arguments the program tries to open its window.
    const Run result = run({}, env);
    QCOMPARE(result.status, QProcess::NormalExit);
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.out, QString());
    QVERIFY2(result.err.startsWith(message), qPrintable(result.err));
    // Exactly one newline, at the end, means the failure is reported in a single line.
    QCOMPARE(result.err.count(QLatin1Char('\n')), 1);
    QVERIFY(result.err.endsWith(QLatin1Char('\n')));
}

void TestCommandLine::windowModuleThatCannotBeLoadedIsNamed_data()
{
    QTest::addColumn<QString>("moduleStandIn");  // copied where the module belongs; empty: nothing there
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << QString() << QStringLiteral("tarvo-quarnel-window.so: cannot open shared object file");
    QTest::newRow("foreign-library") << QStringLiteral(TQ_FOREIGN_LIBRARY)
                                     << QStringLiteral(
                                            "tarvo-quarnel-window.so ist kein Modul dieses Programms "
                                            "(tq_run_window fehlt)");
}

void TestCommandLine::windowModuleThatCannotBeLoadedIsNamed()
{
    QFETCH(QString, moduleStandIn);
    QFETCH(QString, reason);

    // The program is copied into bin/ of a temporary folder, so it looks for its window module
    // inside that folder.
    QTemporaryDir stage;
    QVERIFY(stage.isValid());
    const QDir programDir = QFileInfo(QStringLiteral(TQ_PROGRAM_PATH)).dir();
    const QString program = stage.filePath(QStringLiteral("bin/tarvo-quarnel"));
    // The module's path relative to the program folder is placed under the staged bin/, and
    // cleanPath folds away any "..", so this is where the staged program will look.
    const QString module =
        QDir::cleanPath(stage.filePath("bin/" + programDir.relativeFilePath(QStringLiteral(TQ_WINDOW_MODULE_PATH))));
    QVERIFY(QDir().mkpath(QFileInfo(program).path()));
    QVERIFY(QFile::copy(QStringLiteral(TQ_PROGRAM_PATH), program));
    // An empty column leaves no file at the module's path, which is the row that expects "cannot
    // open shared object file".
    if (!moduleStandIn.isEmpty()) {
        QVERIFY(QDir().mkpath(QFileInfo(module).path()));
        QVERIFY(QFile::copy(moduleStandIn, module));
    }

    // This DISPLAY makes the real program report that no display is reachable. The staged program
    // must instead report its window module, which is checked before the display.
    const Run result = run({}, {"DISPLAY=:249"}, false, program);
    QCOMPARE(result.exitCode, 1);
    // The message must give the module's full path inside the stage.
    QVERIFY2(result.err.startsWith(QStringLiteral("tarvo-quarnel: Das Fenster lässt sich nicht laden: ") + module),
             qPrintable(result.err));
    QVERIFY2(result.err.contains(reason), qPrintable(result.err));
}

// Builds only a QCoreApplication, since the test itself needs no display.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
