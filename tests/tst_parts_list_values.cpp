// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// What a parts list says of one resistor: its value cell, the SMD marking of the value, and the
// standard value nearest to a value in no series.
#include "part_value.h"
#include "smd_marking.h"
#include "standard_series.h"

#include <QTest>

Q_DECLARE_METATYPE(std::string)

class TestPartsListValues : public QObject {
    Q_OBJECT

private slots:
    void readsValueCells_data();
    void readsValueCells();
    void refusesWhatIsNoResistance_data();
    void refusesWhatIsNoResistance();
    void marksSurfaceMountParts_data();
    void marksSurfaceMountParts();
    void findsTheNearestStandardValue_data();
    void findsTheNearestStandardValue();
};

void TestPartsListValues::readsValueCells_data()
{
    QTest::addColumn<std::string>("cell");
    QTest::addColumn<QString>("ohms");
    QTest::addColumn<QString>("tolerance");  // empty: none

    const auto row = [](const char* tag, const char* cell, const char* ohms, const char* tolerance = "") {
        QTest::newRow(tag) << std::string(cell) << QString::fromLatin1(ohms) << QString::fromLatin1(tolerance);
    };
    row("plain", "470", "470");
    row("kilo-then-package", "22K 1206", "22000");
    row("unit-then-power", "1kΩ 0.25W", "1000");
    row("letter-code-then-words", "3k3 ¼W Carbon film resistor", "3300");
    row("tolerance-after-comma", "10kΩ, 1%", "10000", "1");
    row("package-in-brackets", "68 (0603)", "68");
    row("milli-on-a-shunt", "100m", "0.1");
    row("milli-letter-code", "2m2", "0.0022");
    row("mega-upper-case", "1M", "1000000");
    row("meg", "2.2Meg", "2200000");
    row("meg-upper-case", "1MEG", "1000000");
    row("letter-code-R", "4R7", "4.7");
    row("leading-R", "R47", "0.47");
    row("zero-ohm-jumper", "0R", "0");
    row("ohm-word", "100 Ohm 5 %", "100", "5");
    row("glued-kohm", "4.7kOhm", "4700");
    row("comma-decimal", "4,7k", "4700");
    row("slash-tolerance", "10k/0,1%", "10000", "0.1");
    row("plus-minus-tolerance", "1k2 ±2 %", "1200", "2");
    row("leading-blanks", "   56", "56");
}

void TestPartsListValues::readsValueCells()
{
    QFETCH(std::string, cell);
    QFETCH(QString, ohms);
    QFETCH(QString, tolerance);

    const auto read = tq::readPartValue(cell);
    QVERIFY2(read, read.error.c_str());
    QCOMPARE(QString::fromStdString(read.value->ohms.toString()), ohms);
    QCOMPARE(read.value->tolerancePercent ? QString::fromStdString(read.value->tolerancePercent->toString()) : QString(),
             tolerance);
}

void TestPartsListValues::refusesWhatIsNoResistance_data()
{
    QTest::addColumn<std::string>("cell");
    for (const char* cell : {"R", "?", "NC", "0.2pF", "100nF", "10uH", "1N4148", "RC0805FR-0710KL", "", "k", "10 kHz",
                             "74HC00"})
        QTest::newRow(*cell ? cell : "empty") << std::string(cell);
}

void TestPartsListValues::refusesWhatIsNoResistance()
{
    QFETCH(std::string, cell);
    const auto read = tq::readPartValue(cell);
    QVERIFY2(!read, read ? read.value->ohms.toString().c_str() : "");
    QVERIFY(!read.error.empty());
}

void TestPartsListValues::marksSurfaceMountParts_data()
{
    QTest::addColumn<QString>("ohms");
    QTest::addColumn<QString>("tolerance");
    QTest::addColumn<QString>("marking");  // empty: none

    QTest::newRow("three-digits") << "4700" << "5" << "472";
    QTest::newRow("three-digits-no-tolerance") << "10000" << "" << "103";
    QTest::newRow("three-digits-below-ten") << "4.7" << "5" << "4R7";
    QTest::newRow("three-digits-below-one") << "0.47" << "" << "R47";
    QTest::newRow("ten-ohm") << "10" << "5" << "100";
    QTest::newRow("four-digits-and-eia96") << "10000" << "1" << "1002 oder 01C";
    QTest::newRow("four-digits-e96") << "4990" << "1" << "4991 oder 68B";
    QTest::newRow("four-digits-below-hundred") << "49.9" << "1" << "49R9 oder 68X";
    QTest::newRow("four-digits-not-e96") << "4700" << "1" << "4701";
    QTest::newRow("three-significant-at-five") << "4750" << "5" << "4751";
    QTest::newRow("zero-ohm") << "0" << "" << "000";
    QTest::newRow("four-significant-none") << "4753" << "1" << "";
}

void TestPartsListValues::marksSurfaceMountParts()
{
    QFETCH(QString, ohms);
    QFETCH(QString, tolerance);
    QFETCH(QString, marking);

    const auto value = tq::parseDecimal(ohms.toStdString());
    const auto percent = tolerance.isEmpty() ? std::nullopt : tq::parseDecimal(tolerance.toStdString());
    const auto shown = tq::smdMarking(*value, percent);
    QCOMPARE(shown ? QString::fromStdString(*shown) : QString(), marking);
}

void TestPartsListValues::findsTheNearestStandardValue_data()
{
    QTest::addColumn<QString>("ohms");
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("nearest");
    QTest::addColumn<double>("deviation");

    QTest::newRow("5k-in-e24") << "5000" << "E24" << "5100" << 2.0;
    QTest::newRow("5k-in-e96") << "5000" << "E96" << "4990" << -0.2;
    QTest::newRow("next-decade") << "980" << "E24" << "1000" << 2.0408;
    QTest::newRow("below-one") << "0.123" << "E24" << "0.12" << -2.439;
    QTest::newRow("exact") << "4700" << "E24" << "4700" << 0.0;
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
    QVERIFY2(std::abs(found->deviationPercent - deviation) < 0.01, qPrintable(QString::number(found->deviationPercent)));
}

QTEST_GUILESS_MAIN(TestPartsListValues)
#include "tst_parts_list_values.moc"
