// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// Serving a parts list from the drawers: the value itself, a neighbour, a combination or to buy,
// and never more pieces than a drawer holds.
#include "core/stock_plan.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>

namespace {

// What a supply comes to, in words, for readable failures: "3 aus 0; 1×1 [2]; 2 kaufen".
QString described(const tq::Supply& supply)
{
    QStringList parts;
    if (supply.fromDrawer > 0)
        parts << QStringLiteral("%1 aus %2").arg(supply.fromDrawer).arg(*supply.drawer);
    for (const tq::Substitute& substitute : supply.substitutes) {
        QStringList drawers;
        for (int p = 0; p < tq::partsOf(substitute.combination.circuit); ++p)
            drawers << QString::number(substitute.combination.parts[static_cast<std::size_t>(p)]);
        parts << QStringLiteral("%1×%2 [%3]")
                     .arg(substitute.units)
                     .arg(static_cast<int>(substitute.combination.circuit))
                     .arg(drawers.join(QLatin1Char(',')));
    }
    if (supply.toBuy > 0)
        parts << QStringLiteral("%1 kaufen").arg(supply.toBuy);
    return parts.join(QStringLiteral("; "));
}

}  // namespace

class TestStockPlan : public QObject {
    Q_OBJECT

private slots:
    void servesEachNeedTheBestWayThePiecesAllow_data();
    void servesEachNeedTheBestWayThePiecesAllow();
    void randomStocksNeverGiveMoreThanTheyHold();
    void aValueWithoutToleranceTakesItsSeriesTolerance_data();
    void aValueWithoutToleranceTakesItsSeriesTolerance();
};

void TestStockPlan::servesEachNeedTheBestWayThePiecesAllow_data()
{
    QTest::addColumn<std::vector<tq::Need>>("needs");
    QTest::addColumn<std::vector<tq::Drawer>>("stock");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("from-the-drawer") << std::vector<tq::Need>{{4700, 5, 0.05}}
                                     << std::vector<tq::Drawer>{{4700, 20, {}}} << QStringList{"5 aus 0"};
    // Three pieces of the value, the rest from its neighbour; the neighbour runs out, so one is bought.
    QTest::newRow("short-drawer-then-neighbour-then-buy")
        << std::vector<tq::Need>{{4700, 6, 0.05}} << std::vector<tq::Drawer>{{4700, 3, {}}, {4750, 2, {}}}
        << QStringList{"3 aus 0; 2×0 [1]; 1 kaufen"};
    // 10 K ∥ 10 K is 5 K exactly; no neighbour lies within 1 %.
    QTest::newRow("combination-within-tolerance")
        << std::vector<tq::Need>{{5000, 2, 0.01}} << std::vector<tq::Drawer>{{4700, 10, {}}, {10000, 4, {}}}
        << QStringList{"2×2 [1,1]"};
    // The combination's pieces run out after one; the second part is bought.
    QTest::newRow("combination-until-the-pieces-end")
        << std::vector<tq::Need>{{5000, 2, 0.01}} << std::vector<tq::Drawer>{{10000, 3, {}}}
        << QStringList{"1×2 [0,0]; 1 kaufen"};
    QTest::newRow("nothing-within-tolerance")
        << std::vector<tq::Need>{{4700, 2, 0.01}} << std::vector<tq::Drawer>{{4990, 10, {}}} << QStringList{"2 kaufen"};
    // A drawer of 5 % parts serves no 1 % value, not even its own.
    QTest::newRow("drawer-too-coarse") << std::vector<tq::Need>{{4700, 1, 0.01}}
                                       << std::vector<tq::Drawer>{{4700, 10, 0.05}} << QStringList{"1 kaufen"};
    // The value's own drawer goes to the value, though a list earlier wants it as a neighbour.
    QTest::newRow("own-value-before-neighbours")
        << std::vector<tq::Need>{{4750, 1, 0.05}, {4700, 1, 0.05}} << std::vector<tq::Drawer>{{4700, 1, {}}}
        << QStringList{"1 kaufen", "1 aus 0"};
    // 1 K can be made only from 1.01 K; 1.03 K, closest to 1.01 K, also from 1.07 K: the one way
    // is kept for 1 K.
    QTest::newRow("one-way-served-first")
        << std::vector<tq::Need>{{1030, 1, 0.05}, {1000, 1, 0.02}}
        << std::vector<tq::Drawer>{{1010, 1, {}}, {1070, 1, {}}} << QStringList{"1×0 [1]", "1×0 [0]"};
    // Two needs of the same value's drawer: the tighter tolerance is served first.
    QTest::newRow("tighter-tolerance-first-at-a-drawer")
        << std::vector<tq::Need>{{1000, 2, 0.05}, {1000, 2, 0.01}}
        << std::vector<tq::Drawer>{{1000, 2, {}}, {1020, 5, {}}} << QStringList{"2×0 [1]", "2 aus 0"};
}

