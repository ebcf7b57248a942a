// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "core/value_cell.h"
#include "core/value_notation.h"

#include <QTest>

#include <string>

Q_DECLARE_METATYPE(std::string)

namespace {

QString describe(const tq::Decimal& d) { return QString::fromStdString(d.toString()); }

}  // namespace

class TestValueNotation : public QObject {
    Q_OBJECT

private slots:
    void acceptsTheWaysPeopleWriteAValue_data();
    void acceptsTheWaysPeopleWriteAValue();
    void refusesWithAMessageThatSaysWhy_data();
    void refusesWithAMessageThatSaysWhy();
    void refusesAHugeTextAtOnce();
    void readsTypedTextAndPartsListCells_data();
    void readsTypedTextAndPartsListCells();
    void findsATolerance_data();
    void findsATolerance();
    void tellsAPartNotToBeFitted_data();
    void tellsAPartNotToBeFitted();
    void tellsOtherPartsValues_data();
    void tellsOtherPartsValues();
};

void TestValueNotation::acceptsTheWaysPeopleWriteAValue_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<QString>("ohms");       // exact, as plain decimal text
    QTest::addColumn<QString>("tolerance");  // empty: none given

    const auto row = [](const char* tag, const char* text, const char* ohms, const char* tolerance = "") {
        QTest::newRow(tag) << std::string(text) << QString::fromLatin1(ohms) << QString::fromLatin1(tolerance);
    };
    row("plain", "4700", "4700");
    row("decimal-point-prefix", "4.7k", "4700");
    row("decimal-comma-blank-prefix", "4,7 k", "4700");
    row("below-one", "0.47", "0.47");
    row("leading-comma", ",47", "0.47");
    row("leading-zeros", "0047", "47");
    row("letter-code-K", "4K7", "4700");
    row("letter-code-k", "4k7", "4700");
    row("letter-code-R-inside", "0R47", "0.47");
    row("letter-code-R-first", "R47", "0.47");
    row("letter-code-M", "1M5", "1500000");
    row("letter-code-G", "2G2", "2200000000");
    row("R-as-unit", "470R", "470");
    row("prefix-only", "100K", "100000");
    row("omega", "4.7 k\u03A9", "4700");
    row("ohm-sign", "4.7k\u2126", "4700");
    row("Ohm", "4,7 kOhm", "4700");
    row("ohm", "470 ohm", "470");
    row("Ohms", "1 M Ohms", "1000000");
    row("blanks-everywhere", "  4,7  k  \u03A9  ", "4700");
    row("no-break-space", "4,7\u00A0k\u03A9", "4700");
    row("letter-code-then-unit", "4K7 \u03A9", "4700");
    row("exact-not-binary", "0.1", "0.1");
    row("many-digits", "123456789012345678", "123456789012345678");
    row("trailing-fraction-zeros-no-precision", "1.0000000000000000000", "1");
    row("trailing-integral-zeros-no-precision", "47000000000000000000000", "47000000000000000000000");
    row("zero", "0", "0");
    row("zero-ohm-code", "0R", "0");
    row("tolerance-plain", "4k7 5%", "4700", "5");
    row("tolerance-blank", "4k7 5 %", "4700", "5");
    row("tolerance-plusminus-sign", "4k7 \u00B15 %", "4700", "5");
    row("tolerance-plus-minus", "4k7 +-5%", "4700", "5");
    row("tolerance-plus-slash-minus", "4k7 +/-5%", "4700", "5");
    row("tolerance-comma", "4,7 k\u03A9 0,25%", "4700", "0.25");
    row("tolerance-after-unit-no-blank", "4.7k\u03A9\u00B11%", "4700", "1");
    row("window-line-tolerance-to-come", "4.7 K\u03A9 ? %", "4700");
}

void TestValueNotation::acceptsTheWaysPeopleWriteAValue()
{
    QFETCH(std::string, text);
    QFETCH(QString, ohms);
    QFETCH(QString, tolerance);

    const auto parsed = tq::readResistance(text, tq::ValueDialect::Typed);
    QVERIFY2(parsed, parsed.error.c_str());
    QCOMPARE(describe(parsed.value->ohms), ohms);
    QCOMPARE(parsed.value->tolerancePercent ? describe(*parsed.value->tolerancePercent) : QString(), tolerance);
}

