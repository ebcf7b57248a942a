// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// The search for up to three stocked parts that make a value: for every circuit it finds what an
// independent brute force over every allowed choice of parts finds, on random stocks with random
// piece counts and on a whole E-series; and the best way is the fewest parts within tolerance.
#include "core/combinations.h"

#include <QTest>

#include <cmath>
#include <map>
#include <random>

using tq::Circuit;
using tq::Combination;
using tq::StockedValue;

namespace {

constexpr Circuit kCircuits[] = {Circuit::Single,          Circuit::Series2,   Circuit::Parallel2,
                                 Circuit::Series3,         Circuit::Parallel3, Circuit::SeriesInParallel,
                                 Circuit::ParallelInSeries};

// Every choice of parts the pieces allow, every circuit: the smallest |deviation| per circuit.
std::map<Circuit, double> bruteForce(const std::vector<StockedValue>& stock, double target)
{
    std::map<Circuit, double> best;
    const std::size_t n = stock.size();
    const auto allowed = [&stock](std::vector<std::size_t> parts) {
        for (std::size_t p : parts) {
            if (std::count(parts.begin(), parts.end(), p) > stock[p].pieces)
                return false;
        }
        return true;
    };
    const auto keep = [&best, target](Circuit circuit, double ohms) {
        const double deviation = std::abs(ohms - target) / target;
        if (!best.count(circuit) || deviation < best[circuit])
            best[circuit] = deviation;
    };
    for (std::size_t a = 0; a < n; ++a) {
        if (!allowed({a}))
            continue;
        keep(Circuit::Single, stock[a].ohms);
        for (std::size_t b = 0; b < n; ++b) {
            if (!allowed({a, b}))
                continue;
            for (Circuit circuit : {Circuit::Series2, Circuit::Parallel2})
                keep(circuit, tq::combinedOhms(circuit, stock[a].ohms, stock[b].ohms, 0));
            for (std::size_t c = 0; c < n; ++c) {
                if (!allowed({a, b, c}))
                    continue;
                for (Circuit circuit :
                     {Circuit::Series3, Circuit::Parallel3, Circuit::SeriesInParallel, Circuit::ParallelInSeries})
                    keep(circuit, tq::combinedOhms(circuit, stock[a].ohms, stock[b].ohms, stock[c].ohms));
            }
        }
    }
    return best;
}

void compareWithBruteForce(const std::vector<StockedValue>& stock, double target, const QString& what)
{
    const std::map<Circuit, double> expected = bruteForce(stock, target);
    std::map<Circuit, Combination> found;
    for (const Combination& combination : tq::closestCombinations(stock, target, 3))
        found[combination.circuit] = combination;
    for (Circuit circuit : kCircuits) {
        const QString where = what + QStringLiteral(", circuit %1").arg(static_cast<int>(circuit));
        QVERIFY2(found.count(circuit) == expected.count(circuit), qPrintable(where));
        if (!expected.count(circuit))
            continue;
        const Combination& combination = found[circuit];
        QVERIFY2(
            std::abs(std::abs(combination.deviation) - expected.at(circuit)) <= 1e-12 * (1 + expected.at(circuit)),
            qPrintable(where + QStringLiteral(": %1 against %2").arg(combination.deviation).arg(expected.at(circuit))));
        // The parts it names make the value it says, and the pieces allow them.
        const auto& p = combination.parts;
        const int parts = tq::partsOf(circuit);
        QCOMPARE(tq::combinedOhms(circuit, stock[p[0]].ohms, parts > 1 ? stock[p[1]].ohms : 0,
                                  parts > 2 ? stock[p[2]].ohms : 0),
                 combination.ohms);
        for (int i = 0; i < parts; ++i)
            QVERIFY2(std::count(p.begin(), p.begin() + parts, p[i]) <= stock[p[i]].pieces, qPrintable(where));
    }
}

}  // namespace

class TestCombinations : public QObject {
    Q_OBJECT

private slots:
    void findsWhatABruteForceFindsOnRandomStocks();
    void findsWhatABruteForceFindsInAWholeSeries();
    void theBestIsTheFewestPartsWithinTolerance();
    void theWorstCaseTakesEveryPartToItsLimits();
    void answersForAStockOfAHundredThousandValues();
};

void TestCombinations::findsWhatABruteForceFindsOnRandomStocks()
{
    std::mt19937 random(20261214);
    const double e24[] = {1.0, 1.1, 1.2, 1.3, 1.5, 1.6, 1.8, 2.0, 2.2, 2.4, 2.7, 3.0,
                          3.3, 3.6, 3.9, 4.3, 4.7, 5.1, 5.6, 6.2, 6.8, 7.5, 8.2, 9.1};
    for (int round = 0; round < 300; ++round) {
        std::vector<StockedValue> stock;
        const int size = std::uniform_int_distribution<int>(1, 18)(random);
        for (int i = 0; i < size; ++i) {
            const double decade = std::pow(10.0, std::uniform_int_distribution<int>(1, 5)(random));
            // Pieces 0 to 3: an empty drawer, one piece that cannot be used twice, enough.
            stock.push_back({e24[std::uniform_int_distribution<int>(0, 23)(random)] * decade,
                             std::uniform_int_distribution<int>(0, 3)(random)});
        }
        const double target = std::exp(std::uniform_real_distribution<double>(std::log(5.0), std::log(2e6))(random));
        compareWithBruteForce(stock, target, QStringLiteral("round %1, target %2").arg(round).arg(target));
        if (QTest::currentTestFailed())
            return;
    }
}

