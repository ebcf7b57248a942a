// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// The stock on the command line: --combine, --bom with --stock, the shopping list, and every
// stock or option that cannot be used refused in one line.
#include "cli/command_line.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Prepends the program name as the first argument, because runCommandLine takes the whole argument
// list. Refusal messages begin with this name.
tq::cli::CommandResult tarvo(const QStringList& args)
{
    return tq::cli::runCommandLine(QStringList{QStringLiteral("tarvo-quarnel")} + args);
}

// The command's output is converted from std::string as UTF-8, so characters such as Ω and ∥
// compare correctly.
QString out(const tq::cli::CommandResult& result) { return QString::fromStdString(result.out); }
QString err(const tq::cli::CommandResult& result) { return QString::fromStdString(result.err); }

// The table's lines with each run of blanks made one, so that a check does not depend on widths.
QStringList tableLines(const tq::cli::CommandResult& result)
{
    // The plain table uses "\n" line ends. The CSV checks split on "\r\n" themselves instead of
    // using this helper.
    QStringList lines = out(result).split('\n');
    for (QString& line : lines)
        line = line.replace(QRegularExpression(QStringLiteral(" {2,}")), QStringLiteral(" "));
    return lines;
}

}  // namespace

// Drives the whole command line in-process, checking stdout, stderr and exit codes for the stock
// features.
class TestStockCommand : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void combinesAValueFromASeriesOrAStock_data();
    void combinesAValueFromASeriesOrAStock();
    void combineCsvHasExactValuesAndCircuits();
    void aListAgainstTheStock();
    void theShoppingListHoldsWhatTheStockLacks();
    void anyListCanBeAStock();
    void refusesWhatCannotBeUsed_data();
    void refusesWhatCannotBeUsed();

private:
    // Writes content to a file of the given name in dir_ and returns its path, or an empty string
    // if opening or writing the full content fails. The check that uses the path then fails.
    QString written(const char* name, const QByteArray& content);
    // One temporary folder serves the whole run. Files written with the same name, such as each
    // refusal row's stock.csv, overwrite the previous content.
    QTemporaryDir dir_;
};

QString TestStockCommand::written(const char* name, const QByteArray& content)
{
    QFile file(dir_.filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return {};
    return file.fileName();
}

void TestStockCommand::initTestCase()
{
    // A failure in initTestCase stops every test, since all of them write into dir_.
    QVERIFY(dir_.isValid());
    // Nothing the user keeps may leak into what the command line prints.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir_.filePath("data")));
    // Both variables are set before any test function calls the command line.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.filePath("config")));
}

void TestStockCommand::combinesAValueFromASeriesOrAStock_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("firstLines");
    // 4.7 K + 270 Ω is exactly 4970 Ω, hence ±0 %. The ±5 % worst case and the gold bands show
    // that E24 parts are counted at 5 %.
    QTest::newRow("e24-two-parts") << QStringList{"--combine", "4k97"}
                                   << QStringList{"4.97 KΩ ±1 % aus E24 (1 Ω bis 10 MΩ), höchstens 3 Teile:",
                                                  "1. 4.7 KΩ + 270 Ω = 4.97 KΩ (±0 %; schlimmstenfalls −5 % bis +5 %)",
                                                  "   4.7 KΩ 5 %: gelb violett rot gold",
                                                  "   270 Ω 5 %: rot violett braun gold"};
    // One part first where one lies within the tolerance, though two come closer.
    QTest::newRow("fewest-parts-first") << QStringList{"--combine", "4k97", "--tolerance", "1%", "--stock", "e96"}
                                        << QStringList{"4.97 KΩ ±1 % aus dem Vorrat „e96“, höchstens 3 Teile:",
                                                       "1. 4.99 KΩ (+0.4 %; schlimmstenfalls −0.6 % bis +1.41 %)"};
    // 10 K ∥ 10 K = 10000·10000 / 20000 = 5000 Ω. The worst case again uses 5 %, the tolerance the
    // kit-30 parts are counted at.
    QTest::newRow("a-pair-in-parallel") << QStringList{"--combine", "5k", "--stock", "kit-30", "--parts", "2"}
                                        << QStringList{
                                               "5 KΩ ±1 % aus dem Vorrat „kit-30“, höchstens 2 Teile:",
                                               "1. 10 KΩ ∥ 10 KΩ = 5 KΩ (±0 %; schlimmstenfalls −5 % bis +5 %)"};
    // The tolerance written with the value holds where --tolerance is not given; as with --encode,
    // it may stand in a word of its own.
    QTest::newRow("tolerance-with-the-value")
        << QStringList{"--combine", "4k8", "--series", "E12", "5%", "--parts", "1"}
        << QStringList{"4.8 KΩ ±5 % aus E12 (1 Ω bis 10 MΩ), höchstens 1 Teil:",
                       "1. 4.7 KΩ (−2.08 %; schlimmstenfalls −11.88 % bis +7.71 %)"};
}

