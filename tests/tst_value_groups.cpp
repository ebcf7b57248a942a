// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// A parts list's values, grouped: what each group tells, and the traps between two values.
#include "resistor_list/value_groups.h"

#include <QTest>

namespace {

// Builds a parts-list entry with one reference. The ohms text must be one parseDecimal reads,
// because its result is dereferenced without a check. line is the list line that warnings cite as
// "Zeile N".
tq::ListedResistor resistor(const char* reference, const char* ohms, const char* tolerance, int line)
{
    tq::ListedResistor r;
    r.references = {reference};
    r.ohms = *tq::parseDecimal(ohms);
    // A tolerance text of "" leaves tolerancePercent unset, so a row written with "" stands for a
    // list line that gives no tolerance.
    if (*tolerance)
        r.tolerancePercent = tq::parseDecimal(tolerance);
    r.line = line;
    return r;
}

// Every warning of every group as text, "value: warning".
QStringList warningsOf(const std::vector<tq::ValueGroup>& groups)
{
    // The whole group list goes to warningText so that a warning can name the other group it
    // concerns, as in "(R1; Zeile 2)". Texts follow group order, then each group's warning order,
    // so the expected lists below must keep that order too.
    QStringList texts;
    for (const tq::ValueGroup& group : groups) {
        for (const tq::ValueWarning& warning : group.warnings)
            texts << QString::fromStdString(group.valueLine + ": " + tq::warningText(groups, group, warning));
    }
    return texts;
}

}  // namespace

class TestValueGroups : public QObject {
    Q_OBJECT

private slots:
    void warnsOfTraps_data();
    void warnsOfTraps();
    void tellsWhatToLookFor();
};

void TestValueGroups::warnsOfTraps_data()
{
    QTest::addColumn<std::vector<tq::ListedResistor>>("list");
    QTest::addColumn<QStringList>("warnings");

    // Five bands, 1 %: 10 kΩ is brown black black red brown. Read from the other end it is brown
    // red black black brown, which is 120 × 1 = 120 Ω 1 %. Each of the two groups names the other.
    QTest::newRow("mirror-twins-on-five-bands")
        << std::vector{resistor("R1", "10000", "1", 2), resistor("R2", "120", "1", 3)}
        << QStringList{"120 Ω 1 %: Spiegelzwilling: von der anderen Seite gelesen 10 KΩ 1 % (R1; Zeile 2)",
                       "10 KΩ 1 %: Spiegelzwilling: von der anderen Seite gelesen 120 Ω 1 % (R2; Zeile 3)"};
    // The same pair at 5 % gives no twin, because the reversed reading would need a matching
    // tolerance.
    QTest::newRow("no-twin-with-other-tolerance")
        << std::vector{resistor("R1", "10000", "1", 2), resistor("R2", "120", "5", 3)} << QStringList{};
    // On four bands 4.7 kΩ and 47 kΩ differ only in the multiplier, ring 3: red for ×100, orange
    // for ×1000.
    QTest::newRow("red-and-orange-multiplier")
        << std::vector{resistor("R1", "4700", "5", 2), resistor("R2", "47000", "5", 3)}
        << QStringList{"4.7 KΩ 5 %: Leicht zu verwechseln mit 47 KΩ 5 % (R2; Zeile 3): Ring 3 rot statt orange",
                       "47 KΩ 5 %: Leicht zu verwechseln mit 4.7 KΩ 5 % (R1; Zeile 2): Ring 3 orange statt rot"};
    // 6.8 kΩ and 7.8 kΩ differ only in ring 1, blue against violet. The 100 Ω entry is there to
    // show that a value with no near neighbour adds no warning.
    QTest::newRow("blue-and-violet-digit")
        << std::vector{resistor("R1", "6800", "5", 2), resistor("R2", "7800", "5", 3), resistor("R3", "100", "5", 4)}
        << QStringList{"6.8 KΩ 5 %: Leicht zu verwechseln mit 7.8 KΩ 5 % (R2; Zeile 3): Ring 1 blau statt violett",
                       "7.8 KΩ 5 %: Leicht zu verwechseln mit 6.8 KΩ 5 % (R1; Zeile 2): Ring 1 violett statt blau"};
    QTest::newRow("gold-and-yellow-tolerance-band")
        << std::vector{resistor("R1", "4700", "5", 2), resistor("R2", "4700", "", 3)} << QStringList{};
    // 1 kΩ and 1.5 kΩ differ in one ring only (black against green), but that pair is not treated
    // as confusable.
    QTest::newRow("one-band-apart-but-not-confusable")
        << std::vector{resistor("R1", "1000", "5", 2), resistor("R2", "1500", "5", 3)} << QStringList{};
    // R1 stands at both 390 Ω and 1.2 kΩ, so both groups warn. R2 shares the 390 Ω group and is
    // not named.
    QTest::newRow("reference-under-two-values")
        << std::vector{resistor("R1", "390", "", 2), resistor("R2", "390", "", 3), resistor("R1", "1200", "", 5)}
        << QStringList{"390 Ω: R1 steht auch bei 1.2 KΩ (Zeile 5): welcher Wert gilt?",
                       "1.2 KΩ: R1 steht auch bei 390 Ω (Zeile 2): welcher Wert gilt?"};
    // The same reference with the same value on a second line raises no warning.
    QTest::newRow("same-reference-same-value-again")
        << std::vector{resistor("R1", "390", "", 2), resistor("R1", "390", "", 9)} << QStringList{};
    tq::ListedResistor counted = resistor("R5", "10000", "", 7);
    // Two parts are counted beyond the one listed reference, and the warning gives that count.
    counted.withoutReference = 2;
    QTest::newRow("quantity-beyond-references")
        << std::vector{counted} << QStringList{"10 KΩ: Referenzen fehlen: die Anzahl nennt 2 Teile mehr (Zeile 7)"};
}

