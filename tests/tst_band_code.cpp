// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// Value to bands and back: the encoder, the backwards reading, colour words, and that encoding
// then decoding through the engine gives back every standard value exactly.
#include "core/band_code.h"
#include "core/band_decoding.h"
#include "core/colour_names.h"
#include "core/standard_series.h"
#include "core/value_notation.h"

#include <QStringList>
#include <QTest>

#include <string>

namespace {

// Builds the space-separated German colour names that the table rows compare against. Each name
// comes back as a view, so the QString is made from its data and size rather than from a
// terminated C string.
QString names(const std::vector<int>& colours)
{
    QStringList words;
    for (int c : colours)
        words << QString::fromUtf8(tq::germanColourName(c).data(),
                                   static_cast<qsizetype>(tq::germanColourName(c).size()));
    return words.join(QLatin1Char(' '));
}

// Inverse of names(): splits on spaces and skips empty parts. A word that colourForWord does not
// know becomes -1, so a typo in a table row gives a bad colour index rather than silently dropping
// a band.
std::vector<int> coloursOf(const QString& words)
{
    std::vector<int> colours;
    for (const QString& word : words.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        colours.push_back(tq::colourForWord(word.toStdString()).value_or(-1));
    return colours;
}

// Turns a table's band count into a mode. 0 means no mode, which lets the encoder choose. 4 gives
// FourBand, and every other nonzero count, including 5, gives FiveBand.
std::optional<tq::Mode> modeOf(int bands)
{
    if (bands == 0)
        return std::nullopt;
    return bands == 4 ? tq::Mode::FourBand : tq::Mode::FiveBand;
}

// Decodes a band code and renders it as the single value line that decodeBands and valueLine
// produce together, for example "1.1 KΩ 2 %".
QString valueLineOf(const tq::BandCode& code)
{
    const tq::DecodedBands decoded = tq::decodeBands(code);
    return QString::fromStdString(tq::valueLine(decoded.valueText, decoded.toleranceText));
}

}  // namespace

// Each check is a Qt data-driven pair: the _data slot adds rows, and the slot of the same name
// reads the current row with QFETCH.
class TestBandCode : public QObject {
    Q_OBJECT

private slots:
    void encodesAValue_data();
    void encodesAValue();
    void refusesWhatBandsCannotShow_data();
    void refusesWhatBandsCannotShow();
    void everyStandardValueComesBackThroughTheEngine_data();
    void everyStandardValueComesBackThroughTheEngine();
    void keepsTheWindowsModeWhereItCan_data();
    void keepsTheWindowsModeWhereItCan();
    void readsBackwards_data();
    void readsBackwards();
    void decodesLikeTheWindow_data();
    void decodesLikeTheWindow();
    void namesColoursInEveryCase_data();
    void namesColoursInEveryCase();
};

void TestBandCode::encodesAValue_data()
{
    QTest::addColumn<QString>("notation");
    QTest::addColumn<int>("bands");  // 0: let the encoder choose
    QTest::addColumn<QString>("colours");
    QTest::addColumn<int>("mode");  // the band count chosen

    // Worked example: 4k7 is 47 × 10^2. That gives yellow and violet for the digits, red for the
    // multiplier 100 and gold for 5 %. Two digits fit, so the encoder keeps four bands.
    QTest::newRow("4k7-5pct") << "4k7 5%" << 0 << "gelb violett rot gold" << 4;
    // Forcing five bands writes 4k7 as 470 × 10, with a black third digit and a brown multiplier.
    // No tolerance was given, so there is no tolerance band and only four colours appear.
    QTest::newRow("4k7-five-bands") << "4k7" << 5 << "gelb violett schwarz braun" << 5;
    QTest::newRow("three-digits-choose-five") << "4.75k 1%" << 0 << "gelb violett grün braun braun" << 5;
    // 0R47 is 47 × 10^-2, so the multiplier band is silver; the 10 % tolerance is also silver.
    QTest::newRow("below-one") << "0R47 10%" << 0 << "gelb violett silber silber" << 4;
    QTest::newRow("smallest-four-band") << "0.1" << 0 << "braun schwarz silber" << 4;
    QTest::newRow("one-ohm") << "1" << 0 << "braun schwarz gold" << 4;
    QTest::newRow("smallest-five-band") << "1" << 5 << "braun schwarz schwarz silber" << 5;
    // 1.05 has three significant digits, so even below ten the encoder needs five bands: 105 with
    // a silver multiplier (× 10^-2).
    QTest::newRow("three-digits-below-ten") << "1.05" << 0 << "braun schwarz grün silber" << 5;
    QTest::newRow("zero-four") << "0" << 0 << "schwarz schwarz schwarz" << 4;
    QTest::newRow("zero-five") << "0 5%" << 5 << "schwarz schwarz schwarz schwarz gold" << 5;
    // 99G is 99 × 10^9, the largest two-digit value with a white multiplier. 999G needs three
    // digits, and 100G cannot be two digits under a multiplier of at most 10^9, so both go to five
    // bands.
    QTest::newRow("largest-four-band") << "99G" << 0 << "weiß weiß weiß" << 4;
    QTest::newRow("largest-five-band") << "999G" << 0 << "weiß weiß weiß weiß" << 5;
    QTest::newRow("too-large-for-four-choose-five") << "100G" << 0 << "braun schwarz schwarz weiß" << 5;
    // A 20 % tolerance is written by leaving the tolerance band off, so only the two digits and
    // the multiplier appear.
    QTest::newRow("twenty-percent-has-no-band") << "470 20%" << 0 << "gelb violett braun" << 4;
    QTest::newRow("tolerance-0.1") << "1k 0.1%" << 0 << "braun schwarz rot violett" << 4;
    QTest::newRow("tolerance-0.25") << "1k 0,25%" << 0 << "braun schwarz rot blau" << 4;
    QTest::newRow("tolerance-0.5") << "1k 0.5%" << 0 << "braun schwarz rot grün" << 4;
    QTest::newRow("tolerance-2") << "1k 2%" << 0 << "braun schwarz rot rot" << 4;
    QTest::newRow("tolerance-10") << "1k 10%" << 0 << "braun schwarz rot silber" << 4;
}

void TestBandCode::encodesAValue()
{
    QFETCH(QString, notation);
    QFETCH(int, bands);
    QFETCH(QString, colours);
    QFETCH(int, mode);

    const auto parsed = tq::readResistance(notation.toStdString(), tq::ValueDialect::Typed);
    // The parse result converts to bool, and its error text becomes the failure message, so a
    // malformed notation in a row fails here instead of inside the encoder.
    QVERIFY2(parsed, parsed.error.c_str());
    const auto code = tq::encodeBands(parsed.value->ohms, parsed.value->tolerancePercent, modeOf(bands));
    QVERIFY2(code, code.error.c_str());
    QCOMPARE(names(code.value->colours), colours);
    // The mode column is always 4 or 5 in this table, so dereferencing modeOf cannot hit the empty
    // case.
    QCOMPARE(code.value->mode, *modeOf(mode));
}

void TestBandCode::refusesWhatBandsCannotShow_data()
{
    QTest::addColumn<QString>("notation");
    QTest::addColumn<int>("bands");
    QTest::addColumn<QString>("message");

    // The limits in these messages follow from the multiplier range silver (× 10^-2) to white (×
    // 10^9). Four bands span 0.10 to 99 G; five bands span 1.00 to 999 G.
    QTest::newRow("three-digits-in-four")
        << "4.75k" << 4 << "4.75 K braucht fünf Ringe: vier Ringe zeigen nur zwei Ziffern";
    QTest::newRow("below-one-in-five") << "0.47" << 5 << ".47 braucht vier Ringe: fünf Ringe zeigen nichts unter 1";
    QTest::newRow("above-99G-in-four") << "100G" << 4 << "100 G braucht fünf Ringe: vier Ringe zeigen höchstens 99 G";
    QTest::newRow("four-digits")
        << "4.753k" << 0
        << "4.753 K lässt sich nicht mit Farbringen zeigen: vier Ringe zeigen nur zwei Ziffern, fünf Ringe zeigen "
           "nur drei Ziffern";
    QTest::newRow("too-small-for-both")
        << "0.05" << 0
        << ".05 lässt sich nicht mit Farbringen zeigen: vier Ringe zeigen nichts unter .1, fünf Ringe zeigen "
           "nichts unter 1";
    QTest::newRow("too-large-for-both")
        << "1000G" << 5
        << "1000 G lässt sich nicht mit Farbringen zeigen: vier Ringe zeigen höchstens 99 G, fünf Ringe zeigen "
           "höchstens 999 G";
    // The expected text is compared with startsWith, so each row only fixes the opening of the
    // encoder's message.
    QTest::newRow("unknown-tolerance")
        << "4k7 3%" << 0
        << "Für 3 % gibt es keinen Toleranzring; es gibt 0.1 %, 0.25 %, 0.5 %, 1 %, 2 %, 5 %, 10 % und 20 % ohne "
           "Toleranzring";
    QTest::newRow("zero-tolerance") << "4k7 0%" << 0 << "Für 0 % gibt es keinen Toleranzring";
}

void TestBandCode::refusesWhatBandsCannotShow()
{
    QFETCH(QString, notation);
    QFETCH(int, bands);
    QFETCH(QString, message);

    const auto parsed = tq::readResistance(notation.toStdString(), tq::ValueDialect::Typed);
    QVERIFY2(parsed, parsed.error.c_str());
    const auto code = tq::encodeBands(parsed.value->ohms, parsed.value->tolerancePercent, modeOf(bands));
    // On an unexpected success the failure message lists the colours produced. code.value is
    // checked first because a refused code carries no value.
    QVERIFY2(!code, qPrintable(names(code.value ? code.value->colours : std::vector<int>{})));
    QVERIFY2(QString::fromStdString(code.error).startsWith(message), code.error.c_str());
}

// Rows cover only E24 and E96, one row per series value, tagged like "E24-470". E24 values are
// then encoded with two digits and E96 values with three.
void TestBandCode::everyStandardValueComesBackThroughTheEngine_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<int>("significand");  // three digits
    QTest::addColumn<int>("bandCountDigits");

