// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "core/standard_series.h"

#include <QStringList>
#include <QTest>

#include <cmath>
#include <map>

// Checks the built-in standard series tables against the rounding formula, and checks which series
// hold a given value.
class TestStandardSeries : public QObject {
    Q_OBJECT

private slots:
    void tablesAreTheRoundingFormulaButForThePublishedExceptions();
    void seriesHoldingAValue_data();
    void seriesHoldingAValue();
};

// Each series rounds 10^(i/n) to two digits (E6-E24) or three (E48-E192), except where the
// published table chose otherwise; those places are written out here, value -> formula.
void TestStandardSeries::tablesAreTheRoundingFormulaButForThePublishedExceptions()
{
    // Maps each series name to its known differences, keyed by the value in the table and giving
    // the value the formula yields; an empty map means the table is the formula exactly.
    const std::map<QString, std::map<int, int>> exceptions{
        {"E6", {{330, 320}, {470, 460}}},
        {"E12", {{270, 260}, {330, 320}, {390, 380}, {470, 460}, {820, 830}}},
        {"E24", {{270, 260}, {300, 290}, {330, 320}, {360, 350}, {390, 380}, {430, 420}, {470, 460}, {820, 830}}},
        {"E48", {}},
        {"E96", {}},
        {"E192", {{920, 919}}},
    };
    // The library must have as many series as this map has entries, so a series that is added or
    // dropped fails here before the loop runs.
    QCOMPARE(tq::standardSeries().size(), exceptions.size());
    for (const tq::StandardSeries& series : tq::standardSeries()) {
        // The series name is a string_view with no terminator, so its length is passed explicitly.
        const QString name = QString::fromLatin1(series.name.data(), static_cast<qsizetype>(series.name.size()));
        const auto n = static_cast<int>(series.values.size());
        // A series must be named E followed by its own count of values, which also keys the
        // exceptions map.
        QCOMPARE(name, QStringLiteral("E%1").arg(n));
        const int digits = n <= 24 ? 2 : 3;
        std::map<int, int> differences;
        for (int i = 0; i < n; ++i) {
            const double exact = std::pow(10.0, static_cast<double>(i) / n);
            // Both digit counts end up as three-digit integers. For E6 at i = 3: 10^0.5 = 3.162,
            // times 10 is 31.6, which rounds to 32 and is scaled to 320. The table holds 330, so
            // differences[330] = 320. For E192 at i = 1: 1.012 times 100 rounds to 101.
            const int rounded =
                static_cast<int>(std::lround(exact * std::pow(10.0, digits - 1))) * (digits == 2 ? 10 : 1);
            // Only mismatches are recorded, keyed by the table value, so that they can be compared
            // against the exceptions map.
            if (rounded != series.values[static_cast<std::size_t>(i)])
                differences[series.values[static_cast<std::size_t>(i)]] = rounded;
        }
        // Whole-map equality fails both on an unexpected mismatch and on a listed exception that
        // no longer differs.
        QVERIFY2(differences == exceptions.at(name), qPrintable(name));
    }
}

// Each value is mantissa × 10^exponent. The expected series are space-separated, in the order the
// library returns them.
void TestStandardSeries::seriesHoldingAValue_data()
{
    QTest::addColumn<qint64>("mantissa");
    QTest::addColumn<int>("exponent");
    QTest::addColumn<QString>("series");

    // 47 × 10^2 = 4700, and 47 × 10^-2 = 0.47 below gives the same digits, so the decade does not
    // matter.
    QTest::newRow("4k7") << qint64(47) << 2 << "E6 E12 E24 E192";
    QTest::newRow("220") << qint64(22) << 1 << "E6 E12 E24";
    QTest::newRow("10-in-all") << qint64(1) << 1 << "E6 E12 E24 E48 E96 E192";
    QTest::newRow("1k1") << qint64(11) << 2 << "E24 E48 E96 E192";
    QTest::newRow("3.0-only-E24") << qint64(3) << 0 << "E24";
    QTest::newRow("4k75") << qint64(475) << 1 << "E96 E192";
    // 92 × 10^-1 = 9.2 comes only from E192's published exception, 920, where the formula gives
    // 919.
    QTest::newRow("9.2-only-E192") << qint64(92) << -1 << "E192";
    QTest::newRow("9.1-only-E24") << qint64(91) << -1 << "E24";
    QTest::newRow("1.05-E48") << qint64(105) << -2 << "E48 E96 E192";
    QTest::newRow("0.47") << qint64(47) << -2 << "E6 E12 E24 E192";
    QTest::newRow("4k3-none-past-E24") << qint64(43) << 2 << "E24";
    QTest::newRow("4k8-none") << qint64(48) << 2 << "";
    // 4753 has four significant digits, more than any table holds, so no series matches.
    QTest::newRow("four-digits-none") << qint64(4753) << 0 << "";
    // An empty expected string stands for an empty result, because joining an empty list yields an
    // empty string.
    QTest::newRow("zero-none") << qint64(0) << 0 << "";
}

void TestStandardSeries::seriesHoldingAValue()
{
    QFETCH(qint64, mantissa);
    QFETCH(int, exponent);
    QFETCH(QString, series);

    QStringList names;
    for (std::string_view name : tq::seriesHolding(tq::Decimal::of(mantissa, exponent)))
        names << QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    // Joining with single blanks makes the result directly comparable to the data string.
    QCOMPARE(names.join(QLatin1Char(' ')), series);
}

QTEST_GUILESS_MAIN(TestStandardSeries)
#include "tst_standard_series.moc"
