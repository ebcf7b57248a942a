// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// The real program reading parts lists on the command line, without a display: the table, the
// CSV, the exit status, and the sorting sheet read back with poppler's tools.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Outcome of one child process. exitCode stays -1 when the process did not finish within the wait
// or did not end normally, and out and err then stay empty, so any comparison of the exit status
// fails rather than checking a partial output.
struct Run {
    int exitCode = -1;
    // Kept as raw bytes so that tests can look for single bytes such as the escape byte or CR line
    // ends.
    QByteArray out;
    // Decoded as UTF-8, since the expected messages contain German letters and typographic quotes.
    QString err;
};

// Starts the program with these arguments, feeds it input on standard input, then closes standard
// input so a program reading "-" sees the end. It waits up to 60 s. Each env entry is split at its
// first '=', so the value keeps any later '=' signs. An entry with nothing after the '=' sets the
// variable to an empty value instead of removing it.
Run run(const QString& program, const QStringList& args, const QByteArray& input = {}, const QStringList& env = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without these the program runs as from a plain console with no display and no colour
    // preference inherited from the machine running the tests. A test can put NO_COLOR back
    // through env.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "NO_COLOR"})
        environment.remove(QString::fromLatin1(name));
    // Applied after the removals, so an entry here can restore one of the removed variables.
    for (const QString& variable : env)
        environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
    process.setProcessEnvironment(environment);
    process.start(program, args);
    // QProcess buffers these bytes and hands them to the child while the wait below runs. An empty
    // input writes nothing.
    process.write(input);
    // Without closing, a program reading standard input to its end would wait until the 60 s limit
    // and the run would count as failed.
    process.closeWriteChannel();
    Run result;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    // Read only after the process has ended, so standard output is complete.
    result.out = process.readAllStandardOutput();
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

Run tarvo(const QStringList& args, const QByteArray& input = {}, const QStringList& env = {})
{
    // TQ_PROGRAM_PATH is the program's path, fixed when the tests are built.
    return run(QStringLiteral(TQ_PROGRAM_PATH), args, input, env);
}

// Non-ASCII letters in a long name. The expected message repeats it in full between quotes, so the
// program must neither cut nor mangle it.
const QString kLongName = QStringLiteral("Stückliste der Blinkschaltung für den Bastelabend.csv");

// A PDF's text as poppler reads it, laid out as on the page ("-bbox": every word's box); empty
// when it cannot be read.
QString pdfText(const QString& pdf, const char* how = "-layout")
{
    // With output "-", pdftotext writes to its standard output. If the tool is missing or does not
    // finish within QProcess's default wait, the result is empty, and callers either check isEmpty
    // or fail on the missing text.
    QProcess text;
    text.start("pdftotext", {how, pdf, "-"});
    return text.waitForFinished() ? QString::fromUtf8(text.readAllStandardOutput()) : QString();
}

// QFINDTESTDATA looks the name up under fixtures/bom beside the test sources or the test binary.
QString fixture(const char* name) { return QFINDTESTDATA(QStringLiteral("fixtures/bom/") + QLatin1String(name)); }

// A kit of `values` distinct values, two parts each, 1 % on five bands.
QByteArray kitList(int values)
{
    // For values = 2 the text is the header, then "\"R1,R2\",100R 1%,2" and "\"R3,R4\",107R 1%,2".
    // Values step by 7 from 100, so they stay distinct: 60 values reach 513R.
    QByteArray text("Reference,Value,Qty\n");
    int reference = 1;
    for (int i = 0; i < values; ++i) {
        const QByteArray value = QByteArray::number(100 + 7 * i) + "R 1%";
        // The two references share one cell and are quoted because of the comma between them.
        text +=
            "\"R" + QByteArray::number(reference) + ",R" + QByteArray::number(reference + 1) + "\"," + value + ",2\n";
        // Advancing by two keeps every designator unique across rows.
        reference += 2;
    }
    return text;
}

}  // namespace

// QtTest runs initTestCase first. Then, for each slot with a _data partner, it runs that partner
// to build rows before the slot itself. The data functions can therefore point at files
// initTestCase created in dir_.
class TestBomCommand : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void printsATableAndAnExitStatus_data();
    void printsATableAndAnExitStatus();
    void readsStandardInput();
    void readsAPipeToItsEnd();
    void refusesAnEndlessPipe();
    void saysHowToEndInputAtATerminal();
    void showsColourBlocksOnlyAtATerminal();
    void drawsEveryValueOnTheBandsOfTheBag_data();
    void drawsEveryValueOnTheBandsOfTheBag();
    void writesCsvForSpreadsheets();
    void writesASortingSheet();
    void sheetRowsStayOnTheirPages();
    void sheetSaysWhatTheStockGives();
    void aLoneValueMovesUpOntoTheLastPage();
    void sheetShowsThePaletteColours();
    void aSheetIsWrittenWholeOrNotAtAll_data();
    void aSheetIsWrittenWholeOrNotAtAll();
    void aPngSheetIsOnePicturePerPage();
    void aPngSheetReplacesItsPagesTogether();
    void aSheetIsNeverWrittenThroughALink_data();
    void aSheetIsNeverWrittenThroughALink();
    void aValueWithAThousandPartsKeepsItsRow();
    void aWireBridgeHasOneBlackBand();
    void cellsCannotChangeTheTerminal();
    void refusesWhatCannotBeUsed_data();
    void refusesWhatCannotBeUsed();