    for (const tq::StandardSeries& series : tq::standardSeries()) {
        if (series.name != "E24" && series.name != "E96")
            continue;
        for (int value : series.values) {
            const QByteArray tag = QByteArray(series.name.data(), static_cast<qsizetype>(series.name.size())) + "-" +
                                   QByteArray::number(value);
            QTest::newRow(tag.constData())
                << QString::fromLatin1(series.name.data()) << value << (series.name == "E24" ? 2 : 3);
        }
    }
}

void TestBandCode::everyStandardValueComesBackThroughTheEngine()
{
    QFETCH(int, significand);
    QFETCH(int, bandCountDigits);

    // E24 values have two digits (significand 470 is 4.7), E96 values three.
    const std::int64_t digits = bandCountDigits == 2 ? significand / 10 : significand;
    // The tolerance cycles through none, 5 % and 0.25 % (25 × 10^-2) as the exponent changes.
    const std::optional<tq::Decimal> tolerances[] = {std::nullopt, tq::Decimal::of(5), tq::Decimal::of(25, -2)};
    // The exponent runs from -4 to 11, past both ends of the multiplier range, so values that must
    // be refused are tried as well as values that must be accepted.
    for (int exponent = -4; exponent <= 11; ++exponent) {
        const tq::Decimal ohms = tq::Decimal::of(digits, exponent);
        for (tq::Mode mode : {tq::Mode::FourBand, tq::Mode::FiveBand}) {
            // What the bands can show, worked out from the mode's digit count and multiplier range.
            const int padding = tq::digitBands(mode) - ohms.significantDigits();
            // padding is the number of zero digit bands needed to fill the mode's digit count.
            // multiplier is the exponent left for the multiplier band. A value is showable only if
            // its digits fit and that exponent lies between silver (-2) and white (9).
            const int multiplier = ohms.exponent() - padding;
            const bool showable = padding >= 0 && multiplier >= -2 && multiplier <= 9;
            // (exponent + 4) % 3 starts at 0 for exponent -4, so consecutive exponents rotate
            // through the three tolerance cases.
            const auto& tolerance = tolerances[(exponent + 4) % 3];
            const auto code = tq::encodeBands(ohms, tolerance, mode);
            QVERIFY2(bool(code) == showable, qPrintable(QStringLiteral("%1 in %2 bands: %3")
                                                            .arg(QString::fromStdString(ohms.toString()))
                                                            .arg(mode == tq::Mode::FourBand ? 4 : 5)
                                                            .arg(QString::fromStdString(code.error))));
            if (!code)
                continue;
            const tq::DecodedBands decoded = tq::decodeBands(*code.value);
            // Bands produced by the encoder must decode without a single refused pick.
            QCOMPARE(decoded.refusedPicks, 0);
            const auto back = tq::readResistance(decoded.valueText, tq::ValueDialect::Typed);
            QVERIFY2(back, decoded.valueText.c_str());
            // The value is checked two ways: by parsing the decoded text and by ohmsOf on the
            // code. The -1 fallback makes a missing value fail the comparison instead of throwing.
            QCOMPARE(QString::fromStdString(back.value->ohms.toString()), QString::fromStdString(ohms.toString()));
            QCOMPARE(QString::fromStdString(tq::ohmsOf(*code.value).value_or(tq::Decimal::of(-1)).toString()),
                     QString::fromStdString(ohms.toString()));
            // With no tolerance given there is no tolerance band, and the decoder reports 20 %.
            const QString expectedTolerance = tolerance
                                                  ? QString::fromStdString(tolerance->toString()) + QStringLiteral(" %")
                                                  : QStringLiteral("20 %");
            QCOMPARE(QString::fromStdString(decoded.toleranceText), expectedTolerance);
        }
    }
}