// Runs each row and compares its first lines. In the fewest-parts row, 4.99 K against 4.97 K is
// +0.40 %. With the 1 % tolerance of e96 parts, 4940.1 Ω gives −0.60 % and 5039.9 Ω gives +1.41 %.
void TestStockCommand::combinesAValueFromASeriesOrAStock()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, firstLines);
    const auto result = tarvo(args);
    // Stderr is checked first, so that a refusal shows its message instead of only a wrong exit
    // code.
    QCOMPARE(err(result), QString());
    QCOMPARE(result.exitCode, 0);
    // Only a prefix is compared, so later candidates do not matter. If there are too few lines,
    // mid returns a shorter list and the comparison fails. In the E12 row, 4.7 K against 4.8 K is
    // −2.08 %, and E12 parts at 10 % give 4230 Ω (−11.88 %) and 5170 Ω (+7.71 %).
    QCOMPARE(out(result).split('\n').mid(0, firstLines.size()), firstLines);
}

void TestStockCommand::combineCsvHasExactValuesAndCircuits()
{
    // The tolerance "0.2" has no percent sign and is still accepted.
    const auto result = tarvo({"--combine", "1k5", "--stock", "kit-30", "--parts", "3", "--tolerance", "0.2", "--csv"});
    QCOMPARE(result.exitCode, 0);
    // Each CSV row ends in "\r\n". SkipEmptyParts drops the empty piece after the last terminator.
    const QStringList lines = out(result).split("\r\n", Qt::SkipEmptyParts);
    // The deviation columns are percentages with up to four decimals. 1498.5507 Ω against 1500 Ω
    // is −0.0966 %. With parts at 5 %, 0.95 × 1498.55 = 1423.62 gives −5.0918 %, and 1.05 ×
    // 1498.55 gives +4.8986 %.
    QCOMPARE(lines.first(), QStringLiteral("\"Ohm\",\"Teile\",\"Schaltung\",\"Abweichung\",\"Schlimmstenfalls von\","
                                           "\"Schlimmstenfalls bis\",\"Farben\""));
    // 4.7 K ∥ 2.2 K is 1498.550724637681…: twelve significant digits.
    QVERIFY2(lines.contains(QStringLiteral("\"1498.55072464\",\"2\",\"4.7 KΩ ∥ 2.2 KΩ\",\"-0.0966\",\"-5.0918\","
                                           "\"4.8986\",\"4.7 KΩ: gelb violett rot + Toleranzring; 2.2 KΩ: rot rot "
                                           "rot + Toleranzring\"")),
             qPrintable(lines.join('\n')));
    // (1 K ∥ 1 K) + 1 K is 500 + 1000 = 1500 Ω exactly, with three parts. Each part gets its own
    // colour entry, even when the values repeat.
    QVERIFY(lines.contains(QStringLiteral(
        "\"1500\",\"3\",\"(1 KΩ ∥ 1 KΩ) + 1 KΩ\",\"0\",\"-5\",\"5\",\"1 KΩ: braun schwarz rot + Toleranzring; 1 KΩ: "
        "braun schwarz rot + Toleranzring; 1 KΩ: braun schwarz rot + Toleranzring\"")));
}