private:
    // A file of the test's own folder with this content; empty when it cannot be written.
    QString written(const char* name, const QByteArray& content);

    // One temporary folder for the whole run, removed with the object. Tests share it, so each
    // uses its own file names. Glob counts such as "long*.png" or "whole.<suffix>*" rely on no
    // other test writing such names.
    QTemporaryDir dir_;
};

// Returns the full path only when every byte was written. A short write counts as a failure and
// returns an empty string.
QString TestBomCommand::written(const char* name, const QByteArray& content)
{
    QFile file(dir_.filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return {};
    return file.fileName();
}

void TestBomCommand::initTestCase()
{
    // Every later file in dir_ depends on the folder having been made.
    QVERIFY(dir_.isValid());
    // What a file manager may hand over by mistake: a picture.
    QFile binary(dir_.filePath("binary.png"));
    QVERIFY(binary.open(QIODevice::WriteOnly));
    // A 20-byte string repeated 50 times gives a 1000-byte file, which the "binary" row expects to
    // be refused as not text.
    binary.write(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20).repeated(50));
    // A list without a single resistor, under a name longer than hostile text is ever shown.
    QFile noResistor(dir_.filePath(kLongName));
    QVERIFY(noResistor.open(QIODevice::WriteOnly));
    // Four non-resistor parts. The expected message names three and then "…", so a fourth row is
    // needed to show the list being cut off.
    noResistor.write("Reference,Value\nC1,100n\nC2,10u\nU1,NE555\nU2,NE555\n");
    // A directory carrying a sheet suffix, used by the "sheet-is-a-folder" row.
    QVERIFY(QDir(dir_.path()).mkdir("folder.svg"));
}

void TestBomCommand::printsATableAndAnExitStatus_data()
{
    // Exit code 0 means the whole list was read; 1 means a row was unreadable or a reference stood
    // under two values. summary is the table's last line. err is all of standard error, so an
    // empty string demands silence.
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("err");

    QTest::newRow("clean-list") << fixture("eagle.csv") << 0 << "3 Widerstände in 2 Werten; 2 andere Bauteile"
                                << QString();
    QTest::newRow("unreadable-row")
        << fixture("kicad_bom.csv") << 1
        << "15 Widerstände in 4 Werten; 1 als DNP ausgelassen; 4 andere Bauteile; unlesbar: Zeile 9"
        << "tarvo-quarnel: „kicad_bom.csv“: Zeile 9 (R17), Spalte 2 „Value“: „0.2pF“ ist kein Widerstandswert\n";
    QTest::newRow("columns-taken-by-their-cells")
        << fixture("unknown_headers.csv") << 0 << "3 Widerstände in 3 Werten; 2 andere Bauteile"
        << "tarvo-quarnel: „unknown_headers.csv“: Referenzen aus Spalte 1 „Teil“, nach dem, was ihre Zellen enthalten\n"
           "tarvo-quarnel: „unknown_headers.csv“: Werte aus Spalte 2 „Typ“, nach dem, was ihre Zellen enthalten\n";
    QTest::newRow("reference-under-two-values")
        << fixture("two_boards.md") << 1 << "8 Widerstände in 4 Werten; 6 andere Bauteile"
        << "tarvo-quarnel: „two_boards.md“: Referenzen aus Spalte 2 „Bezeichnung“, vom Anfang ihrer Zellen\n"
           "tarvo-quarnel: „two_boards.md“: 390 Ω: R1 steht auch bei 1.2 KΩ (Zeile 10): welcher Wert gilt?\n";
    // A distributor's order: descriptions and counts, no designators.
    QTest::newRow("order-without-references")
        << fixture("order_list.csv") << 0
        << "44 Widerstände in 6 Werten; 10 andere Bauteile; die Liste nennt keine Referenzen"
        << "tarvo-quarnel: „order_list.csv“: Werte aus Spalte 2 „Beschreibung“, nach dem, was ihre Zellen enthalten\n";
    QTest::newRow("no-resistor-at-all")
        << dir_.filePath(kLongName) << 1 << "0 Widerstände in 0 Werten; 4 andere Bauteile"
        << "tarvo-quarnel: „" + kLongName +
               "“: keine Widerstände gefunden (4 andere Bauteile: C1 „100n“, C2 „10u“, U1 „NE555“, …)\n";
}

void TestBomCommand::printsATableAndAnExitStatus()
{
    QFETCH(QString, file);
    QFETCH(int, exitCode);
    QFETCH(QString, summary);
    QFETCH(QString, err);

    const Run result = tarvo({"--bom", file});
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.err, err);
    // SkipEmptyParts drops the empty piece after the final newline, so last() is the summary and
    // not "".
    const QStringList lines = QString::fromUtf8(result.out).split('\n', Qt::SkipEmptyParts);
    QVERIFY(lines.first().startsWith("Wert"));
    QCOMPARE(lines.last(), summary);
    // Standard output here is a pipe, not a terminal, so the table must carry no escape byte (no
    // colour).
    QVERIFY(!result.out.contains('\x1b'));
}

void TestBomCommand::readsStandardInput()
{
    // The netlist fixture is XML, read through "-" to show that standard input takes every format
    // a file does.
    QFile list(fixture("kicad_netlist.xml"));
    QVERIFY(list.open(QIODevice::ReadOnly));
    const Run result = tarvo({"--bom", "-"}, list.readAll());
    QCOMPARE(result.exitCode, 1);
    const QString out = QString::fromUtf8(result.out);
    QVERIFY2(out.contains("Spiegelzwilling: von der anderen Seite gelesen 10 KΩ 1 % (R1; Zeile 8)"), qPrintable(out));
    QVERIFY2(out.contains("Spiegelzwilling: von der anderen Seite gelesen 120 Ω 1 % (R2; Zeile 19)"), qPrintable(out));
    // Messages name the source "Eingabe" because there is no file name. The exit code is 1 because
    // of the unreadable row 43.
    QVERIFY(result.err.startsWith("tarvo-quarnel: „Eingabe“: Zeile 43"));
}

