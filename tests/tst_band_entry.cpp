// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "core/band_entry.h"
#include "core/palette.h"
#include "tests/fake_band_display.h"

#include <QTest>

#include <cstdint>
#include <vector>

using tq::Mode;
using tq::Rgb;

// Registers Mode with Qt's metatype system so it can serve as a column type in addColumn and
// QFETCH.
Q_DECLARE_METATYPE(tq::Mode)

namespace {

// Formats a colour as #RRGGBB in upper case, zero-padded to six hex digits, so 0x804000 becomes
// "#804000" and black becomes "#000000".
QString hex(Rgb colour) { return QStringLiteral("#%1").arg(colour, 6, 16, QLatin1Char('0')).toUpper(); }

// An independent model of one resistor entry: the accepted picks of the resistor on display, and
// its expected display computed in exact decimal arithmetic.
class ExactModel {
public:
    explicit ExactModel(Mode mode) : mode_(mode) {}

    // The digit bands are the band count minus the multiplier and tolerance bands: 2 in four-band
    // mode and 3 in five-band mode.
    int bandCount() const { return mode_ == Mode::FourBand ? 4 : 5; }
    int digitCount() const { return bandCount() - 2; }

    // Returns false when the pick must be refused.
    bool pick(int k)
    {
        // Once a resistor is complete, the next pick starts a new one at position 0.
        const bool complete = static_cast<int>(picks_.size()) == bandCount();
        const std::size_t next = complete ? 0 : picks_.size();
        // Silver (10) and gold (11) cannot be digits. A refusal returns before anything is
        // cleared, so a refused first pick after a complete resistor leaves that resistor on
        // display.
        if (static_cast<int>(next) < digitCount() && k > 9)
            return false;
        // The old picks are dropped only after the new first pick has been accepted.
        if (next == 0)
            picks_.clear();
        picks_.push_back(k);
        return true;
    }

    const std::vector<int>& picks() const { return picks_; }

    // The ring position wraps to 0 on completion: four picks in four-band mode give 0, and three
    // give 3.
    int expectedRingPos() const { return static_cast<int>(picks_.size()) % bandCount(); }

    DisplayState expected() const
    {
        const tq::ModeColours colours = tq::modeColours(mode_);
        DisplayState s;
        s.body = colours.body;
        s.bands.fill(colours.blankBand);
        // The third digit slot is shown only in five-band mode.
        s.slot3Visible = mode_ == Mode::FiveBand;
        for (std::size_t i = 0; i < picks_.size(); ++i) {
            // In four-band mode the tolerance pick (index 3) is drawn in slot 4, so slot 3 keeps
            // the blank band colour.
            const std::size_t slot = (mode_ == Mode::FourBand && i == 3) ? 4 : i;
            s.bands[slot] = tq::paletteEntry(picks_[i]).background;
        }
        // The tolerance text appears only once every band is picked, taken from the last pick's
        // palette entry. Until then it is "? %".
        s.tolerance = static_cast<int>(picks_.size()) == bandCount()
                          ? std::string(tq::paletteEntry(picks_.back()).toleranceText)
                          : "? %";
        s.value = valueText();
        return s;
    }

private:
    // The value is digits x 10^exponent, scaled by thousands and written from its decimal digits.
    std::string valueText() const
    {
        std::int64_t digits = 0;
        int exponent = 0;
        for (std::size_t i = 0; i < picks_.size(); ++i) {
            const int k = picks_[i];
            // Picks before digitCount are accumulated as decimal digits. The pick at digitCount
            // sets the exponent: 0–9 as itself, silver as -2 and gold as -1. The tolerance pick
            // does not affect the value.
            if (static_cast<int>(i) < digitCount())
                digits = digits * 10 + k;
            else if (static_cast<int>(i) == digitCount())
                exponent = k < 10 ? k : (k == tq::kSilver ? -2 : -1);
        }
        const char* units[] = {"", "K", "M", "G"};
        int unit = 0;
        // Divides by thousands while the value is at least 1000 and the exponent is not negative.
        // For yellow violet red: 47 × 10^2 = 4700 becomes 47 × 10^-1 with unit K, giving "4.7 K".
        // 9 9 9 9 in five bands steps three times, from 10^9 to 10^0, giving "999 G".
        while (unit < 3 && exponent >= 0 && digits * pow10(exponent) >= 1000) {
            exponent -= 3;
            ++unit;
        }
        // With no unit the text still ends in a space, as in "47 ", matching the display.
        return decimal(digits, exponent) + " " + units[unit];
    }

