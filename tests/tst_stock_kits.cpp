// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// The kits a stock starts from: their values, pieces and tolerances.
#include "core/stock_kits.h"

#include <QTest>

namespace {

// Collects each drawer's ohms as text in the kit's own order, so a comparison checks both the
// values and their order; whole ohms print without a unit, for example "1000000" for one megohm.
QStringList values(const std::vector<tq::StockDrawer>& drawers)
{
    QStringList texts;
    for (const tq::StockDrawer& drawer : drawers)
        texts << QString::fromStdString(drawer.ohms.toString());
    return texts;
}

}  // namespace

class TestStockKits : public QObject {
    Q_OBJECT

private slots:
    void theCommonAssortment();
    void wholeSeriesFromTenOhmsToOneMegohm_data();
    void wholeSeriesFromTenOhmsToOneMegohm();
    void anUnknownNameIsNoKit();
};

void TestStockKits::theCommonAssortment()
{
    // "kit-30" holds the thirty common values listed below, from 10 Ω to 1 MΩ, each in a drawer of
    // 20 pieces.
    const auto kit = tq::builtInKit("kit-30");
    QVERIFY(kit);
    QCOMPARE(values(*kit), (QStringList{"10",     "22",     "47",     "100",    "150",    "200",    "220",   "270",
                                        "330",    "470",    "510",    "680",    "1000",   "2000",   "2200",  "3300",
                                        "4700",   "5100",   "6800",   "10000",  "20000",  "47000",  "51000", "68000",
                                        "100000", "220000", "300000", "470000", "680000", "1000000"}));
    for (const tq::StockDrawer& drawer : *kit) {
        QCOMPARE(drawer.pieces, 20);
        // The common kit gives no tolerance, so each drawer's optional tolerance stays empty.
        QVERIFY(!drawer.tolerancePercent);
    }
}

void TestStockKits::wholeSeriesFromTenOhmsToOneMegohm_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("drawers");
    QTest::addColumn<QString>("tolerance");
    QTest::addColumn<QString>("second");  // the value after 10 Ω
    // Five decades lie between 10 Ω and 1 MΩ, and the range includes 1 MΩ itself: 12 × 5 + 1 = 61
    // for e12, 24 × 5 + 1 = 121 for e24 and 96 × 5 + 1 = 481 for e96.
    QTest::newRow("e12") << "e12" << 61 << "5"
                         << "12";
    QTest::newRow("e24") << "e24" << 121 << "5"
                         << "11";
    QTest::newRow("e96") << "e96" << 481 << "1"
                         << "10.2";
}

void TestStockKits::wholeSeriesFromTenOhmsToOneMegohm()
{
    QFETCH(QString, name);
    QFETCH(int, drawers);
    QFETCH(QString, tolerance);
    QFETCH(QString, second);
    const auto kit = tq::builtInKit(name.toStdString());
    QVERIFY(kit);
    QStringList all = values(*kit);
    QCOMPARE(all.size(), drawers);
    QCOMPARE(all.first(), "10");
    QCOMPARE(all.at(1), second);
    QCOMPARE(all.last(), "1000000");
    // removeDuplicates returns how many entries it dropped, so 0 means no value appears twice.
    QCOMPARE(all.removeDuplicates(), 0);
    for (const tq::StockDrawer& drawer : *kit) {
        QCOMPARE(drawer.pieces, 10);
        // The tolerance is dereferenced, so every series drawer must carry one: 5 % for e12 and
        // e24, and 1 % for e96.
        QCOMPARE(QString::fromStdString(drawer.tolerancePercent->toString()), tolerance);
    }
}

void TestStockKits::anUnknownNameIsNoKit()
{
    QVERIFY(!tq::builtInKit("kit-31"));
    // Names match exactly: "E24" is no kit, although "e24" is.
    QVERIFY(!tq::builtInKit("E24"));
    // Exactly four names are offered, and each of them must resolve to a kit.
    QCOMPARE(tq::builtInKitNames().size(), std::size_t(4));
    for (std::string_view name : tq::builtInKitNames())
        QVERIFY(tq::builtInKit(name));
}

QTEST_APPLESS_MAIN(TestStockKits)
#include "tst_stock_kits.moc"
