// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// The CSV the program writes: cells from a downloaded list never run as formulas where the file is
// opened, numbers stay numbers.
#include "files/csv_record.h"

#include <QTest>

// Table-driven check of tq::files::csvRecord: the _data slot supplies pairs of a cell and its
// expected text, and writesFormulasAsText runs once for each row.
class TestCsvRecord : public QObject {
    Q_OBJECT

private slots:
    void writesFormulasAsText_data();
    void writesFormulasAsText();
};

void TestCsvRecord::writesFormulasAsText_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("written");

    QTest::newRow("plain") << "R1, R2"
                           << "\"R1, R2\"";
    // Every cell is expected in quotes with inner quotes doubled, so =HYPERLINK("x") becomes
    // "'=HYPERLINK(""x"")", with an apostrophe before the equals sign.
    QTest::newRow("equals") << "=HYPERLINK(\"x\")"
                            << "\"'=HYPERLINK(\"\"x\"\")\"";
    QTest::newRow("at") << "@SUM(1,1)*cmd|x!A0"
                        << "\"'@SUM(1,1)*cmd|x!A0\"";
    QTest::newRow("minus-reference") << "-R4"
                                     << "\"'-R4\"";
    QTest::newRow("plus-sum") << "+1+1"
                              << "\"'+1+1\"";
    QTest::newRow("tab") << "\t=1"
                         << "\"'\t=1\"";
    QTest::newRow("carriage-return") << "\r=1"
                                     << "\"'\r=1\"";
    // A plain signed number is expected without the apostrophe, while -R4 above and -1 followed by
    // a line below are expected with one.
    QTest::newRow("negative-number") << "-4.96"
                                     << "\"-4.96\"";
    QTest::newRow("number-then-a-line") << "-1\n=1"
                                        << "\"'-1\n=1\"";
    QTest::newRow("signed-exponent") << "+1.5e-3"
                                     << "\"+1.5e-3\"";
    // An empty cell is still expected as a pair of quotes.
    QTest::newRow("empty") << ""
                           << "\"\"";
}

void TestCsvRecord::writesFormulasAsText()
{
    QFETCH(QString, cell);
    QFETCH(QString, written);
    // The fixed first cell "x" makes every expected record start with "x", and end with CRLF.
    const std::string record = tq::files::csvRecord({"x", cell.toStdString()});
    QCOMPARE(QString::fromStdString(record), "\"x\"," + written + "\r\n");
}

QTEST_GUILESS_MAIN(TestCsvRecord)
#include "tst_csv_record.moc"