// A pipe hands its bytes over in pieces: a value cut between two of them is read whole.
void TestBomCommand::readsAPipeToItsEnd()
{
    // Driven by hand rather than through run(), so the input can arrive in two pieces with a pause
    // between them.
    QProcess process;
    process.start(QStringLiteral(TQ_PROGRAM_PATH), {"--bom", "-", "--csv"});
    QVERIFY(process.waitForStarted());
    // The first piece ends in "4" and the second starts with "k7". Only when the two are joined
    // does R2 read 4k7 = 4700 Ω, as the CSV check expects; read piece by piece, R2 would come out
    // as 4.
    process.write("Reference,Value\nR1,10k\nR2,4");
    QVERIFY(process.waitForBytesWritten());
    // 700 ms gives the program time to see the first piece on its own before the rest arrives.
    QTest::qWait(700);
    process.write("k7\n");
    process.closeWriteChannel();
    // The program may already have ended by the time standard input is closed.
    QVERIFY(process.state() == QProcess::NotRunning || process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    const QByteArray out = process.readAllStandardOutput();
    // In CSV the third field is ohms and every field is quoted.
    QVERIFY2(out.contains("\"R2\",\"1\",\"4700\""), out.constData());
    QVERIFY2(out.contains("\"R1\",\"1\",\"10000\""), out.constData());
}

void TestBomCommand::refusesAnEndlessPipe()
{
    QProcess process;
    process.start(QStringLiteral(TQ_PROGRAM_PATH), {"--bom", "-"});
    QVERIFY(process.waitForStarted());
    // 7 bytes × 8192 gives 57,344 bytes per write.
    const QByteArray rows = QByteArray("R1,10k\n").repeated(8192);
    // Writes continue while the total so far is at most 10 MiB, or until the program stops. That
    // makes 183 writes, 10,493,952 bytes, which is just past 10 MiB. The state check ends the loop
    // as soon as the program has quit.
    for (int written = 0; written <= 10 * 1024 * 1024 && process.state() == QProcess::Running; written += rows.size()) {
        process.write(rows);
        process.waitForBytesWritten(30000);
    }
    QVERIFY(process.state() == QProcess::NotRunning || process.waitForFinished(30000));
    // Exit code 2 marks a refusal, as opposed to 1 for a list read with problems.
    QCOMPARE(process.exitCode(), 2);
    QVERIFY(QString::fromUtf8(process.readAllStandardError()).contains("größer als 10 MB"));
}

// At a terminal (script(1) gives one), the program says how to end the input before it waits.
void TestBomCommand::saysHowToEndInputAtATerminal()
{
    // The path is put in single quotes because script passes the command to a shell.
    const QString command = QStringLiteral("'%1' --bom -").arg(QStringLiteral(TQ_PROGRAM_PATH));
    // -q keeps script quiet, -e passes on the child's exit status, -c gives the command, and
    // /dev/null discards the typescript. The input ends with the key the hint names, which ends
    // input at a terminal. NO_COLOR=1 keeps colour codes out of the text being searched.
    const Run result =
        run(QStringLiteral("script"), {"-qec", command, "/dev/null"}, "Reference,Value\nR1,10k\n\x04", {"NO_COLOR=1"});
    QCOMPARE(result.exitCode, 0);
    const QString out = QString::fromUtf8(result.out);
    const auto hint = out.indexOf("Stückliste eingeben oder einfügen, Ende mit Strg+D");
    QVERIFY2(hint >= 0, qPrintable(out));
    // The summary must come after the hint, which shows the hint was printed before the list was
    // read.
    QVERIFY2(out.indexOf("1 Widerstand in 1 Wert") > hint, qPrintable(out));
}

// A bag of metal-film or carbon-film parts: every value on that many bands where it can be.
void TestBomCommand::drawsEveryValueOnTheBandsOfTheBag_data()
{
    QTest::addColumn<QStringList>("bands");
    // firstRow is the start of the first CSV record after the header. Both rows list the same
    // four- and five-band colours; only the last field, the number of bands chosen, differs: 4 by
    // default for this list, 5 when --bands 5 is given.
    QTest::addColumn<QString>("firstRow");
    QTest::newRow("by-the-value") << QStringList{}
                                  << "\"R1,R2\",\"2\",\"4700\",\"\",\"4.7 KΩ\",\"gelb violett rot\","
                                     "\"gelb violett schwarz braun\",\"4\"";
    QTest::newRow("five") << QStringList{"--bands", "5"}
                          << "\"R1,R2\",\"2\",\"4700\",\"\",\"4.7 KΩ\",\"gelb violett rot\","
                             "\"gelb violett schwarz braun\",\"5\"";
}

void TestBomCommand::drawsEveryValueOnTheBandsOfTheBag()
{
    QFETCH(QStringList, bands);
    QFETCH(QString, firstRow);
    const Run result = tarvo(QStringList{"--bom", fixture("eagle.csv"), "--csv"} + bands);
    QCOMPARE(result.exitCode, 0);
    // value(1) gives an empty array when the record is missing, so the check fails with a message
    // instead of reading out of range.
    const QList<QByteArray> records = result.out.split('\n');
    QVERIFY2(QString::fromUtf8(records.value(1)).startsWith(firstRow), records.value(1).constData());
}

void TestBomCommand::showsColourBlocksOnlyAtATerminal()
{
    // script(1) gives the program a terminal as its standard output.
    const QString command = QStringLiteral("'%1' --bom '%2'").arg(TQ_PROGRAM_PATH, fixture("eagle.csv"));
    const Run terminal = run("script", {"-qec", command, "/dev/null"});
    QCOMPARE(terminal.exitCode, 0);
    // Yellow, violet, red: 4.7 K.
    for (const char* block : {"\x1b[48;2;255;255;0m  ", "\x1b[48;2;192;0;192m  ", "\x1b[48;2;255;0;0m  "})
        QVERIFY2(terminal.out.contains(block), terminal.out.constData());
    // With NO_COLOR set, the same terminal gets no colour sequences at all, but the band names are
    // still written as words.
    const Run asked = run("script", {"-qec", command, "/dev/null"}, {}, {"NO_COLOR=1"});
    QCOMPARE(asked.exitCode, 0);
    QVERIFY(!asked.out.contains("\x1b[48;2"));
    QVERIFY(asked.out.contains("gelb violett rot"));
}

void TestBomCommand::writesCsvForSpreadsheets()
{
    const Run result = tarvo({"--bom", fixture("spreadsheet_de.csv"), "--csv"});
    // Exit code 1 because the list has an unreadable row, as the summary on standard error states.
    QCOMPARE(result.exitCode, 1);
    const QList<QByteArray> records = result.out.split('\n');
    // Each record ends in CR LF. Splitting at '\n' therefore leaves a '\r' on every record and one
    // empty piece after the last: header + 3 values + 1 = 5.
    QCOMPARE(records.size(), 5);  // header, three values, and the end of the last line
    for (const QByteArray& record : records.mid(0, 4))
        QVERIFY(record.endsWith('\r'));
    // Every field is quoted, numbers included, so a spreadsheet keeps the text as written.
    QCOMPARE(records[0], QByteArray("\"Referenzen\",\"Anzahl\",\"Ohm\",\"Toleranz\",\"Wert\",\"4 Ringe\",\"5 Ringe\","
                                    "\"Ringe\",\"SMD\",\"Normreihen\",\"Hinweise\"\r"));
    QCOMPARE(records[1], QByteArray("\"R2\",\"1\",\"220\",\"5\",\"220 Ω 5 %\",\"rot rot braun gold\","
                                    "\"rot rot schwarz schwarz gold\",\"4\",\"\",\"E6, E12, E24\",\"\"\r"));
    // The marking has its column; the hints do not repeat it.
    QVERIFY2(records[2].endsWith("\"4\",\"222\",\"E6, E12, E24\",\"\"\r"), records[2].constData());
    // 5000 Ω lies in no series. The hints give the nearest E24 and E96 values with their offsets:
    // 5100 is (5100 − 5000) / 5000 = +2 %, and 4990 is −0.2 %.
    QVERIFY2(records[3].contains("\"5000\",\"1\",\"5 KΩ 1 %\"") &&
                 records[3].contains("kein Normwert; E24 5.1 K (+2 %), E96 4.99 K (−0.2 %)"),
             records[3].constData());
    // In CSV mode standard output holds only records, so the summary goes to standard error with
    // the file name in front.
    QVERIFY2(result.err.endsWith("„spreadsheet_de.csv“: 3 Widerstände in 3 Werten; 1 als DNP ausgelassen; "
                                 "1 anderes Bauteil; unlesbar: Zeile 14\n"),
             qPrintable(result.err));
}

void TestBomCommand::writesASortingSheet()
{
    const QString pdf = dir_.filePath("sheet.pdf");
    // One line says what was written; nothing from the toolkit, even without a runtime folder (Qt
    // then makes one in the temporary folder: the test's own).
    const Run result =
        tarvo({"--bom", fixture("kicad_bom.csv"), "--sheet", pdf}, {}, {"XDG_RUNTIME_DIR=", "TMPDIR=" + dir_.path()});
    // The unreadable row 9 makes the exit code 1, yet the sheet is still written.
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.out, QByteArray("Sortierblatt „sheet.pdf“: 1 Seite, 4 Werte\n"));
    QCOMPARE(
        result.err,
        QStringLiteral(
            "tarvo-quarnel: „kicad_bom.csv“: Zeile 9 (R17), Spalte 2 „Value“: „0.2pF“ ist kein Widerstandswert\n"));
    const QString content = pdfText(pdf);
    QVERIFY(!content.isEmpty());
    for (const char* shown :
         {"Sortierblatt: kicad_bom.csv", "0.1 Ω", "120 Ω", "1 KΩ", "10 KΩ", "R18", "R3",
          "R7, R8, R9, R10, R11, R12, R13, R14, R15, R16", "R1, R2, R5", "SMD-Aufdruck: 103", "Leicht zu verwechseln",
          "braun", "schwarz", "orange",
          "15 Widerstände in 4 Werten; 1 als DNP ausgelassen; 4 andere Bauteile; unlesbar: Zeile 9",
          "Nicht gelesen – in der Liste nachsehen:",
          "Zeile 9 (R17), Spalte 2 „Value“: „0.2pF“ ist kein Widerstandswert",
          "Nicht auf diesem Blatt:", "Als DNP ausgelassen (1): R4", "Keine Festwiderstände (4): C1, C2, RV1, R6",
          // Every band readable without colour: name and meaning; an unknown
          // tolerance is a "?", not a colour.
          "braun 1", "schwarz 0", "rot ×100", "silber ×0.01", "?"})
        QVERIFY2(content.contains(QString::fromUtf8(shown)), shown);
    // eagle.csv gives a one-page sheet. A one-page PNG keeps the name it was given, as the checks
    // on sheet.png show; only longer sheets are numbered per page.
    for (const char* suffix : {"svg", "png"}) {
        const QString file = dir_.filePath(QStringLiteral("sheet.") + suffix);
        QCOMPARE(tarvo({"--bom", fixture("eagle.csv"), "--sheet", file}).exitCode, 0);
        QVERIFY(QFile(file).size() > 1000);
    }
    // More than 1000 pixels wide, which rules out a thumbnail.
    QVERIFY(QImage(dir_.filePath("sheet.png")).width() > 1000);
}