void TestStockCommand::aListAgainstTheStock()
{
    // 4.7 K from the drawer; 5 K made of two 10 K; 1.5 K: 2 from the drawer, 1 too few; 33 K 1 %
    // nowhere within 1 %: its drawer holds 5 % parts; 2.2 K 1 %: its drawer is empty.
    const QString list = written(
        "board.csv", "Reference,Value\nR1,4k7\nR2,5k 1%\nR3,1k5 1%\nR4,1k5 1%\nR5,1k5 1%\nR6,33k 1%\nR7,2k2 1%\n");
    // The stock uses semicolons, German headings and a tolerance column in percent. The 2k2 drawer
    // exists but holds no pieces.
    const QString stock =
        written("drawers.csv", "Wert;Anzahl;Toleranz\n4k7;20;1\n10k;4;1\n1k5;2;1\n33k;10;5\n2k2;0;1\n");
    const auto table = tarvo({"--bom", list, "--stock", stock});
    QCOMPARE(err(table), QString());
    QCOMPARE(table.exitCode, 0);
    const QStringList lines = tableLines(table);
    // Lines are matched by their start, so later columns, such as the remaining colour bands, are
    // not pinned down.
    const auto hasLine = [&lines](const char* start) {
        return std::any_of(lines.begin(), lines.end(),
                           [start](const QString& line) { return line.startsWith(QString::fromUtf8(start)); });
    };
    // R1 carries no tolerance, so its row goes straight from the value to the count of 1.
    QVERIFY2(hasLine("4.7 KΩ 1 im Vorrat: 20 Stück"), qPrintable(lines.join('\n')));
    // R2 needs 5 K 1 % and is built from two pieces of the 10 K 1 % drawer. The worst case is
    // therefore ±1 %, not the ±5 % of a series.
    QVERIFY(hasLine("5 KΩ 1 % 1 10 KΩ ∥ 10 KΩ = 5 KΩ (±0 %; schlimmstenfalls −1 % bis +1 %) grün"));
    // R3 to R5 share one value and are grouped into one line needing 3. The drawer covers 2, and 1
    // is to be bought.
    QVERIFY(hasLine("1.5 KΩ 1 % 3 reicht nicht: 2 von 3; 1 kaufen braun"));
    // The only 33 K drawer holds 5 % parts. They are not used for a 1 % need, so the part is
    // bought.
    QVERIFY(hasLine("33 KΩ 1 % 1 kaufen orange"));
    // A drawer with zero pieces is reported like a short drawer: 0 of 1.
    QVERIFY(hasLine("2.2 KΩ 1 % 1 reicht nicht: 0 von 1; kaufen rot"));
    // The detail line names each part of the substitute, with the five-band colours that 1 % parts
    // carry.
    QVERIFY(
        lines.contains(QStringLiteral(" 1 × 10 KΩ ∥ 10 KΩ = 5 KΩ (±0 %; schlimmstenfalls −1 % bis +1 %): 10 KΩ 1 % "
                                      "braun schwarz schwarz rot braun; 10 KΩ 1 % braun schwarz schwarz rot braun")));
    // 4.7 K comes from a drawer and 5 K is made from a substitute. The 1.5 K, 33 K and 2.2 K
    // values are bought at one piece each, which makes 3 values and 3 pieces.
    QVERIFY(out(table).endsWith(
        QStringLiteral("Vorrat „drawers.csv“: 1 Wert aus der Schublade, 1 mit Ersatz, 3 zu kaufen (3 Stück)\n")));

    const auto csv = tarvo({"--bom", list, "--stock", stock, "--csv"});
    QCOMPARE(csv.exitCode, 0);
    const QStringList rows = out(csv).split("\r\n", Qt::SkipEmptyParts);
    // CSV output with a stock gains four trailing columns after the usual ones.
    QVERIFY(
        rows.first().endsWith(QStringLiteral(",\"Vorrat\",\"Aus dem Vorrat\",\"Kaufen\",\"Teile aus dem Vorrat\"")));
    // value(0) gives an empty string when no row matches, so endsWith fails and prints that empty
    // row.
    const QString shortRow = rows.filter(QStringLiteral("\"R3,R4,R5\"")).value(0);
    QVERIFY2(shortRow.endsWith(QStringLiteral(",\"reicht nicht: 2 von 3; 1 kaufen\",\"2\",\"1\",\"2 × aus der "
                                              "Schublade: 1.5 KΩ 1 % braun grün schwarz braun braun; 1 × kaufen\"")),
             qPrintable(shortRow));
}