void TestValueNotation::refusesWithAMessageThatSaysWhy_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<QString>("messagePart");

    const auto row = [](const char* tag, std::string text, const char* part) {
        QTest::newRow(tag) << std::move(text) << QString::fromUtf8(part);
    };
    row("empty", "", "Kein Wert");
    row("only-blanks", "   ", "Kein Wert");
    row("minus", "-4k7", "Vorzeichen");
    row("plus", "+4k7", "Vorzeichen");
    row("unicode-minus", "\u22124k7", "Vorzeichen");
    row("exponent", "1e3", "Exponent");
    row("exponent-upper", "1E3", "Exponent");
    row("nan", "NaN", "„NaN“");
    row("words", "zehn Ohm", "„zehn Ohm“");
    row("two-values", "4k7 10k", "Zwei Werte");
    row("two-plain-values", "470 1000", "„1000“");
    row("milli-prefix", "4.7m", "„M“");
    row("milli-letter-code", "4m7", "„R“");
    row("milli-before-unit", "470 m\u03A9", "Milliohm");
    row("tab", "4k7\t5%", "Steuerzeichen U+0009");
    row("newline", "4k7\n", "Steuerzeichen U+000A");
    row("nul", std::string("4k7\0", 4), "Steuerzeichen U+0000");
    row("c1-control", "4k7\u0085", "Steuerzeichen U+0085");
    row("invalid-utf8", "4k7 \xC3\x28", "UTF-8");
    row("overlong-utf8", "\xC0\xB4", "UTF-8");
    row("lone-surrogate", "4\xED\xA0\x80", "UTF-8");
    row("two-points", "4.7.1", "„4.7.1“");
    row("point-in-letter-code", "4.7K5", "„4.7K5“");
    row("too-many-digits", "1234567890123456789", "Zu viele Ziffern");
    row("too-many-digits-behind-zeros", "1000000000000000000.00000000000000007", "Zu viele Ziffern");
    row("unit-glued-to-word", "470 Ohmmeter", "„Ohmmeter“");
    row("percent-without-number", "4k7 %", "„%“");
    row("tolerance-twice", "4k7 5% 10%", "„10%“");
    row("tolerance-without-percent", "4k7 \u00B15", "„±5“");
    row("long", std::string(101, '1'), "höchstens 100 Byte");
    row("only-a-tolerance", "5%", "Nur eine Toleranz, kein Wert: „5%“");
    row("only-a-tolerance-blank", "0,5 %", "Nur eine Toleranz");
    row("question-mark-without-percent", "4k7 ?", "„?“");
}

void TestValueNotation::refusesWithAMessageThatSaysWhy()
{
    QFETCH(std::string, text);
    QFETCH(QString, messagePart);

    const auto parsed = tq::readResistance(text, tq::ValueDialect::Typed);
    QVERIFY2(!parsed, qPrintable(QStringLiteral("accepted as %1").arg(parsed ? describe(parsed.value->ohms) : "")));
    const QString message = QString::fromStdString(parsed.error);
    QVERIFY2(message.contains(messagePart), qPrintable(message));
    QVERIFY(!message.contains(QLatin1Char('\n')));
}

void TestValueNotation::refusesAHugeTextAtOnce()
{
    // Ten megabytes of digits would be "too many digits" if they were read at all.
    const std::string huge(10 * 1024 * 1024, '4');
    const auto parsed = tq::readResistance(huge, tq::ValueDialect::Typed);
    QVERIFY(!parsed);
    QVERIFY2(QString::fromStdString(parsed.error).startsWith(QStringLiteral("Zu lang")), parsed.error.c_str());
}