void TestBomCommand::sheetSaysWhatTheStockGives()
{
    // R1 is in stock. R2 (5 K 1 %) is not, but two 10 K parts in parallel give 10 × 10 / (10 + 10)
    // = 5 K. R3 (33 K) has neither a part nor a pair and must be bought.
    const QString list = written("stocked.csv", "Reference,Value\nR1,4k7\nR2,5k 1%\nR3,33k 1%\n");
    // The stock has exactly two 10 K parts, the number the parallel pair needs.
    const QString stock = written("stock.csv", "Wert,Anzahl,Toleranz\n4k7,20,1\n10k,2,1\n");
    const QString pdf = dir_.filePath("stocked.pdf");
    const Run result = tarvo({"--bom", list, "--stock", stock, "--sheet", pdf});
    QCOMPARE(result.exitCode, 0);
    // "-raw" keeps text in the order it was drawn, so a line is not split across layout columns.
    const QString text = pdfText(pdf, "-raw");
    for (const char* line :
         {"im Vorrat: 20 Stück", "Vorrat: 10 KΩ ∥ 10 KΩ = 5 KΩ (±0 %; schlimmstenfalls −1 % bis +1 %)",
          "Teile: 10 KΩ 1 % braun schwarz schwarz rot braun; 10 KΩ 1 % braun", "Vorrat: kaufen"})
        QVERIFY2(text.contains(QString::fromUtf8(line)), qPrintable(text));
}

