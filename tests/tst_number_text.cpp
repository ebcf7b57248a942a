// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "core/number_text.h"

#include <QTest>

// Data-driven checks of tq::numberText and tq::valueText: each _data slot fills a table, and its
// partner slot runs once per row, comparing the returned text with that row's "text" column.
class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    void numberText_data();
    void numberText();
    void valueText_data();
    void valueText();
};

void TestNumberText::numberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("whole") << 470.0 << "470";
    QTest::newRow("whole-three-nines") << 999.0 << "999";
    QTest::newRow("large-whole") << 999e9 << "999000000000";
    QTest::newRow("one-point") << 4.7 << "4.7";
    QTest::newRow("two-places") << 47.5 << "47.5";
    QTest::newRow("below-one") << 0.47 << ".47";
    QTest::newRow("smallest-value") << 0.01 << ".01";
    QTest::newRow("quotient-47-by-100") << 47.0 / 100.0 << ".47";
    QTest::newRow("quotient-4700-by-1000") << 4700.0 / 1000.0 << "4.7";
    // In binary doubles 0.1 + 0.2 is 0.30000000000000004, so ".3" is expected only because the
    // text is cut to fifteen significant digits, as the 1/3 and 2/3 rows below also show.
    QTest::newRow("binary-noise-sum") << 0.1 + 0.2 << ".3";
    QTest::newRow("product-noise") << 0.47 * 10.0 << "4.7";
    QTest::newRow("fifteen-digits-third") << 1.0 / 3.0 << ".333333333333333";
    QTest::newRow("fifteen-digits-rounded-up") << 2.0 / 3.0 << ".666666666666667";
    // At fifteen significant digits 0.99999999999999989 rounds to 1.00000000000000, so the carry
    // must reach the integer part, and the trailing zeros and the point must go.
    QTest::newRow("rounding-carries-to-one") << 0.99999999999999989 << "1";
    QTest::newRow("rounding-carries-to-ten") << 9.9999999999999982 << "10";
    QTest::newRow("no-exponent-small") << 0.00001 << ".00001";
    QTest::newRow("no-exponent-large") << 1e20 << "100000000000000000000";
}

void TestNumberText::numberText()
{
    QFETCH(double, value);
    QTEST(QString::fromStdString(tq::numberText(value)), "text");
}

void TestNumberText::valueText_data()
{
    QTest::addColumn<double>("ohms");
    QTest::addColumn<QString>("text");

    // A value below 1000 gets no prefix letter but still ends in a blank, so the text keeps the
    // form "number blank prefix".
    QTest::newRow("zero") << 0.0 << "0 ";
    QTest::newRow("below-thousand") << 999.0 << "999 ";
    QTest::newRow("fraction") << 0.47 << ".47 ";
    QTest::newRow("kilo") << 4700.0 << "4.7 K";
    QTest::newRow("exact-kilo") << 1000.0 << "1 K";
    QTest::newRow("mega") << 1e6 << "1 M";
    QTest::newRow("giga") << 999e9 << "999 G";
    // 1e12 divided by 1000 three times is 1000, and G is the last step, so the number is left at
    // 1000 rather than scaled again.
    QTest::newRow("three-steps-at-most") << 1e12 << "1000 G";
    // 999.99 is below 1000, so it is not divided and both decimals stay.
    QTest::newRow("just-below-kilo") << 999.99 << "999.99 ";
}

void TestNumberText::valueText()
{
    QFETCH(double, ohms);
    QTEST(QString::fromStdString(tq::valueText(ohms)), "text");
}

// Builds a main that runs the slots without creating any application object.
QTEST_APPLESS_MAIN(TestNumberText)
#include "tst_number_text.moc"
