// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// What --encode prints, --decode reads back as the same resistor: every value of every standard
// series at every multiplier, four, five and six bands, with and without a tolerance, both with
// the band count given to both commands and with the printed line read back as it stands.
#include "cli/command_line.h"
#include "core/decimal.h"
#include "core/standard_series.h"
#include "core/value_notation.h"

#include <QTest>

namespace {

// Whether `bands` bands can show the value: its significant digits fit the digit bands and the
// multiplier needed lies between silver (10^-2) and white (10^9).
bool showable(const tq::Decimal& ohms, int bands)
{
    const int digits = bands == 4 ? 2 : 3;
    const int multiplier = ohms.exponent() - (digits - ohms.significantDigits());
    return ohms.significantDigits() <= digits && multiplier >= -2 && multiplier <= 9;
}

QString firstLine(const std::string& text) { return QString::fromStdString(text.substr(0, text.find('\n'))); }

}  // namespace

class TestRoundTrip : public QObject {
    Q_OBJECT

private slots:
    void encodedColoursDecodeToTheSameValue_data();
    void encodedColoursDecodeToTheSameValue();
};

void TestRoundTrip::encodedColoursDecodeToTheSameValue_data()
{
    QTest::addColumn<int>("bands");           // 0: not given, the program chooses
    QTest::addColumn<QString>("tolerance");   // empty: none written
    QTest::addColumn<bool>("bandsToDecode");  // whether --decode is told the band count too

    for (const char* tolerance : {"", "5%", "1%", "0.1%"}) {
        for (int bands : {0, 4, 5}) {
            for (bool told : {false, true}) {
                if (bands == 0 && told)
                    continue;
                const QByteArray tag = QByteArray("bands-") + (bands ? QByteArray::number(bands) : "chosen") +
                                       "-tolerance-" +
                                       (*tolerance ? QByteArray(tolerance).replace('%', "pct") : "none") +
                                       (told ? "-told" : "-as-printed");
                QTest::newRow(tag.constData()) << bands << QString::fromLatin1(tolerance) << told;
            }
        }
        if (*tolerance)
            QTest::newRow(("bands-6-tolerance-" + QByteArray(tolerance).replace('%', "pct")).constData())
                << 6 << QString::fromLatin1(tolerance) << false;
    }
}

void TestRoundTrip::encodedColoursDecodeToTheSameValue()
{
    QFETCH(int, bands);
    QFETCH(QString, tolerance);
    QFETCH(bool, bandsToDecode);

    const QString program = QStringLiteral("tarvo-quarnel");
    QStringList bandOption;
    if (bands == 6)
        bandOption = {QStringLiteral("--tk"), QStringLiteral("50")};
    else if (bands)
        bandOption = {QStringLiteral("--bands"), QString::number(bands)};

    int encoded = 0;
    for (const tq::StandardSeries& series : tq::standardSeries()) {
        for (int digits : series.values) {
            for (int exponent = -4; exponent <= 10; ++exponent) {
                const tq::Decimal ohms = tq::Decimal::of(digits, exponent);
                const QString value = QString::fromStdString(ohms.toString());
                const auto encode =
                    tq::cli::runCommandLine(QStringList{program, "--encode", value, tolerance} + bandOption);
                const bool canShow =
                    bands ? showable(ohms, bands == 6 ? 5 : bands) : showable(ohms, 4) || showable(ohms, 5);
                QVERIFY2((encode.exitCode == 0) == canShow,
                         qPrintable(value + ": " + QString::fromStdString(encode.out + encode.err)));
                if (!canShow)
                    continue;
                ++encoded;

                const QString colours = firstLine(encode.out);
                const auto decode = tq::cli::runCommandLine(QStringList{program, "--decode", colours} +
                                                            (bandsToDecode ? bandOption : QStringList{}));
                QVERIFY2(decode.exitCode == 0, qPrintable(colours + ": " + QString::fromStdString(decode.err)));
                const QString line = firstLine(decode.out);
                const auto read = tq::readResistance(line.toStdString(), tq::ValueDialect::Typed);
                QVERIFY2(read, qPrintable(line));
                QVERIFY2(read.value->ohms == ohms, qPrintable(value + " → " + colours + " → " + line));
                QVERIFY2(read.value->tolerancePercent, qPrintable(colours + " → " + line + ": no tolerance"));
                const QString readTolerance = QString::fromStdString(read.value->tolerancePercent->toString()) + '%';
                const QString expected = tolerance.isEmpty() ? QStringLiteral("20%") : tolerance;
                QVERIFY2(readTolerance == expected,
                         qPrintable(value + " " + tolerance + " → " + colours + " → " + line));
            }
        }
    }
    // Each series value fits the bands at several multipliers.
    QVERIFY2(encoded > 900, qPrintable(QString::number(encoded)));
}

QTEST_GUILESS_MAIN(TestRoundTrip)
#include "tst_round_trip.moc"