void TestBomCommand::sheetRowsStayOnTheirPages()
{
    const QString list = written("kit.csv", kitList(60));
    QVERIFY(!list.isEmpty());
    const QString pdf = dir_.filePath("kit.pdf");
    QCOMPARE(tarvo({"--bom", list, "--sheet", pdf}).exitCode, 0);

    // Every word's box, page by page (pdftotext -bbox): inside the page's margins, and every
    // value on exactly one page.
    const QString html = pdfText(pdf, "-bbox");
    // The non-greedy (.*?) with DotMatchesEverything takes one page at a time across line breaks.
    const QRegularExpression page(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">(.*?)</page>"),
                                  QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    int pages = 0;
    QStringList values;
    for (auto p = page.globalMatch(html); p.hasNext();) {
        const auto pageMatch = p.next();
        ++pages;
        const double width = pageMatch.captured(1).toDouble(), height = pageMatch.captured(2).toDouble();
        for (auto w = word.globalMatch(pageMatch.captured(3)); w.hasNext();) {
            const auto box = w.next();
            // Each word must lie at least 20 points inside the left, right and top edges and 10
            // points above the bottom.
            QVERIFY2(box.captured(1).toDouble() >= 20 && box.captured(3).toDouble() <= width - 20 &&
                         box.captured(2).toDouble() >= 20 && box.captured(4).toDouble() <= height - 10,
                     qPrintable(box.captured(5) + " on page " + QString::number(pages)));
            // "Stück:" appears once per value row. Collecting one entry per occurrence and then
            // counting 60 shows that no value is lost or repeated across page breaks.
            if (box.captured(5) == QStringLiteral("Stück:"))
                values << QString::number(pages);
        }
    }
    // 60 values do not fit on two pages.
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    QCOMPARE(values.size(), 60);
}

// Ten values fill a page and a line: the rows move closer rather than leave one value alone on a
// second page.
void TestBomCommand::aLoneValueMovesUpOntoTheLastPage()
{
    const QString list = written("ten.csv", kitList(10));
    QVERIFY(!list.isEmpty());
    const QString pdf = dir_.filePath("ten.pdf");
    QCOMPARE(tarvo({"--bom", list, "--sheet", pdf}).exitCode, 0);
    const QString layout = pdfText(pdf);
    // The footer shows both the page number and the page count, so "1 von 1" proves the tenth
    // value did not spill over.
    QVERIFY2(layout.contains("Seite 1 von 1"), qPrintable(layout));
    QCOMPARE(layout.count("Stück:"), 10);
}