    // The exponent here is at most 9, so the result fits easily in 64 bits.
    static std::int64_t pow10(int n)
    {
        std::int64_t p = 1;
        while (n-- > 0)
            p *= 10;
        return p;
    }

    static std::string decimal(std::int64_t digits, int exponent)
    {
        // Zero is printed as "0" whatever the multiplier, so black digits show "0 ".
        if (digits == 0)
            return "0";
        std::string text = std::to_string(digits);
        if (exponent >= 0)
            return text + std::string(static_cast<std::size_t>(exponent), '0');
        const auto fractionLength = static_cast<std::size_t>(-exponent);
        // Pads with leading zeros so at least one whole digit remains: 47 with exponent -2 becomes
        // "047", split into "0" and "47".
        if (text.size() <= fractionLength)
            text.insert(0, fractionLength - text.size() + 1, '0');
        std::string whole = text.substr(0, text.size() - fractionLength);
        std::string fraction = text.substr(text.size() - fractionLength);
        // Trailing fraction zeros are removed: 100 × 10^-2 leaves "1" and then an empty fraction,
        // giving "1".
        while (!fraction.empty() && fraction.back() == '0')
            fraction.pop_back();
        // A whole part of 0 is dropped, so 0.47 is written ".47", as the display writes it.
        if (whole == "0")
            whole.clear();
        return fraction.empty() ? whole : whole + "." + fraction;
    }

    Mode mode_;
    // These are only the accepted picks of the resistor currently shown; refusals never appear
    // here.
    std::vector<int> picks_;
};

}  // namespace

class TestBandEntry : public QObject {
    Q_OBJECT

private slots:
    void paletteTable_data();
    void paletteTable();
    void modeColours();
    void resetShowsBlankResistor_data();
    void resetShowsBlankResistor();
    void pickSequences_data();
    void pickSequences();
    void resetMidEntryDiscardsDigits();
    void exhaustiveSweep_data();
    void exhaustiveSweep();
};

// One row per palette index, 0 to 11, fixing each entry's caption, name, colours, digit,
// multiplier and tolerance text.
void TestBandEntry::paletteTable_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("textColour");  // "default": none set
    QTest::addColumn<int>("digit");           // -1: none
    QTest::addColumn<QString>("multiplier");
    QTest::addColumn<QString>("tolerance");

    QTest::newRow("black") << 0 << "0"
                           << " schwarz "
                           << "#000000"
                           << "#FFFFFF" << 0 << "*1"
                           << "20 %";
    QTest::newRow("brown") << 1 << "1"
                           << " braun "
                           << "#804000"
                           << "#FFFFFF" << 1 << "*10"
                           << "1 %";
    QTest::newRow("red") << 2 << "2"
                         << " rot "
                         << "#FF0000"
                         << "#FFFFFF" << 2 << "*100"
                         << "2 %";
    QTest::newRow("orange") << 3 << "3"
                            << " orange "
                            << "#FF8000"
                            << "default" << 3 << "*1000"
                            << "20 %";
    QTest::newRow("yellow") << 4 << "4"
                            << " gelb "
                            << "#FFFF00"
                            << "default" << 4 << "*10000"
                            << "20 %";
    QTest::newRow("green") << 5 << "5"
                           << " grün "
                           << "#00FF00"
                           << "default" << 5 << "*100000"
                           << "0.5 %";
    QTest::newRow("blue") << 6 << "6"
                          << " blau "
                          << "#0000FF"
                          << "#FFFFFF" << 6 << "*1000000"
                          << "0.25 %";
    QTest::newRow("violet") << 7 << "7"
                            << " violett "
                            << "#C000C0"
                            << "#FFFFFF" << 7 << "*10000000"
                            << "0.1 %";
    QTest::newRow("grey") << 8 << "8"
                          << " grau "
                          << "#707070"
                          << "#FFFFFF" << 8 << "*100000000"
                          << "20 %";
    QTest::newRow("white") << 9 << "9"
                           << " weiß "
                           << "#FFFFFF"
                           << "default" << 9 << "*1000000000"
                           << "20 %";
    QTest::newRow("silver") << 10 << "S"
                            << " silber "
                            << "#C0C0C0"
                            << "default" << -1 << "/100"
                            << "10 %";
    QTest::newRow("gold") << 11 << "G"
                          << " gold "
                          << "#808000"
                          << "default" << -1 << "/10"
                          << "5 %";
}