void TestBandCode::keepsTheWindowsModeWhereItCan_data()
{
    QTest::addColumn<QString>("notation");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("colours");  // empty: refused
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("error");

    // encodeBandsKeeping stays in the current mode when that mode can show the value: 4k7 as 470 ×
    // 10 with gold. It switches modes only when it must, as the three-digit and 100G rows show.
    QTest::newRow("five-kept") << "4k7 5%" << 5 << "gelb violett schwarz braun gold" << 5 << "";
    // No tolerance is given, so four-band 4k7 has just the two digits and a red multiplier.
    QTest::newRow("four-kept") << "4k7" << 4 << "gelb violett rot" << 4 << "";
    QTest::newRow("three-digits-switch-to-five") << "4.75k 1%" << 4 << "gelb violett grün braun braun" << 5 << "";
    QTest::newRow("too-large-for-four") << "100G" << 4 << "braun schwarz schwarz weiß" << 5 << "";
    QTest::newRow("neither-shows-it") << "4.751k" << 4 << "" << 0 << "lässt sich nicht";
    QTest::newRow("no-such-tolerance") << "4k7 3%" << 5 << "" << 0 << "3 % gibt es keinen Toleranzring";
}

void TestBandCode::keepsTheWindowsModeWhereItCan()
{
    QFETCH(QString, notation);
    QFETCH(int, current);
    QFETCH(QString, colours);
    QFETCH(int, mode);
    QFETCH(QString, error);

    const auto parsed = tq::readResistance(notation.toStdString(), tq::ValueDialect::Typed);
    QVERIFY2(parsed, parsed.error.c_str());
    // The current column is always 4 or 5, so modeOf always has a value here.
    const auto code = tq::encodeBandsKeeping(parsed.value->ohms, parsed.value->tolerancePercent, *modeOf(current));
    if (colours.isEmpty()) {
        QVERIFY(!code);
        // For refusals the error column holds only a fragment, so contains is used rather than
        // equality.
        QVERIFY2(QString::fromStdString(code.error).contains(error), code.error.c_str());
        return;
    }
    QVERIFY2(code, code.error.c_str());
    QCOMPARE(names(code.value->colours), colours);
    QCOMPARE(code.value->mode, *modeOf(mode));
}