void TestBomCommand::sheetShowsThePaletteColours()
{
    const QString pdf = dir_.filePath("colours.pdf");
    QCOMPARE(tarvo({"--bom", fixture("eagle.csv"), "--sheet", pdf}).exitCode, 0);
    const QString prefix = dir_.filePath("page");
    // Page 1 rendered at 72 dpi without anti-aliasing, so band fills come out as exact palette
    // colours and not blends at their edges.
    QCOMPARE(QProcess::execute("pdftoppm",
                               {"-r", "72", "-png", "-f", "1", "-l", "1", "-aa", "no", "-aaVector", "no", pdf, prefix}),
             0);
    // pdftoppm adds a page number to the prefix, so the pattern must find exactly the one page
    // rendered.
    const QStringList pngs = QDir(dir_.path()).entryList({"page*.png"});
    QCOMPARE(pngs.size(), 1);
    const QImage image(dir_.filePath(pngs.first()));
    QHash<QRgb, int> seen;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++seen[image.pixel(x, y) & 0xFFFFFF];
    // 4.7 K: yellow, violet, red; 2.2 M: red, red, green; the four-band body.
    for (QRgb colour : {0xFFFF00u, 0xC000C0u, 0xFF0000u, 0x00FF00u, 0xFFFFC0u})
        QVERIFY2(seen.value(colour) >= 20, qPrintable(QString::number(colour, 16)));

    // Without colour (a grey printer: red, violet and brown alike) each band still says which it
    // is, in the band, by the key that enters it; the tolerance the list does not give is a "?".
    const QString layout = pdfText(pdf);
    // Each pattern is a line starting with spaces and then one key per band. 4.7 K is 47 × 10²,
    // giving 4 7 2, and 2.2 M is 22 × 10⁵, giving 2 2 5. "\\?" matches a literal question mark,
    // the tolerance the list leaves open.
    for (const char* bands : {"4 7 2 +\\?", "2 2 5 +\\?"})
        QVERIFY2(layout.contains(QRegularExpression(QStringLiteral("\\n +") + bands)), qPrintable(layout));
}

void TestBomCommand::aSheetIsWrittenWholeOrNotAtAll_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::newRow("svg") << "svg";
    QTest::newRow("pdf") << "pdf";
    QTest::newRow("png") << "png";
}

// Under a file-size limit of 20 KB (as on a full disk) the good sheet already there stays, and the
// reason is one German line.
void TestBomCommand::aSheetIsWrittenWholeOrNotAtAll()
{
    QFETCH(QString, suffix);
    const QString list = written("whole.csv", kitList(6));
    QVERIFY(!list.isEmpty());
    // A file already sits at the sheet's name before the run, so the test can show it survives a
    // failed write.
    const QString sheet = dir_.filePath("whole." + suffix);
    QFile good(sheet);
    QVERIFY(good.open(QIODevice::WriteOnly));
    good.write("the sheet of yesterday");
    good.close();

    // The program itself keeps the size limit's signal from ending it.
    const Run result = run("/bin/sh", {"-c", "ulimit -f 20; exec \"$0\" --bom \"$1\" --sheet \"$2\"",
                                       QStringLiteral(TQ_PROGRAM_PATH), list, sheet});
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.endsWith("tarvo-quarnel: Das Sortierblatt lässt sich nicht schreiben: die Datei würde "
                                 "größer, als hier erlaubt ist\n"),
             qPrintable(result.err));
    // The old content is still there, so the failed sheet never replaced it.
    QVERIFY(good.open(QIODevice::ReadOnly));
    QCOMPARE(good.readAll(), QByteArray("the sheet of yesterday"));
    // Exactly one entry matches, the old sheet, and no visible or hidden partial file is left
    // behind.
    QCOMPARE(QDir(dir_.path()).entryList({"whole." + suffix + "*", ".whole*"}, QDir::Files | QDir::Hidden).size(), 1);
}

// Pages as pdftoppm names them, each a page of its own size.
void TestBomCommand::aPngSheetIsOnePicturePerPage()
{
    const QString list = written("long.csv", kitList(30));
    QVERIFY(!list.isEmpty());
    // 30 values take more than one page, so the PNG sheet is split into numbered pictures.
    const Run result = tarvo({"--bom", list, "--sheet", dir_.filePath("long.png")});
    QCOMPARE(result.exitCode, 0);
    // Sorted by name, "long-1.png" comes first whatever the page count.
    const QStringList pictures = QDir(dir_.path()).entryList({"long*.png"}, QDir::Files, QDir::Name);
    QVERIFY2(pictures.size() >= 2, qPrintable(pictures.join(' ')));
    QCOMPARE(pictures.first(), QStringLiteral("long-1.png"));
    QVERIFY(!pictures.contains("long.png"));
    for (const QString& picture : pictures) {
        const QImage page(dir_.filePath(picture));
        // 210 mm × 297 mm at 150 dpi gives 1240 × 1754 pixels.
        QCOMPARE(page.size(), QSize(1240, 1754));  // A4 at 150 dpi
    }
    // The message names the first and last picture; %1 is the page count in both places.
    QCOMPARE(QString::fromUtf8(result.out),
             QStringLiteral("Sortierblatt „long-1.png“ bis „long-%1.png“, ein Bild je Seite: %1 Seiten, 30 Werte\n")
                 .arg(pictures.size()));
}