void TestBandEntry::paletteTable()
{
    QFETCH(int, index);
    const tq::PaletteEntry& e = tq::paletteEntry(index);
    const auto text = [](std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); };

    QTEST(text(e.caption), "caption");
    QTEST(text(e.colourName), "name");
    QTEST(hex(e.background), "background");
    QTEST(e.textColour ? hex(*e.textColour) : QStringLiteral("default"), "textColour");
    QTEST(e.digit.value_or(-1), "digit");
    // The multiplier is written as its operation sign followed by its factor, so gold appears as
    // "/10" and red as "*100".
    const QString op = e.multiplier.op == tq::Multiplier::Op::Multiply ? "*" : "/";
    QTEST(op + QString::number(e.multiplier.factor), "multiplier");
    QTEST(text(e.toleranceText), "tolerance");
}

// Each mode has its own body colour and its own colour for a band not yet picked.
void TestBandEntry::modeColours()
{
    QCOMPARE(hex(tq::modeColours(Mode::FourBand).body), "#FFFFC0");
    QCOMPARE(hex(tq::modeColours(Mode::FourBand).blankBand), "#FFFF80");
    QCOMPARE(hex(tq::modeColours(Mode::FiveBand).body), "#E0E0FF");
    QCOMPARE(hex(tq::modeColours(Mode::FiveBand).blankBand), "#D0D0FF");
}

void TestBandEntry::resetShowsBlankResistor_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("expected");
    QTest::newRow("four-band") << Mode::FourBand
                               << "body #FFFFC0 bands #FFFF80 #FFFF80 #FFFF80 #FFFF80 #FFFF80 slot3 hidden "
                                  "value \"0 \" tolerance \"? %\"";
    QTest::newRow("five-band") << Mode::FiveBand
                               << "body #E0E0FF bands #D0D0FF #D0D0FF #D0D0FF #D0D0FF #D0D0FF slot3 shown "
                                  "value \"0 \" tolerance \"? %\"";
}

void TestBandEntry::resetShowsBlankResistor()
{
    QFETCH(Mode, mode);
    FakeBandDisplay display(mode);
    tq::BandEntry entry(display);
    // RingPos is set to a nonzero value first, so the check that it is 0 afterwards means
    // something.
    entry.RingPos = 3;
    entry.RR();
    QTEST(display.state.describe(), "expected");
    QCOMPARE(entry.RingPos, 0);
}