void TestStockCommand::theShoppingListHoldsWhatTheStockLacks()
{
    // The packages the list names go with each value: a chip size, a leaded body, "SMD" alone.
    const QString list = written("shop.csv",
                                 "Reference,Value,Footprint\nR1,4k7,0805\nR2,1k5,0805\nR3,1k5,0805\n"
                                 "R4,33k 1%,R_0603\nR5,33k 1%,R_0805\nR6,68k,DIN0207\nR7,22k,SMD\n");
    // This stock has no tolerance column. It holds enough 4k7 pieces and one of the two 1k5 pieces
    // needed.
    const auto shopping =
        tarvo({"--bom", list, "--stock", written("few.csv", "Wert,Anzahl\n4k7,5\n1k5,1\n"), "--shopping-list"});
    QCOMPARE(shopping.exitCode, 0);
    // Neither 4k7 nor 1k5 appears in the list. Rows are ordered by ohms, and the tolerance cell is
    // empty when the value has none. Footprints lose prefixes such as "R_" and "DIN", and those of
    // grouped references are merged into "0603, 0805". The pieces come to 1 + 2 + 1 = 4.
    QCOMPARE(out(shopping),
             QStringLiteral("\"Anzahl\",\"Ohm\",\"Toleranz\",\"Wert\",\"Farben\",\"Bauform\",\"Referenzen\"\r\n"
                            "\"1\",\"22000\",\"\",\"22 KΩ\",\"rot rot orange + Toleranzring\",\"SMD\",\"R7\"\r\n"
                            "\"2\",\"33000\",\"1\",\"33 KΩ 1 %\",\"orange orange schwarz rot braun\","
                            "\"0603, 0805\",\"R4,R5\"\r\n"
                            "\"1\",\"68000\",\"\",\"68 KΩ\",\"blau grau orange + Toleranzring\",\"0207\",\"R6\"\r\n"));
    // With --shopping-list the summary goes to stderr, so stdout holds only the CSV.
    QVERIFY2(err(shopping).contains(
                 QStringLiteral("Vorrat „few.csv“: 1 Wert aus der Schublade, 1 mit Ersatz, 3 zu kaufen (4 Stück)")),
             qPrintable(err(shopping)));
    // Without a stock, everything is bought.
    const auto everything = tarvo({"--bom", list, "--shopping-list"});
    // The five distinct values (4k7, 1k5, 33k 1 %, 68k and 22k) plus the header make six rows.
    QCOMPARE(out(everything).count("\r\n"), 6);
}

void TestStockCommand::anyListCanBeAStock()
{
    // What another board left over, as its parts list: 3 × 10 K, and 10 K in a second row.
    const QString leftOver = written("left-over.csv", "Reference,Value\nR1,10k\nR2,10k\nR3,10k\nR4,220\nR5,10K\n");
    const QString list = written("needs.csv", "Reference,Value\nR1,10k\nR2,10k\nR3,10k\nR4,10k\nR5,10k\nR6,10k\n");
    const auto result = tarvo({"--bom", list, "--stock", leftOver, "--csv"});
    QCOMPARE(result.exitCode, 0);
    // After the status, the columns give 4 pieces from the stock and 2 to buy.
    QVERIFY2(out(result).contains(QStringLiteral("\"reicht nicht: 4 von 6; 2 kaufen\",\"4\",\"2\"")),
             qPrintable(out(result)));
}