void TestBandCode::readsBackwards_data()
{
    QTest::addColumn<QString>("colours");
    QTest::addColumn<QString>("backwards");  // empty: no valid reading from the other end
    QTest::addColumn<QString>("backwardsLine");

    // Reversed, "braun braun rot rot" reads as 11 × 100 = 1.1 kΩ with a red 2 % tolerance.
    QTest::newRow("four-band-both-ways") << "rot rot braun braun"
                                         << "braun braun rot rot"
                                         << "1.1 KΩ 2 %";
    QTest::newRow("five-band-both-ways") << "braun schwarz schwarz braun braun"
                                         << "braun braun schwarz schwarz braun"
                                         << "110 Ω 1 %";
    QTest::newRow("first-band-no-tolerance-colour") << "gelb violett rot gold"
                                                    << ""
                                                    << "";
    // Reversed, gold, black or silver would land in a digit position, and gold would land in a
    // multiplier position that becomes a digit, so these rows expect no reading from the other
    // end.
    QTest::newRow("gold-would-be-first-digit") << "braun schwarz rot gold"
                                               << ""
                                               << "";
    QTest::newRow("black-would-be-first-digit") << "braun schwarz rot schwarz"
                                                << ""
                                                << "";
    QTest::newRow("multiplier-gold-would-be-digit") << "rot rot gold braun"
                                                    << ""
                                                    << "";
    QTest::newRow("five-band-silver-would-be-digit") << "braun schwarz schwarz silber braun"
                                                     << ""
                                                     << "";
    QTest::newRow("no-tolerance-band") << "rot rot braun"
                                       << ""
                                       << "";
    // Reversed, "braun rot blau grün" reads as 12 × 10^6 = 12 MΩ, with green as the 0.5 %
    // tolerance.
    QTest::newRow("green-first-is-half-percent") << "grün blau rot braun"
                                                 << "braun rot blau grün"
                                                 << "12 MΩ 0.5 %";
}