// Typed text and a parts list's value cell side by side: the same scanner, and every place the
// two writers differ. A cell is "ohms" or "ohms tolerance%"; "-" is refused.
void TestValueNotation::readsTypedTextAndPartsListCells_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("partsList");

    const auto row = [](const char* text, const char* typed, const char* partsList) {
        QTest::newRow(text) << std::string(text) << QString::fromUtf8(typed) << QString::fromUtf8(partsList);
    };
    // Read alike.
    row("470", "470", "470");
    row("   56", "56", "56");
    row("4R7", "4.7", "4.7");
    row("R47", "0.47", "0.47");
    row("0R", "0", "0");
    row("1M", "1000000", "1000000");
    row("4,7k", "4700", "4700");
    row("4.7kOhm", "4700", "4700");
    row("100 Ohm 5 %", "100 5%", "100 5%");
    row("1k2 ±2 %", "1200 2%", "1200 2%");
    row("4g7", "4700000000", "4700000000");
    row("4.7 g", "4700000000", "4700000000");
    // Milli: a slip when typed, a shunt in a parts list when a unit says so. A bare small "m" is
    // milli by the letter, but many lists mean mega: named with both readings, never read.
    row("100m", "-", "-");
    row("2m2", "-", "-");
    row("1m5 1%", "-", "-");
    // Unless mega would be over 100 MΩ, which is no value for a board.
    row("680m", "-", "0.68");
    row("470 mΩ", "-", "0.47");
    row("470mOhm", "-", "0.47");
    row("2m2Ω", "-", "0.0022");
    // SPICE's mega.
    row("2.2Meg", "-", "2200000");
    row("1MEG", "-", "1000000");
    // What a parts list adds after the value, and its tolerance anywhere after it.
    row("22K 1206", "-", "22000");
    row("1kΩ 0.25W", "-", "1000");
    row("3k3 ¼W Carbon film resistor", "-", "3300");
    row("68 (0603)", "-", "68");
    row("10kΩ, 1%", "-", "10000 1%");
    row("10k/0,1%", "-", "10000 0.1%");
    row("100k1%0603", "-", "100000 1%");
    row("4R7%", "-", "-");
    // Unit words and every other word in a list cell must be understood, or the cell is not read.
    row("2.2 Megohm", "-", "2200000");
    row("1 kilohm", "-", "1000");
    row("4.7 Kiloohm", "-", "4700");
    row("100 milliohm", "-", "0.1");
    row("10k1%", "-", "10000 1%");
    row("100R1%", "-", "100 1%");
    row("60.4k1%0603", "-", "60400 1%");
    row("100k0.1%0603", "-", "100000 0.1%");
    row("1/4W 10k 5%", "-", "10000 5%");
    row("0,25 W 4k7 Kohleschicht", "-", "4700");
    row("250 mW 10k", "-", "10000");
    row("5% 1k resistor", "-", "1000 5%");
    row("680,1W", "-", "680");
    row("10k 0603 RC0603FR-0710KL", "-", "10000");
    row("10K (1%)", "-", "10000 1%");
    row("RES 4.7K OHM 5% 1/4W AXIAL", "-", "4700 5%");
    row("Resistor 0 ohm jumper, 0805", "-", "0");
    row("10M YAGEO RC1206JR-0710ML", "-", "10000000");
    row("4k7 Vishay Dale 1%", "-", "4700 1%");
    // A note in brackets names no value and says nothing of the part; any other number in it, or
    // a note with no word of its own, is read with the cell.
    row("Resistor 75, 1%, 1206  (5% ok)", "-", "75 1%");
    row("4.7K, 1% (5% ok, except R121,R124)", "-", "4700 1%");
    row("10k (5% ok, or 4k7)", "-", "-");
    row("10k 1% (5%)", "-", "-");
    // Read two ways, two values, a number with a unit of something else, a word not known: refused.
    // A typed value is read as the decoder has always read it: the decimal comma, the IEC letter code.
    row("4.k", "4000", "-");
    row("1.M", "1000000", "-");
    row("4,700", "4.7", "-");
    row("1.000", "1", "-");
    row("R330", "0.33", "-");
    row("R0603", "0.0603", "-");
    row("4k7%", "-", "-");
    for (const char* text : {"10 000", "10k+1k", "10 W", "4µ7", "100 n", "R-US_R0805", "10k 1% 5%", "10k Zauberwort"})
        row(text, "-", "-");
    // Only typed text says "tolerance to come"; in a list it is a word not understood.
    row("4.7 KΩ ? %", "4700", "-");
    // No resistance either way.
    for (const char* text : {"R", "?", "NC", "", "k", "K47", "0.2pF", "100nF", "10uH", "10 kHz", "1N4148",
                             "RC0805FR-0710KL", "74HC00", "1e3", "4.7K5"})
        row(text, "-", "-");
}