void TestStockCommand::refusesWhatCannotBeUsed_data()
{
    // An empty stockFile means the row adds no --stock file of its own.
    QTest::addColumn<QByteArray>("stockFile");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    const QByteArray none;
    // The message lists every built-in kit that --stock accepts.
    QTest::newRow("unknown-kit") << none << QStringList{"--combine", "1k", "--stock", "kit-31"}
                                 << "--stock: „kit-31“ ist weder eine Datei noch ein Bausatz (kit-30, e12, e24, e96)";
    // Counts must lie from 0 to 1000000 inclusive. The next two rows check one past the upper
    // bound and a count that is not a number.
    QTest::newRow("negative-count")
        << QByteArray("Wert,Anzahl\n10k,-3\n") << QStringList{"--combine", "1k"}
        << "--stock: „stock.csv“: Zeile 2: die Anzahl „-3“ ist keine Stückzahl von 0 bis 1000000";
    QTest::newRow("absurd-count")
        << QByteArray("Wert,Anzahl\n10k,1000001\n") << QStringList{"--combine", "1k"}
        << "--stock: „stock.csv“: Zeile 2: die Anzahl „1000001“ ist keine Stückzahl von 0 bis 1000000";
    QTest::newRow("unreadable-count")
        << QByteArray("Wert,Anzahl\n10k,viele\n") << QStringList{"--combine", "1k"}
        << "--stock: „stock.csv“: Zeile 2: die Anzahl „viele“ ist keine Stückzahl von 0 bis 1000000";
    QTest::newRow("duplicate-value")
        << QByteArray("Wert,Anzahl\n10k,3\n4k7,1\n10000,2\n") << QStringList{"--combine", "1k"}
        << "--stock: „stock.csv“: Zeile 4: der Wert „10000“ steht zweimal im Vorrat; jeder Wert hat eine Zeile";
    QTest::newRow("above-one-teraohm") << QByteArray("Wert,Anzahl\n1000G,3\n1001G,3\n")
                                       << QStringList{"--combine", "1k"}
                                       << "--stock: „stock.csv“: Zeile 3: der Wert „1001G“ liegt über 1 TΩ";
    QTest::newRow("value-not-read") << QByteArray("Wert,Anzahl\n10 Kilo,3\n") << QStringList{"--combine", "1k"}
                                    << "--stock: „stock.csv“: Zeile 2: der Wert „10 Kilo“ lässt sich nicht lesen";
    // The closest offer is 10 K, and (10000 − 4700) / 4700 = +112.77 %.
    QTest::newRow("unreachable-target") << QByteArray("Wert,Anzahl\n10k,1\n") << QStringList{"--combine", "4k7"}
                                        << "4.7 KΩ ±1 % lässt sich aus dem Vorrat „stock.csv“ mit höchstens 3 Teilen "
                                           "nicht bilden; am nächsten: 10 KΩ (+112.77 %)";
    QTest::newRow("zero-target") << none << QStringList{"--combine", "0"}
                                 << "0 Ω ist eine Drahtbrücke, keine Kombination";
    // The tolerance must be above 0 and at most 50 percent. The next row checks a negative value.
    QTest::newRow("bad-tolerance") << none << QStringList{"--combine", "1k", "--tolerance", "80"}
                                   << "--tolerance nimmt Prozent über 0 bis 50 (etwa 1 oder 0,5 %), nicht „80“";
    QTest::newRow("negative-tolerance") << none << QStringList{"--combine", "1k", "--tolerance", "-1"}
                                        << "--tolerance nimmt Prozent über 0 bis 50 (etwa 1 oder 0,5 %), nicht „-1“";
    QTest::newRow("stock-twice") << none << QStringList{"--combine", "1k", "--stock", "kit-30", "--stock", "e12"}
                                 << "--stock gilt nur einmal, nicht „kit-30 und e12“";
    QTest::newRow("bad-parts") << none << QStringList{"--combine", "1k", "--parts", "4"}
                               << "--parts nimmt 1, 2 oder 3, nicht „4“";
    QTest::newRow("bad-series") << none << QStringList{"--combine", "1k", "--series", "E7"}
                                << "--series nimmt E3, E6, E12, E24, E48, E96 oder E192, nicht „E7“";
    QTest::newRow("series-with-stock")
        << none << QStringList{"--combine", "1k", "--series", "E96", "--stock", "e96"}
        << "--series und --stock gehen nicht zusammen: die Teile kommen aus dem einen oder dem anderen";
    QTest::newRow("tolerance-alone") << none << QStringList{"--tolerance", "1"} << "--tolerance gilt nur mit --combine";
    QTest::newRow("shopping-list-alone") << none << QStringList{"--shopping-list"}
                                         << "--shopping-list gilt nur mit --bom";
    // The refusal concerns the combination of options.
    QTest::newRow("shopping-list-with-csv") << none << QStringList{"--bom", "list.csv", "--shopping-list", "--csv"}
                                            << "--shopping-list ist eine eigene Ausgabe, nicht mit --csv oder --sheet";
    // --stock as the last argument, with no value after it.
    QTest::newRow("stock-missing")
        << none << QStringList{"--combine", "1k", "--stock"}
        << "--stock braucht einen Vorrat: einen Bausatz (kit-30, e12, e24, e96) oder eine Datei";
}

void TestStockCommand::refusesWhatCannotBeUsed()
{
    QFETCH(QByteArray, stockFile);
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    // The file is appended after the row's own arguments. Every row writes to the same name,
    // stock.csv, which is what the messages quote.
    if (!stockFile.isEmpty())
        args << "--stock" << written("stock.csv", stockFile);
    const auto result = tarvo(args);
    // A refusal must exit with 2, print nothing on stdout, and write exactly one line to stderr,
    // starting with the program name.
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(out(result), QString());
    QVERIFY2(err(result).startsWith("tarvo-quarnel: " + message), qPrintable(err(result)));
    QCOMPARE(err(result).count('\n'), 1);
}

QTEST_GUILESS_MAIN(TestStockCommand)
#include "tst_stock_command.moc"
