// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// The stock as a file: what a person writes read exactly, written back the same, any parts list
// taken as a stock, and the stock kept in the data folder neither lost nor silently changed.
#include "stock/stock_csv.h"
#include "stock/stock_source.h"
#include "stock/stock_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// "4700×20 (5 %)" per drawer, for readable comparisons.
QStringList described(const std::vector<tq::StockDrawer>& drawers)
{
    // Formats each drawer as ohms×pieces, with " (t %)" added only when the drawer carries a
    // tolerance.
    QStringList texts;
    for (const tq::StockDrawer& drawer : drawers)
        texts << QStringLiteral("%1×%2%3")
                     .arg(QString::fromStdString(drawer.ohms.toString()))
                     .arg(drawer.pieces)
                     .arg(drawer.tolerancePercent ? QStringLiteral(" (%1 %)").arg(
                                                        QString::fromStdString(drawer.tolerancePercent->toString()))
                                                  : QString());
    return texts;
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    // "(missing)" makes a file that cannot be read compare unequal to any expected content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // Succeeds only if the file opens and every byte is written.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

}  // namespace

// Checks stock CSV reading and writing, loading a stock from a kit, a stock file or a parts list,
// and the stored stock file.
class TestStockFile : public QObject {
    Q_OBJECT

private slots:
    void readsWhatAPersonWrites_data();
    void readsWhatAPersonWrites();
    void writesWhatItReadsBack();
    void takesAKitAStockFileOrAnyList();
    void keepsTheStockInTheDataFolder();
    void aDamagedStockIsReportedThenMovedAside();
    void aStockThatCannotBeReadStaysAsItIs();
};

void TestStockFile::readsWhatAPersonWrites_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("drawers");
    // Drawers come back sorted by ohms, whatever order the rows are in. An empty tolerance cell
    // gives no tolerance, and "0R47" reads as 0.47.
    QTest::newRow("comma-sorted") << QByteArray("Wert,Anzahl,Toleranz\n4k7,20,5\n100,3,\n0R47,1,1 %\n")
                                  << QStringList{"0.47×1 (1 %)", "100×3", "4700×20 (5 %)"};
    // The row ";;" is skipped. A byte-order mark, semicolons, CRLF, decimal commas, "kΩ" and "±1%"
    // are all accepted. A count of 0 is a valid drawer.
    QTest::newRow("semicolon-spreadsheet")
        << QByteArray("\xEF\xBB\xBFWert;Anzahl;Toleranz\r\n4,7 kΩ;20;±1%\r\n;;\r\n1M;0;0,5\r\n")
        << QStringList{"4700×20 (1 %)", "1000000×0 (0.5 %)"};
    // The headings are matched without regard to case or order, with tab as separator.
    QTest::newRow("columns-in-any-order") << QByteArray("anzahl\twert\n7\t2k2\n") << QStringList{"2200×7"};
    QTest::newRow("tolerance-with-the-value") << QByteArray("Wert,Anzahl\n10k 1%,4\n") << QStringList{"10000×4 (1 %)"};
    // Both ends of the accepted range, 0 Ω and 1 TΩ, are read.
    QTest::newRow("zero-ohm-and-one-teraohm")
        << QByteArray("Wert,Anzahl\n0,5\n1000G,1\n") << QStringList{"0×5", "1000000000000×1"};
}

void TestStockFile::readsWhatAPersonWrites()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, drawers);
    // Each text must first be recognised as a stock CSV before it is read.
    QVERIFY(tq::stock::looksLikeStockCsv(text));
    const auto read = tq::stock::readStockCsv(text);
    // The error text is used only when reading failed.
    QVERIFY2(read, read ? "" : read.error.c_str());
    QCOMPARE(described(*read.value), drawers);
}

void TestStockFile::writesWhatItReadsBack()
{
    const auto kit = tq::builtInKit("e96");
    QVERIFY(kit);
    const QByteArray text = tq::stock::stockCsv(*kit);
    // Written stock always has the Toleranz column, commas, CRLF and decimal points. The e96 kit
    // holds 10 pieces of each value at 1 %.
    QVERIFY(text.startsWith("Wert,Anzahl,Toleranz\r\n10,10,1\r\n10.2,10,1\r\n"));
    const auto back = tq::stock::readStockCsv(text);
    QVERIFY(back);
    // Reading the written text back must give the same drawers as the kit.
    QCOMPARE(described(*back.value), described(*kit));
}

void TestStockFile::takesAKitAStockFileOrAnyList()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A kit name is accepted where a path is expected.
    const auto kit = tq::stock::loadStock(QStringLiteral("kit-30"));
    QVERIFY(kit);
    QCOMPARE(kit.value->drawers.size(), std::size_t(30));

    // A parts list: its quantities per value, a value with two tolerances one drawer with the
    // wider, and a row that cannot be read said.
    const QString list = dir.filePath("left-over.csv");
    QVERIFY(writeFile(list, "Reference,Value\nR1,10k 1%\nR2,10k 5%\nR3,10k 1%\nR4,220\nR5,22o\n"));
    const auto fromList = tq::stock::loadStock(list);
    QVERIFY2(fromList, fromList ? "" : fromList.error.c_str());
    // The three 10k rows make one drawer of 3 pieces at the wider 5 %. The drawers are sorted,
    // with 220 Ω first.
    QCOMPARE(described(fromList.value->drawers), (QStringList{"220×1", "10000×3 (5 %)"}));
    QCOMPARE(fromList.value->notes.size(), std::size_t(1));
    // The unreadable "22o" row is kept as a note and does not fail the load.
    QVERIFY(QString::fromStdString(fromList.value->notes.front()).endsWith(QStringLiteral("– nicht im Vorrat")));

    const QString none = dir.filePath("capacitors.csv");
    QVERIFY(writeFile(none, "Reference,Value\nC1,100n\n"));
    const auto noResistor = tq::stock::loadStock(none);
    QVERIFY(!noResistor);
    // The error names only the file's name, not its folder.
    QCOMPARE(QString::fromStdString(noResistor.error), QStringLiteral("„capacitors.csv“: keine Widerstände gefunden"));
}

void TestStockFile::keepsTheStockInTheDataFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Neither the file nor its "tq" subfolder exists yet. Reading then gives no drawers and no
    // problem.
    tq::stock::StockStore store(dir.filePath("tq/vorrat.csv"));
    QCOMPARE(store.read().drawers.size(), std::size_t(0));
    QCOMPARE(store.read().problem, std::string());
    QVERIFY(store.save(*tq::builtInKit("kit-30")));
    // A second program takes pieces in between: a change works on the file as it is now.
    tq::stock::StockStore other(store.file());
    // The kit-30 kit holds 20 of each value. Since store's change reads the file as the other
    // program left it, the first drawer ends at 20 − 3 = 17. If it read a stale copy, it would be
    // 20.
    QVERIFY(other.change([](std::vector<tq::StockDrawer>& drawers) { drawers.front().pieces -= 3; }));
    QVERIFY(store.change([](std::vector<tq::StockDrawer>& drawers) { drawers.back().pieces -= 1; }));
    const auto read = store.read();
    QCOMPARE(read.problem, std::string());
    QCOMPARE(described(read.drawers).front(), QStringLiteral("10×17"));
    QCOMPARE(described(read.drawers).back(), QStringLiteral("1000000×19"));
    // No lock file may remain after the changes.
    QVERIFY(!QFile::exists(store.file() + ".lock"));

    // A stock larger than the store reads back is refused, not written to be called damaged.
    std::vector<tq::StockDrawer> huge;
    // 400000 drawers exceed the 4 MB that the store reads back, so saving is refused.
    for (int ohms = 1; ohms <= 400000; ++ohms)
        huge.push_back({tq::Decimal::of(ohms), 10, std::nullopt});
    // A snapshot taken before the refused save proves the file was left as it was.
    const QByteArray before = [&store] {
        QFile file(store.file());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const auto refused = store.save(huge);
    QVERIFY(!refused);
    QVERIFY2(QString::fromStdString(refused.error).contains(QStringLiteral("größer als 4 MB")), refused.error.c_str());
    QFile file(store.file());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

void TestStockFile::aDamagedStockIsReportedThenMovedAside()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath("vorrat.csv");
    const QByteArray damaged("Wert,Anzahl\n4k7,-1\n");
    QVERIFY(writeFile(file, damaged));
    tq::stock::StockStore store(file);
    const auto read = store.read();
    // A damaged file yields no drawers and a problem text, with nothing thrown.
    QVERIFY(read.drawers.empty());
    QCOMPARE(QString::fromStdString(read.problem),
             QStringLiteral("Der Vorrat „vorrat.csv“ ist beschädigt (Zeile 2: die Anzahl „-1“ ist keine Stückzahl von "
                            "0 bis 1000000); er bleibt, bis der Vorrat geändert wird, und wird dann beiseitegelegt"));
    // Reading changed nothing.
    QCOMPARE(contentOf(file), damaged);
    // Saving replaces the damaged file and moves its old bytes to a single "vorrat.csv.damaged-*"
    // copy.
    QVERIFY(store.save({{tq::Decimal::of(1000), 5, std::nullopt}}));
    // A drawer without a tolerance is written with an empty last cell.
    QCOMPARE(contentOf(file), QByteArray("Wert,Anzahl,Toleranz\r\n1000,5,\r\n"));
    const QStringList aside = QDir(dir.path()).entryList({"vorrat.csv.damaged-*"});
    QCOMPARE(aside.size(), 1);
    QCOMPARE(contentOf(dir.filePath(aside.front())), damaged);
}

void TestStockFile::aStockThatCannotBeReadStaysAsItIs()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString elsewhere = dir.filePath("elsewhere.csv");
    QVERIFY(writeFile(elsewhere, "Wert,Anzahl\n4k7,3\n"));
    const QString file = dir.filePath("vorrat.csv");
    // A symbolic link stands where the stock file should be.
    QVERIFY(QFile::link(elsewhere, file));
    tq::stock::StockStore store(file);
    // A store whose file is a link reports a problem on reading.
    QVERIFY(!store.read().problem.empty());
    // Saving is refused, the link stays a link, and its target keeps its content.
    const auto saved = store.save({});
    QVERIFY(!saved);
    QVERIFY(QFileInfo(file).isSymLink());
    QCOMPARE(contentOf(elsewhere), QByteArray("Wert,Anzahl\n4k7,3\n"));
}

QTEST_GUILESS_MAIN(TestStockFile)
#include "tst_stock_file.moc"