void TestValueNotation::readsTypedTextAndPartsListCells()
{
    QFETCH(std::string, text);
    QFETCH(QString, typed);
    QFETCH(QString, partsList);

    const auto shown = [](const tq::Outcome<tq::ResistanceNotation>& read) {
        if (!read) {
            if (read.error.empty())
                return QStringLiteral("refused without a reason");
            return QStringLiteral("-");
        }
        QString text = describe(read.value->ohms);
        if (read.value->tolerancePercent)
            text += ' ' + describe(*read.value->tolerancePercent) + '%';
        return text;
    };
    QCOMPARE(shown(tq::readResistance(text, tq::ValueDialect::Typed)), typed);
    QCOMPARE(shown(tq::readResistance(text, tq::ValueDialect::PartsList)), partsList);
}

// A tolerance column: the first tolerance in it, wherever it stands.
void TestValueNotation::findsATolerance_data()
{
    QTest::addColumn<std::string>("text");
    QTest::addColumn<QString>("tolerance");  // empty: none

    QTest::newRow("plain") << std::string("5%") << "5";
    QTest::newRow("plus-minus-comma") << std::string("±0,1 %") << "0.1";
    QTest::newRow("first-of-two") << std::string("1% / 5%") << "1";
    QTest::newRow("inside-words") << std::string("Toleranz 2% Metall") << "2";
    QTest::newRow("no-percent") << std::string("5") << "";
    QTest::newRow("percent-without-number") << std::string("%") << "";
}

void TestValueNotation::findsATolerance()
{
    QFETCH(std::string, text);
    QFETCH(QString, tolerance);
    const auto found = tq::firstToleranceIn(text);
    QCOMPARE(found ? describe(*found) : QString(), tolerance);
}

// A value cell that says the part stays off the board.
void TestValueNotation::tellsAPartNotToBeFitted_data()
{
    QTest::addColumn<std::string>("cell");
    QTest::addColumn<bool>("notFitted");

    const auto row = [](const char* cell, bool notFitted) { QTest::newRow(cell) << std::string(cell) << notFitted; };
    row("DNP", true);
    row("10k DNP", true);
    row("10k (DNP)", true);
    row("10k n.b.", true);
    row("10k nicht bestückt", true);
    row("Do Not Place", true);
    row("dnf", true);
    row("10k", false);
    row("DNPX-10", false);
    row("4k7 Kohleschicht", false);
    row("", false);
}

void TestValueNotation::tellsAPartNotToBeFitted()
{
    QFETCH(std::string, cell);
    QFETCH(bool, notFitted);
    QCOMPARE(tq::marksNotFitted(cell), notFitted);
}

// A cell that begins with another kind of part's value, the one vocabulary the list reader asks.
void TestValueNotation::tellsOtherPartsValues_data()
{
    QTest::addColumn<std::string>("cell");
    QTest::addColumn<bool>("other");

    const auto row = [](const char* cell, bool other) { QTest::newRow(cell) << std::string(cell) << other; };
    for (const char* cell :
         {"100nF", "100NF 50V", "2,2 µF", "4,7 μF", "10 µH", "10uH", "16 MHz", "3.3V", "0.5 A", "4µ7", "2n2", "  22pF"})
        row(cell, true);
    for (const char* cell : {"10k", "4k7", "470", "1M", "R47", "4.7 kOhm", "100R 1%", "10k MF", "NE555", "", "µF"})
        row(cell, false);
}

void TestValueNotation::tellsOtherPartsValues()
{
    QFETCH(std::string, cell);
    QFETCH(bool, other);
    QCOMPARE(tq::startsWithOtherPartsValue(cell), other);
}

QTEST_GUILESS_MAIN(TestValueNotation)
#include "tst_value_notation.moc"