void TestBandEntry::pickSequences_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QList<int>>("picks");
    QTest::addColumn<QStringList>("values");  // value text after each pick
    QTest::addColumn<QString>("tolerance");   // after the last pick
    QTest::addColumn<QStringList>("bands");   // slots 0-4 after the last pick
    QTest::addColumn<int>("ringPos");

    // These are the blank band colours for four-band and five-band mode, as fixed in modeColours.
    const QString y4 = "#FFFF80";
    const QString b5 = "#D0D0FF";
    const auto four = Mode::FourBand;
    const auto five = Mode::FiveBand;

    QTest::newRow("4-yellow-violet-red-gold")
        << four << QList<int>{4, 7, 2, 11} << QStringList{"4 ", "47 ", "4.7 K", "4.7 K"} << "5 %"
        << QStringList{"#FFFF00", "#C000C0", "#FF0000", y4, "#808000"} << 0;
    // A fifth pick after a complete four-band resistor starts a new one. Brown goes into slot 0,
    // the other slots go blank, the tolerance resets and RingPos is 1.
    QTest::newRow("4-complete-then-brown-starts-new")
        << four << QList<int>{4, 7, 2, 11, 1} << QStringList{"4 ", "47 ", "4.7 K", "4.7 K", "1 "} << "? %"
        << QStringList{"#804000", y4, y4, y4, y4} << 1;
    QTest::newRow("4-silver-gold-first-refused")
        << four << QList<int>{10, 11} << QStringList{"0 ", "0 "} << "? %" << QStringList{y4, y4, y4, y4, y4} << 0;
    QTest::newRow("4-silver-gold-after-complete-refused")
        << four << QList<int>{4, 7, 2, 11, 10, 11} << QStringList{"4 ", "47 ", "4.7 K", "4.7 K", "4.7 K", "4.7 K"}
        << "5 %" << QStringList{"#FFFF00", "#C000C0", "#FF0000", y4, "#808000"} << 0;
    // Gold is refused as the second digit. The following black is taken as that digit, giving "10
    // " at position 2.
    QTest::newRow("4-gold-refused-in-second-digit") << four << QList<int>{1, 11, 0} << QStringList{"1 ", "1 ", "10 "}
                                                    << "? %" << QStringList{"#804000", "#000000", y4, y4, y4} << 2;
    // A gold multiplier divides by ten, so 10 becomes "1 ". Silver as the tolerance gives 10 %.
    QTest::newRow("4-brown-black-gold-silver")
        << four << QList<int>{1, 0, 11, 10} << QStringList{"1 ", "10 ", "1 ", "1 "} << "10 %"
        << QStringList{"#804000", "#000000", "#808000", y4, "#C0C0C0"} << 0;
    QTest::newRow("4-yellow-violet-silver-blue")
        << four << QList<int>{4, 7, 10, 6} << QStringList{"4 ", "47 ", ".47 ", ".47 "} << "0.25 %"
        << QStringList{"#FFFF00", "#C000C0", "#C0C0C0", y4, "#0000FF"} << 0;
    QTest::newRow("4-red-red-silver") << four << QList<int>{2, 2, 10} << QStringList{"2 ", "22 ", ".22 "} << "? %"
                                      << QStringList{"#FF0000", "#FF0000", "#C0C0C0", y4, y4} << 3;
    QTest::newRow("4-brown-black-silver") << four << QList<int>{1, 0, 10} << QStringList{"1 ", "10 ", ".1 "} << "? %"
                                          << QStringList{"#804000", "#000000", "#C0C0C0", y4, y4} << 3;
    QTest::newRow("4-brown-black-yellow") << four << QList<int>{1, 0, 4} << QStringList{"1 ", "10 ", "100 K"} << "? %"
                                          << QStringList{"#804000", "#000000", "#FFFF00", y4, y4} << 3;
    QTest::newRow("4-brown-black-green") << four << QList<int>{1, 0, 5} << QStringList{"1 ", "10 ", "1 M"} << "? %"
                                         << QStringList{"#804000", "#000000", "#00FF00", y4, y4} << 3;
    QTest::newRow("4-brown-red-red") << four << QList<int>{1, 2, 2} << QStringList{"1 ", "12 ", "1.2 K"} << "? %"
                                     << QStringList{"#804000", "#FF0000", "#FF0000", y4, y4} << 3;
    QTest::newRow("4-white-white-white") << four << QList<int>{9, 9, 9} << QStringList{"9 ", "99 ", "99 G"} << "? %"
                                         << QStringList{"#FFFFFF", "#FFFFFF", "#FFFFFF", y4, y4} << 3;
    QTest::newRow("4-black-everywhere") << four << QList<int>{0, 0, 0, 0} << QStringList{"0 ", "0 ", "0 ", "0 "}
                                        << "20 %" << QStringList{"#000000", "#000000", "#000000", y4, "#000000"} << 0;
    // A leading black digit is kept: 04 × 100 is shown as "400 ".
    QTest::newRow("4-black-yellow-red") << four << QList<int>{0, 4, 2} << QStringList{"0 ", "4 ", "400 "} << "? %"
                                        << QStringList{"#000000", "#FFFF00", "#FF0000", y4, y4} << 3;
    QTest::newRow("5-white-four-times") << five << QList<int>{9, 9, 9, 9} << QStringList{"9 ", "99 ", "999 ", "999 G"}
                                        << "? %" << QStringList{"#FFFFFF", "#FFFFFF", "#FFFFFF", "#FFFFFF", b5} << 4;
    QTest::newRow("5-brown-black-black-brown-brown")
        << five << QList<int>{1, 0, 0, 1, 1} << QStringList{"1 ", "10 ", "100 ", "1 K", "1 K"} << "1 %"
        << QStringList{"#804000", "#000000", "#000000", "#804000", "#804000"} << 0;
    QTest::newRow("5-yellow-violet-black-black-red")
        << five << QList<int>{4, 7, 0, 0, 2} << QStringList{"4 ", "47 ", "470 ", "470 ", "470 "} << "2 %"
        << QStringList{"#FFFF00", "#C000C0", "#000000", "#000000", "#FF0000"} << 0;
    // Silver is refused as the third digit. Black fills that digit, giving 100. Silver is then
    // accepted as the multiplier, 100 / 100 = "1 ", and gold ends the resistor at 5 %.
    QTest::newRow("5-silver-refused-in-third-digit")
        << five << QList<int>{1, 0, 10, 0, 10, 11} << QStringList{"1 ", "10 ", "10 ", "100 ", "1 ", "1 "} << "5 %"
        << QStringList{"#804000", "#000000", "#000000", "#C0C0C0", "#808000"} << 0;
    QTest::newRow("5-yellow-violet-green-gold")
        << five << QList<int>{4, 7, 5, 11} << QStringList{"4 ", "47 ", "475 ", "47.5 "} << "? %"
        << QStringList{"#FFFF00", "#C000C0", "#00FF00", "#808000", b5} << 4;
    QTest::newRow("5-brown-black-black-silver")
        << five << QList<int>{1, 0, 0, 10} << QStringList{"1 ", "10 ", "100 ", "1 "} << "? %"
        << QStringList{"#804000", "#000000", "#000000", "#C0C0C0", b5} << 4;
}