void TestCombinations::findsWhatABruteForceFindsInAWholeSeries()
{
    const double e12[] = {1.0, 1.2, 1.5, 1.8, 2.2, 2.7, 3.3, 3.9, 4.7, 5.6, 6.8, 8.2};
    std::vector<StockedValue> stock;
    for (double decade = 10; decade < 1e6; decade *= 10)
        for (double value : e12)
            stock.push_back({value * decade, 10});
    stock.push_back({1e6, 10});
    for (double target : {12.3, 100.0, 333.0, 4990.0, 12345.0, 77777.0, 2e6})
        compareWithBruteForce(stock, target, QStringLiteral("E12, target %1").arg(target));
}

void TestCombinations::theBestIsTheFewestPartsWithinTolerance()
{
    // 4.75 K: 4.7 K alone is 1.05 % off; 4.7 K + 47 Ω is exact; 2 % takes the single part.
    const std::vector<StockedValue> stock{{4700, 5}, {47, 5}, {10000, 1}};
    const auto ways = tq::closestCombinations(stock, 4747, 2);
    const auto withinTwo = tq::bestCombination(ways, 0.02);
    QVERIFY(withinTwo);
    QCOMPARE(withinTwo->circuit, Circuit::Single);
    const auto withinHalf = tq::bestCombination(ways, 0.005);
    QVERIFY(withinHalf);
    QCOMPARE(withinHalf->circuit, Circuit::Series2);
    QCOMPARE(withinHalf->ohms, 4747.0);
    // 10 K ∥ 10 K needs two pieces of 10 K: the one piece there is cannot make 5 K.
    const auto five = tq::closestCombinations(stock, 5000, 2);
    for (const Combination& way : five)
        QVERIFY(!(way.circuit == Circuit::Parallel2 && way.ohms == 5000.0));
    QVERIFY(!tq::closestCombinations({}, 100, 3).size());
}

// Every corner of the parts' tolerance box lies between the two extremes, and the extremes are
// corners (checked on every circuit with parts of different tolerances).
void TestCombinations::theWorstCaseTakesEveryPartToItsLimits()
{
    const std::array<double, 3> ohms{1000, 2200, 470};
    const std::array<double, 3> tolerances{0.01, 0.05, 0.1};
    const double target = 900;
    for (Circuit circuit : kCircuits) {
        const tq::WorstCase worst = tq::worstCase(circuit, ohms, tolerances, target);
        double lowest = 1e300, highest = -1e300;
        for (int corner = 0; corner < 8; ++corner) {
            std::array<double, 3> at{};
            for (std::size_t i = 0; i < 3; ++i)
                at[i] = ohms[i] * (1 + ((corner >> i) & 1 ? tolerances[i] : -tolerances[i]));
            const double deviation = (tq::combinedOhms(circuit, at[0], at[1], at[2]) - target) / target;
            lowest = std::min(lowest, deviation);
            highest = std::max(highest, deviation);
        }
        QVERIFY(std::abs(worst.low - lowest) < 1e-12);
        QVERIFY(std::abs(worst.high - highest) < 1e-12);
    }
    // 4.7 K 5 % + 47 Ω 1 % for 4747 Ω: -4.96 % to +4.96 %.
    const tq::WorstCase sum = tq::worstCase(Circuit::Series2, {4700, 47, 0}, {0.05, 0.01, 0}, 4747);
    QCOMPARE(qRound(sum.low * 10000), -496);
    QCOMPARE(qRound(sum.high * 10000), 496);
}

// A stock far larger than a workshop's: every circuit is still answered (three parts from a thinned
// stock), and the ways lie as close as such a stock allows, rather than taking minutes over pairs.
void TestCombinations::answersForAStockOfAHundredThousandValues()
{
    std::vector<StockedValue> stock;
    for (int i = 0; i < 100000; ++i)
        stock.push_back({std::pow(10.0, 7.0 * i / 100000), 2});
    const double target = 4990;
    const auto ways = tq::closestCombinations(stock, target, 3);
    QCOMPARE(ways.size(), std::size_t(7));
    for (const Combination& way : ways) {
        QVERIFY2(std::abs(way.deviation) < 1e-3, qPrintable(QString::number(way.deviation)));
        const double made =
            tq::combinedOhms(way.circuit, stock[way.parts[0]].ohms, stock[way.parts[1]].ohms, stock[way.parts[2]].ohms);
        QVERIFY(std::abs(way.ohms - made) <= 1e-9 * made);
    }
}

QTEST_APPLESS_MAIN(TestCombinations)
#include "tst_combinations.moc"