void TestStockPlan::servesEachNeedTheBestWayThePiecesAllow()
{
    QFETCH(std::vector<tq::Need>, needs);
    QFETCH(std::vector<tq::Drawer>, stock);
    QFETCH(QStringList, expected);
    QStringList seen;
    for (const tq::Supply& supply : tq::planSupply(needs, stock))
        seen << described(supply);
    QCOMPARE(seen, expected);
}

void TestStockPlan::randomStocksNeverGiveMoreThanTheyHold()
{
    QRandomGenerator random(29);
    const double values[] = {10, 22, 47, 100, 150, 220, 330, 470, 680, 1000, 1500, 2200, 3300, 4700, 6800, 10000};
    for (int round = 0; round < 200; ++round) {
        std::vector<tq::Drawer> stock;
        for (double value : values) {
            if (random.bounded(2))
                stock.push_back(
                    {value, random.bounded(4), random.bounded(3) == 0 ? std::optional(0.05) : std::nullopt});
        }
        std::vector<tq::Need> needs;
        for (int n = random.bounded(1, 6); n > 0; --n)
            needs.push_back({values[random.bounded(16)] * (1 + random.bounded(-30, 30) / 1000.0), random.bounded(1, 6),
                             random.bounded(2) ? 0.01 : 0.05});
        const auto supplies = tq::planSupply(needs, stock);
        QCOMPARE(supplies.size(), needs.size());
        std::vector<int> used(stock.size());
        for (std::size_t n = 0; n < needs.size(); ++n) {
            const tq::Supply& supply = supplies[n];
            int served = supply.fromDrawer + supply.toBuy;
            if (supply.fromDrawer > 0)
                used[*supply.drawer] += supply.fromDrawer;
            for (const tq::Substitute& substitute : supply.substitutes) {
                served += substitute.units;
                QVERIFY2(std::abs(substitute.combination.deviation) <= needs[n].tolerance,
                         qPrintable(described(supply)));
                for (int p = 0; p < tq::partsOf(substitute.combination.circuit); ++p) {
                    const std::size_t d = substitute.combination.parts[static_cast<std::size_t>(p)];
                    used[d] += substitute.units;
                    QVERIFY(!stock[d].tolerance || *stock[d].tolerance <= needs[n].tolerance);
                }
            }
            QCOMPARE(served, needs[n].count);
        }
        for (std::size_t d = 0; d < stock.size(); ++d)
            QVERIFY2(used[d] <= stock[d].pieces, qPrintable(QStringLiteral("round %1, drawer %2").arg(round).arg(d)));
    }
}

void TestStockPlan::aValueWithoutToleranceTakesItsSeriesTolerance_data()
{
    QTest::addColumn<qint64>("mantissa");
    QTest::addColumn<int>("exponent");
    QTest::addColumn<double>("tolerance");
    QTest::newRow("e6-4k7") << qint64(47) << 2 << 0.05;
    QTest::newRow("e24-5k1") << qint64(51) << 2 << 0.05;
    QTest::newRow("e96-4k75") << qint64(475) << 1 << 0.01;
    QTest::newRow("e192-4k81") << qint64(481) << 1 << 0.005;
    QTest::newRow("no-series-4k8") << qint64(48) << 2 << 0.05;
}

void TestStockPlan::aValueWithoutToleranceTakesItsSeriesTolerance()
{
    QFETCH(qint64, mantissa);
    QFETCH(int, exponent);
    QFETCH(double, tolerance);
    QCOMPARE(tq::impliedTolerance(tq::Decimal::of(mantissa, exponent)), tolerance);
}

QTEST_APPLESS_MAIN(TestStockPlan)
#include "tst_stock_plan.moc"