// A page that cannot be written leaves every old page as it was; a shorter sheet leaves none of
// the longer one's pages behind.
void TestBomCommand::aPngSheetReplacesItsPagesTogether()
{
    // A folder of its own, so the file counts below see only the sheet's pages. The list itself is
    // written into dir_.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString list = written("pages.csv", kitList(30));
    QVERIFY(!list.isEmpty());
    // Nine old pages, more than 30 values need, so a successful run must remove the surplus.
    for (int page = 1; page <= 9; ++page) {
        QFile old(folder.filePath(QStringLiteral("pages-%1.png").arg(page)));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old page " + QByteArray::number(page));
    }
    // The second page's place is taken by a folder: the first page must not be new alone.
    QVERIFY(QFile::remove(folder.filePath("pages-2.png")));
    QVERIFY(QDir(folder.path()).mkdir("pages-2.png"));
    // Page 2 cannot be written, so the run fails.
    const Run failed = tarvo({"--bom", list, "--sheet", folder.filePath("pages.png")});
    QCOMPARE(failed.exitCode, 2);
    QVERIFY2(failed.err.endsWith("„pages-2.png“ ist ein Ordner\n"), qPrintable(failed.err));
    QFile first(folder.filePath("pages-1.png"));
    QVERIFY(first.open(QIODevice::ReadOnly));
    // Page 1 still holds its old bytes, so no new page was put in place before all could be.
    QCOMPARE(first.readAll(), QByteArray("old page 1"));
    first.close();
    // Eight files are left: pages 1 and 3 to 9. Counting hidden files too shows that no temporary
    // picture was left behind.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 8);

    QVERIFY(QDir(folder.path()).rmdir("pages-2.png"));
    const Run done = tarvo({"--bom", list, "--sheet", folder.filePath("pages.png")});
    QCOMPARE(done.exitCode, 0);
    const QStringList pages = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    // Fewer than nine files, so old pages beyond the new sheet's end are gone.
    QVERIFY2(pages.size() >= 2 && pages.size() < 9, qPrintable(pages.join(' ')));
    for (const QString& page : pages)
        QCOMPARE(QImage(folder.filePath(page)).size(), QSize(1240, 1754));
}

void TestBomCommand::aSheetIsNeverWrittenThroughALink_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::newRow("pdf") << "pdf";
    QTest::newRow("svg") << "svg";
    QTest::newRow("png") << "png";
}

// In a shared folder another user's link named like the sheet points at the user's own file; a
// pipe stands for any file that is no regular file (a device).
void TestBomCommand::aSheetIsNeverWrittenThroughALink()
{
    QFETCH(QString, suffix);
    // A folder of its own, so the final count sees only the files made here.
    QTemporaryDir shared;
    QVERIFY(shared.isValid());
    const QString list = written("linked.csv", kitList(3));
    QFile victim(shared.filePath("bashrc"));
    QVERIFY(victim.open(QIODevice::WriteOnly));
    victim.write("export PATH\n");
    victim.close();
    const QString sheet = shared.filePath("sortierblatt." + suffix);
    // QFile::link makes a symbolic link at the sheet's name pointing at the other file.
    QVERIFY(QFile::link(victim.fileName(), sheet));

    Run result = tarvo({"--bom", list, "--sheet", sheet});
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.err, "tarvo-quarnel: Das Sortierblatt lässt sich nicht schreiben: „sortierblatt." +
                             suffix.toUtf8() +
                             "“ ist ein Verweis auf eine andere Datei; er wird nicht überschrieben\n");
    // The link is still a link and its target keeps its bytes, so nothing was written through it
    // or put in its place.
    QVERIFY(QFileInfo(sheet).isSymLink());
    QVERIFY(victim.open(QIODevice::ReadOnly));
    QCOMPARE(victim.readAll(), QByteArray("export PATH\n"));

    const QString pipe = shared.filePath("pipe." + suffix);
    // mode 0600 makes a named pipe readable and writable only by its owner.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    result = tarvo({"--bom", list, "--sheet", pipe});
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.endsWith("„pipe." + suffix.toUtf8() + "“ ist keine gewöhnliche Datei\n"),
             qPrintable(result.err));
    struct stat status {};
    // lstat looks at the entry itself and not at anything it points to; it must still be a pipe,
    // not a regular file.
    QCOMPARE(::lstat(QFile::encodeName(pipe).constData(), &status), 0);
    QVERIFY(S_ISFIFO(status.st_mode));
    // Three entries remain: the file, the link and the pipe, with no leftover temporary file.
    QCOMPARE(
        QDir(shared.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size(), 3);
}

// Its colours, series and the values after it stay on the sheet; the references are shortened.
void TestBomCommand::aValueWithAThousandPartsKeepsItsRow()
{
    // "R1-R1000" is a range and counts as 1000 references under one value. R1001 is a second value
    // following it.
    const QString list = written("thousand.csv", "Reference,Value\n\"R1-R1000\",1k\nR1001,2k2\n");
    QVERIFY(!list.isEmpty());
    const QString pdf = dir_.filePath("thousand.pdf");
    QCOMPARE(tarvo({"--bom", list, "--sheet", pdf}).exitCode, 0);
    const QString content = pdfText(pdf);
    QVERIFY(!content.isEmpty());
    // Sixty references are listed, and the remaining 1000 − 60 = 940 are counted. The second value
    // still fits on the single page.
    for (const char* shown : {"1000 Stück: R1, R2", "R60 … und 940 weitere", "braun schwarz rot", "Normwert in E6",
                              "1 Stück: R1001", "Seite 1 von 1"})
        QVERIFY2(content.contains(QString::fromUtf8(shown)), shown);
}

// A wire bridge carries one black band, and the sheet draws and names it so.
void TestBomCommand::aWireBridgeHasOneBlackBand()
{
    const QString list = written("bridge.csv", "Reference,Value\nR1,0R\nR2,10k\n");
    QVERIFY(!list.isEmpty());
    const Run table = tarvo({"--bom", list});
    // The table names the single black band of the wire bridge in words.
    QVERIFY2(table.out.contains("1  schwarz (ein Ring)   "), table.out.constData());
    const QString pdf = dir_.filePath("bridge.pdf");
    QCOMPARE(tarvo({"--bom", list, "--sheet", pdf}).exitCode, 0);
    const QString content = pdfText(pdf);
    QVERIFY2(content.contains("Ein Ring: schwarz") && content.contains("schwarz: 0 Ω"), qPrintable(content));
    // In the key, black means 0 Ω for this part, not the ×1 multiplier.
    QVERIFY(!content.contains("schwarz ×1"));
}