void TestBandCode::readsBackwards()
{
    QFETCH(QString, colours);
    QFETCH(QString, backwards);
    QFETCH(QString, backwardsLine);

    const std::vector<int> bands = coloursOf(colours);
    // The mode comes from the number of colours. The dereference relies on every row having a
    // count that modeForColourCount maps.
    const tq::BandCode code{*tq::modeForColourCount(bands.size()), bands};
    const auto reversed = tq::readBackwards(code);
    // An empty string stands for "no backwards reading", so the refused and accepted cases share
    // one comparison.
    QCOMPARE(reversed ? names(reversed->colours) : QString(), backwards);
    if (reversed) {
        QCOMPARE(reversed->mode, code.mode);
        QCOMPARE(valueLineOf(*reversed), backwardsLine);
    }
}

void TestBandCode::decodesLikeTheWindow_data()
{
    QTest::addColumn<QString>("colours");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("refused");

    QTest::newRow("four-band") << "gelb violett rot gold"
                               << "4.7 KΩ 5 %" << 0;
    QTest::newRow("no-tolerance-band-is-20pct") << "gelb violett rot"
                                                << "4.7 KΩ 20 %" << 0;
    // With no unit prefix the value line still keeps a blank before Ω: 470 × 1 is shown as "470
    // Ω".
    QTest::newRow("five-band-no-unit-keeps-blank") << "gelb violett schwarz schwarz rot"
                                                   << "470 Ω 2 %" << 0;
    // 47 × 10^-2 is written without a leading zero, as ".47 Ω".
    QTest::newRow("silver-multiplier") << "gelb violett silber blau"
                                       << ".47 Ω 0.25 %" << 0;
    // Silver cannot be a digit. The decoder counts it as one refused pick, and without a complete
    // code the tolerance shows "? %".
    QTest::newRow("silver-in-digit-refused") << "silber gelb violett rot"
                                             << "4.7 KΩ ? %" << 1;
}

void TestBandCode::decodesLikeTheWindow()
{
    QFETCH(QString, colours);
    QFETCH(QString, line);
    QFETCH(int, refused);

    const std::vector<int> bands = coloursOf(colours);
    const tq::DecodedBands decoded = tq::decodeBands({*tq::modeForColourCount(bands.size()), bands});
    QCOMPARE(QString::fromStdString(tq::valueLine(decoded.valueText, decoded.toleranceText)), line);
    QCOMPARE(decoded.refusedPicks, refused);
}

void TestBandCode::namesColoursInEveryCase_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("index");  // -1: no colour

    // Words cover German and English names, mixed case, ß and ü spelled out in ASCII, and the
    // palette captions 0–9, S and G. -1 rows check that unknown words, "10", the empty string,
    // punctuation and a trailing space are all refused.
    const std::pair<const char*, int> rows[] = {
        {"schwarz", 0}, {"BLACK", 0},   {"Braun", 1},  {"brown", 1},  {"rot", 2},     {"Red", 2},     {"orange", 3},
        {"gelb", 4},    {"yellow", 4},  {"grün", 5},   {"GRÜN", 5},   {"gruen", 5},   {"green", 5},   {"blau", 6},
        {"blue", 6},    {"violett", 7}, {"violet", 7}, {"Purple", 7}, {"grau", 8},    {"grey", 8},    {"gray", 8},
        {"weiß", 9},    {"WEISS", 9},   {"weiss", 9},  {"white", 9},  {"silber", 10}, {"silver", 10}, {"gold", 11},
        {"0", 0},       {"9", 9},       {"s", 10},     {"S", 10},     {"g", 11},      {"G", 11},      {"lila", -1},
        {"10", -1},     {"", -1},       {":", -1},     {"gelb ", -1}, {"ü", -1},
    };
    for (const auto& [word, index] : rows)
        QTest::newRow(word[0] ? word : "empty") << QString::fromUtf8(word) << index;
    // A QString cannot carry bytes that are not valid UTF-8, so this row stores nothing. The test
    // slot swaps in raw bytes by checking the row's tag.
    QTest::newRow("invalid-utf8") << QString() << -1;
}

void TestBandCode::namesColoursInEveryCase()
{
    QFETCH(QString, word);
    QFETCH(int, index);
    const std::string bytes =
        QTest::currentDataTag() == QByteArray("invalid-utf8") ? std::string("gr\xFCn") : word.toStdString();
    QCOMPARE(tq::colourForWord(bytes).value_or(-1), index);
}

// Runs the tests with a QCoreApplication only; no GUI objects are needed.
QTEST_GUILESS_MAIN(TestBandCode)
#include "tst_band_code.moc"