void TestBandEntry::pickSequences()
{
    QFETCH(Mode, mode);
    QFETCH(QList<int>, picks);
    QFETCH(QStringList, values);

    FakeBandDisplay display(mode);
    tq::BandEntry entry(display);
    entry.RR();
    // The value text is checked after every pick, not only at the end.
    for (qsizetype i = 0; i < picks.size(); ++i) {
        entry.RX(picks[i]);
        QCOMPARE(QString::fromStdString(display.state.value), values[i]);
    }
    QTEST(QString::fromStdString(display.state.tolerance), "tolerance");
    QStringList bands;
    for (Rgb band : display.state.bands)
        bands << hex(band);
    QTEST(bands, "bands");
    // Whatever the picks, the body colour and slot 3 visibility stay those of the mode.
    QCOMPARE(display.state.slot3Visible, mode == Mode::FiveBand);
    QCOMPARE(hex(display.state.body), hex(tq::modeColours(mode).body));
    QTEST(entry.RingPos, "ringPos");
}

void TestBandEntry::resetMidEntryDiscardsDigits()
{
    FakeBandDisplay display(Mode::FourBand);
    tq::BandEntry entry(display);
    entry.RR();
    entry.RX(4);
    entry.RX(7);
    // The second RR comes halfway through an entry; the test expects the blank display and
    // position 0, and the next pick to land in slot 0.
    entry.RR();
    QCOMPARE(display.state.describe(),
             "body #FFFFC0 bands #FFFF80 #FFFF80 #FFFF80 #FFFF80 #FFFF80 slot3 hidden value \"0 \" tolerance \"? %\"");
    QCOMPARE(entry.RingPos, 0);
    entry.RX(2);
    QCOMPARE(QString::fromStdString(display.state.value), "2 ");
    QCOMPARE(hex(display.state.bands[0]), "#FF0000");
}