void TestValueGroups::warnsOfTraps()
{
    QFETCH(std::vector<tq::ListedResistor>, list);
    QFETCH(QStringList, warnings);
    QCOMPARE(warningsOf(tq::groupResistors(list)), warnings);
}

void TestValueGroups::tellsWhatToLookFor()
{
    auto smd = resistor("R3", "5000", "", 7);
    smd.surfaceMount = true;
    const auto groups = tq::groupResistors(
        {resistor("R1", "4750", "", 5), resistor("R2", "4700", "5", 6), smd, resistor("R4", "0.05", "1", 8)});
    // The test expects the groups sorted by rising ohms, so the indices below follow 0.05, 4.7 k,
    // 4.75 k and 5 k.
    QCOMPARE(groups.size(), std::size_t(4));

    const tq::ValueGroup& shunt = groups[0];
    QCOMPARE(QString::fromStdString(shunt.valueLine), "0.05 Ω 1 %");
    QVERIFY(!shunt.fourBands);
    QVERIFY(!shunt.fiveBands);
    // 0.05 Ω can be shown on neither band code, and the five-band error says the value lies below
    // what the code can show.
    QVERIFY(QString::fromStdString(shunt.fiveBands.error).contains("nichts unter"));

    const tq::ValueGroup& common = groups[1];
    QCOMPARE(QString::fromStdString(common.valueLine), "4.7 KΩ 5 %");
    QCOMPARE(common.lookFor, tq::Mode::FourBand);
    QCOMPARE(QString::fromStdString(tq::colourNames(*common.fourBands.value)), "gelb violett rot gold");
    QCOMPARE(QString::fromStdString(tq::colourNames(*common.fiveBands.value)), "gelb violett schwarz braun gold");
    // The series hint lists each E series that holds 4.7 as a standard value.
    QCOMPARE(QString::fromStdString(tq::seriesHint(common)), "Normwert in E6, E12, E24, E192");

    const tq::ValueGroup& precise = groups[2];
    // 4750 has three significant digits, so four bands cannot show it. With no tolerance given,
    // the five-band code has no tolerance ring: 4, 7, 5, ×10.
    QCOMPARE(precise.lookFor, tq::Mode::FiveBand);
    QVERIFY(QString::fromStdString(precise.fourBands.error).contains("braucht fünf Ringe"));
    QCOMPARE(QString::fromStdString(tq::colourNames(*precise.fiveBands.value)), "gelb violett grün braun");

    const tq::ValueGroup& odd = groups[3];
    // 5 kΩ is in no series. The nearest values are E24 5.1 k (5100 / 5000 = +2 %) and E96 4.99 k
    // (−0.2 %).
    QCOMPARE(QString::fromStdString(tq::seriesHint(odd)), "kein Normwert; E24 5.1 K (+2 %), E96 4.99 K (\u22120.2 %)");
    // Surface mount adds the three-digit code 50 × 10² = 5000. With value_or, a group without a
    // marking compares as "-".
    QCOMPARE(odd.smdMarking.value_or("-"), std::string("502"));
}

QTEST_GUILESS_MAIN(TestValueGroups)
#include "tst_value_groups.moc"
