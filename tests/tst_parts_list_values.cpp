// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// What a parts list says of one resistor: the SMD marking of its value, and the standard value
// nearest to a value in no series. (Its value cell is read with the typed values, beside them.)
#include "core/smd_marking.h"
#include "core/standard_series.h"

#include <QTest>

// Registers std::string with Qt's meta-type system, so that it can be held in a QVariant and used
// as the type of a QTest data column.
Q_DECLARE_METATYPE(std::string)

class TestPartsListValues : public QObject {
    Q_OBJECT

private slots:
    // QTest runs each slot once for every row that its _data partner adds, and the slot fetches
    // the columns by name.
    void marksSurfaceMountParts_data();
    void marksSurfaceMountParts();
    void findsTheNearestStandardValue_data();
    void findsTheNearestStandardValue();
};

// Each row gives a value and a tolerance as text and the marking expected; where two markings are
// expected, they are joined by " oder ".
void TestPartsListValues::marksSurfaceMountParts_data()
{
    QTest::addColumn<QString>("ohms");
    QTest::addColumn<QString>("tolerance");
    QTest::addColumn<QString>("marking");  // empty: none

    // 4700 at 5 %: the digits 47 and the multiplier 10^2 give "472"; for 4.7, R stands where the
    // decimal point is, giving "4R7".
    QTest::newRow("three-digits") << "4700"
                                  << "5"
                                  << "472";
    QTest::newRow("three-digits-no-tolerance") << "10000"
                                               << ""
                                               << "103";
    QTest::newRow("three-digits-below-ten") << "4.7"
                                            << "5"
                                            << "4R7";
    QTest::newRow("three-digits-below-one") << "0.47"
                                            << ""
                                            << "R47";
    QTest::newRow("ten-ohm") << "10"
                             << "5"
                             << "100";
    // At 1 % the rows expect the four-digit code, three digits and a multiplier (10000 is 100 ×
    // 10^2, so "1002"); the E96-named rows also expect a second code.
    QTest::newRow("four-digits-and-eia96") << "10000"
                                           << "1"
                                           << "1002 oder 01C";
    QTest::newRow("four-digits-e96") << "4990"
                                     << "1"
                                     << "4991 oder 68B";
    QTest::newRow("four-digits-below-hundred") << "49.9"
                                               << "1"
                                               << "49R9 oder 68X";
    // 4700 at 1 % expects only "4701", with no second code.
    QTest::newRow("four-digits-not-e96") << "4700"
                                         << "1"
                                         << "4701";
    // 4750 has three significant digits, so even at 5 % the row expects the four-digit form.
    QTest::newRow("three-significant-at-five") << "4750"
                                               << "5"
                                               << "4751";
    QTest::newRow("zero-ohm") << "0"
                              << ""
                              << "000";
    // Four significant digits fit neither form, so no marking is expected.
    QTest::newRow("four-significant-none") << "4753"
                                           << "1"
                                           << "";
}

void TestPartsListValues::marksSurfaceMountParts()
{
    QFETCH(QString, ohms);
    QFETCH(QString, tolerance);
    QFETCH(QString, marking);

    const auto value = tq::parseDecimal(ohms.toStdString());
    // An empty tolerance cell becomes std::nullopt and is not parsed; every ohms cell must parse,
    // because the result is dereferenced unchecked.
    const auto percent = tolerance.isEmpty() ? std::nullopt : tq::parseDecimal(tolerance.toStdString());
    const auto shown = tq::smdMarking(*value, percent);
    // No marking compares as an empty QString, which matches an empty column.
    QCOMPARE(shown ? QString::fromStdString(*shown) : QString(), marking);
}

// The deviation is (nearest − value) / value × 100: 5000 to 5100 is +2.0, 980 to 1000 is 20 / 980
// ≈ 2.0408, and 0.123 to 0.12 is ≈ −2.439.
void TestPartsListValues::findsTheNearestStandardValue_data()
{
    QTest::addColumn<QString>("ohms");
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("nearest");
    QTest::addColumn<double>("deviation");

    QTest::newRow("5k-in-e24") << "5000"
                               << "E24"
                               << "5100" << 2.0;
    QTest::newRow("5k-in-e96") << "5000"
                               << "E96"
                               << "4990" << -0.2;
    QTest::newRow("next-decade") << "980"
                                 << "E24"
                                 << "1000" << 2.0408;
    QTest::newRow("below-one") << "0.123"
                               << "E24"
                               << "0.12" << -2.439;
    QTest::newRow("exact") << "4700"
                           << "E24"
                           << "4700" << 0.0;
}

void TestPartsListValues::findsTheNearestStandardValue()
{
    QFETCH(QString, ohms);
    QFETCH(QString, series);
    QFETCH(QString, nearest);
    QFETCH(double, deviation);

    const auto found = tq::nearestInSeries(*tq::parseDecimal(ohms.toStdString()), series.toStdString());
    QVERIFY(found);
    QCOMPARE(QString::fromStdString(found->value.toString()), nearest);
    // The table's deviations are rounded, so only a difference under 0.01 is required; on failure
    // the message shows the deviation that was found.
    QVERIFY2(std::abs(found->deviationPercent - deviation) < 0.01,
             qPrintable(QString::number(found->deviationPercent)));
}

QTEST_GUILESS_MAIN(TestPartsListValues)
#include "tst_parts_list_values.moc"