void TestBandEntry::exhaustiveSweep_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<int>("length");
    // Each row tries kPaletteSize raised to `length` sequences, which is enough picks to complete
    // one resistor in that mode.
    QTest::newRow("four-band-12^4") << Mode::FourBand << 4;
    QTest::newRow("five-band-12^5") << Mode::FiveBand << 5;
}

// Every sequence of `length` picks, entered twice in a row so that each one also runs from the
// state the sequence itself left (completed resistors, refusals, half entries).
void TestBandEntry::exhaustiveSweep()
{
    QFETCH(Mode, mode);
    QFETCH(int, length);

    int sequences = 1;
    for (int i = 0; i < length; ++i)
        sequences *= tq::kPaletteSize;

    std::vector<int> picks(static_cast<std::size_t>(length));
    for (int n = 0; n < sequences; ++n) {
        // Reads n as digits in base kPaletteSize, lowest digit first, to get the picks of sequence
        // n.
        for (int i = 0, rest = n; i < length; ++i, rest /= tq::kPaletteSize)
            picks[static_cast<std::size_t>(i)] = rest % tq::kPaletteSize;

        FakeBandDisplay display(mode);
        tq::BandEntry entry(display);
        entry.RR();
        ExactModel model(mode);
        for (int round = 0; round < 2; ++round) {
            for (int k : picks) {
                // The state before the pick is saved so a refused pick can be shown to have
                // changed nothing.
                const DisplayState before = display.state;
                const int posBefore = entry.RingPos;
                const double valueBefore = entry.RingValue;
                // The model decides first, so the expected refusal is known before RX runs.
                const bool accepted = model.pick(k);
                entry.RX(k);
                const DisplayState expected = model.expected();
                // The display, the ring position and the colours the entry reports must all match
                // the model after every pick.
                if (display.state != expected || entry.RingPos != model.expectedRingPos() ||
                    entry.entered().colours != model.picks()) {
                    const QString report =
                        QStringLiteral("sequence %1, pick %2\ngot      %3 RingPos %4\nexpected %5 RingPos %6")
                            .arg(n)
                            .arg(k)
                            .arg(display.state.describe())
                            .arg(entry.RingPos)
                            .arg(expected.describe())
                            .arg(model.expectedRingPos());
                    QFAIL(qPrintable(report));
                }
                // After a refusal, the display, RingPos and RingValue must be exactly as before.
                // Comparing the double exactly is valid because an untouched value compares equal.
                if (!accepted &&
                    (display.state != before || entry.RingPos != posBefore || entry.RingValue != valueBefore))
                    QFAIL(qPrintable(QStringLiteral("refused pick %1 changed the entry in sequence %2").arg(k).arg(n)));
            }
        }
    }
}

// Runs without any application object, since FakeBandDisplay needs none.
QTEST_APPLESS_MAIN(TestBandEntry)
#include "tst_band_entry.moc"