// A reference cell with an escape sequence or a mark that turns text round, in the table, the CSV
// and the messages: shown as codes.
void TestBomCommand::cellsCannotChangeTheTerminal()
{
    // Among a kit's rows, as a file with a few such characters is still text.
    const QString list =
        written("hostile.csv", "Reference,Value,Qty\nR97\x1b[2J\xe2\x80\xae,2k2,1\nR98\xe2\x81\xa6,x\x1b]0;y\x07,1\n" +
                                   kitList(30).mid(20));
    QVERIFY(!list.isEmpty());
    // Checked in both the table and the CSV, each of which must show the odd characters as U+
    // codes.
    for (const QStringList& extra : {QStringList{}, QStringList{"--csv"}}) {
        const Run result = tarvo(QStringList{"--bom", list} + extra);
        // R98's value cannot be read, which makes the exit code 1 and puts its cell into a message
        // on standard error.
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.out.contains("R97U+001B[2JU+202E"), result.out.constData());
        QVERIFY2(result.err.contains("(R98U+2066), Spalte 2 „Value“: „xU+001B]0;yU+0007“"), qPrintable(result.err));
        for (const QByteArray& raw :
             {QByteArray("\x1b"), QByteArray("\x07"), QByteArray("\xe2\x80\xae"), QByteArray("\xe2\x81\xa6")})
            QVERIFY(!result.out.contains(raw) && !result.err.contains(raw));
    }
}

void TestBomCommand::refusesWhatCannotBeUsed_data()
{
    QTest::addColumn<QStringList>("args");
    // Every row must exit with 2, print nothing on standard output and print one line on standard
    // error. Rows whose expected text has no newline compare only the start of that line.
    QTest::addColumn<QString>("err");
    QTest::newRow("missing-file")
        << QStringList{"--bom", "/nonexistent/list.csv"}
        << "tarvo-quarnel: „list.csv“: Die Datei lässt sich nicht lesen: ihren Ordner gibt es nicht\n";
    QTest::newRow("binary") << QStringList{"--bom", dir_.filePath("binary.png")}
                            << "tarvo-quarnel: „binary.png“: Die Datei ist keine Textdatei";
    QTest::newRow("no-parts-list") << QStringList{"--bom", fixture("kit.tsv.license")}
                                   << "tarvo-quarnel: „kit.tsv.license“: Die Datei ist keine Stückliste";
    QTest::newRow("sheet-type") << QStringList{"--bom", fixture("eagle.csv"), "--sheet", "blatt.doc"}
                                << "tarvo-quarnel: --sheet schreibt .pdf, .svg oder .png, nicht „blatt.doc“";
    QTest::newRow("sheet-folder-missing")
        << QStringList{"--bom", fixture("eagle.csv"), "--sheet", "/nonexistent/a.pdf"}
        << "tarvo-quarnel: Das Sortierblatt lässt sich nicht schreiben: den Ordner „/nonexistent“ gibt es nicht\n";
    QTest::newRow("sheet-is-a-folder")
        << QStringList{"--bom", fixture("eagle.csv"), "--sheet", dir_.filePath("folder.svg")}
        << "tarvo-quarnel: Das Sortierblatt lässt sich nicht schreiben: „folder.svg“ ist "
           "ein Ordner\n";
    QTest::newRow("csv-without-bom") << QStringList{"--csv"} << "tarvo-quarnel: --csv gilt nur mit --bom";
    QTest::newRow("bom-empty-name") << QStringList{"--bom", ""}
                                    << "tarvo-quarnel: --bom braucht eine Datei (oder - für die Eingabe)\n";
    QTest::newRow("sheet-empty-name") << QStringList{"--bom", fixture("eagle.csv"), "--sheet", ""}
                                      << "tarvo-quarnel: --sheet braucht eine Datei (.pdf, .svg oder .png)\n";
    QTest::newRow("bands-six-with-bom") << QStringList{"--bom", fixture("eagle.csv"), "--bands", "6"}
                                        << "tarvo-quarnel: --bands nimmt mit --bom 4 oder 5, nicht „6“\n";
    QTest::newRow("tk-with-bom") << QStringList{"--bom", fixture("eagle.csv"), "--tk", "50"}
                                 << "tarvo-quarnel: --tk gilt nicht mit --bom";
    // x.csv does not exist, yet the conflict between the options is what is reported.
    QTest::newRow("bom-and-decode") << QStringList{"--bom", "x.csv", "--decode", "rot"}
                                    << "tarvo-quarnel: --decode, --encode, --bom und --combine gehen nicht zusammen";
}

void TestBomCommand::refusesWhatCannotBeUsed()
{
    QFETCH(QStringList, args);
    QFETCH(QString, err);
    const Run result = tarvo(args);
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, QByteArray());
    QVERIFY2(result.err.startsWith(err), qPrintable(result.err));
    // Exactly one newline: one message line and nothing after it.
    QCOMPARE(result.err.count('\n'), 1);
}

// The test binary itself needs no display.
QTEST_GUILESS_MAIN(TestBomCommand)
#include "tst_bom_command.moc"
