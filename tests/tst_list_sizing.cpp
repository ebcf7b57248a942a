// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// How the list window sizes its table, without the window: the first size, the height of a
// wrapping row, and fitting the rows again once the hints column has another width.
#include "list_window/list_sizing.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTest>

#include <cmath>

using tq::list::TableMeasures;

class TestListSizing : public QObject {
    Q_OBJECT

private slots:
    void firstSize_data();
    void firstSize();
    void rowsGrowForWrappedCells();
    void rowsAreFittedAgainWhenTheHintsChangeWidth();
};

void TestListSizing::firstSize_data()
{
    QTest::addColumn<int>("fixedWidth");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QSize>("largest");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("hints");

    // The hints are 500 px long on one line; every row is one 20 px line per line of hints.
    QTest::newRow("room-for-everything") << 600 << 10 << QSize(1600, 1000) << QSize(1100, 340) << 500;
    QTest::newRow("hints-wrap-in-the-room-left") << 600 << 10 << QSize(850, 1000) << QSize(850, 540) << 250;
    // Past the screen's height the rows scroll: the scroll bar takes 14 px from the hints, which
    // then wrap; only rows up to the largest height are counted.
    QTest::newRow("rows-scroll") << 600 << 30 << QSize(1100, 600) << QSize(1100, 740) << 486;
    // No room for the hints at all: they keep their width, the table scrolls sideways.
    QTest::newRow("no-room-for-hints") << 600 << 10 << QSize(620, 1000) << QSize(620, 355) << 500;
    QTest::newRow("never-below-480x320") << 100 << 1 << QSize(400, 1000) << QSize(480, 320) << 300;
}

void TestListSizing::firstSize()
{
    QFETCH(int, fixedWidth);
    QFETCH(int, rows);
    QFETCH(QSize, largest);
    QFETCH(QSize, size);
    QFETCH(int, hints);

    TableMeasures measures;
    measures.fixedWidth = fixedWidth;
    measures.hintsNaturalWidth = 500;
    measures.minimumColumnWidth = 30;
    measures.tableChromeHeight = 40;
    measures.horizontalScrollBarHeight = 15;
    measures.verticalScrollBarWidth = 14;
    measures.around = 100;
    int lastHints = -1;
    const auto rowsHeight = [&](int hintsWidth, int limit) {
        lastHints = hintsWidth;
        const int rowHeight = 20 * int(std::ceil(500.0 / hintsWidth));
        int height = 0;
        for (int row = 0; row < rows && height <= limit; ++row)
            height += rowHeight;
        return height;
    };

    const tq::list::FirstSize first = tq::list::firstSize(measures, largest, rowsHeight);
    QCOMPARE(first.size, size);
    QCOMPARE(first.hintsWidth, hints);
    // The window leaves its hints column at the width the rows were last measured with.
    QCOMPARE(lastHints, hints);
}

void TestListSizing::rowsGrowForWrappedCells()
{
    const QFont font = QApplication::font();
    const QFontMetrics metrics(font);
    const int minimum = metrics.lineSpacing() + 20;
    const QString hint = QStringLiteral("Achtung: Spiegelzwilling von 120 Ω, von der anderen Seite gelesen");
    const int oneLine = metrics.horizontalAdvance(hint) + 8 + 2;

    QCOMPARE(tq::list::fittedRowHeight({}, font, minimum), minimum);
    QCOMPARE(tq::list::fittedRowHeight({{hint, oneLine, false}}, font, minimum), minimum);
    // The tallest cell decides.
    const int wrapped =
        tq::list::fittedRowHeight({{QStringLiteral("R1"), 200, false}, {hint, oneLine / 3, false}}, font, minimum);
    QVERIFY2(wrapped >= 3 * metrics.lineSpacing() + 8, qPrintable(QString::number(wrapped)));
    // A bold cell is measured in bold: wider letters, a second line in the same column.
    QVERIFY(tq::list::fittedRowHeight({{hint, oneLine, true}}, font, 0) >
            tq::list::fittedRowHeight({{hint, oneLine, false}}, font, 0));
}

void TestListSizing::rowsAreFittedAgainWhenTheHintsChangeWidth()
{
    QStandardItemModel model(0, 3);
    QHeaderView header(Qt::Horizontal);
    header.setModel(&model);
    header.setStretchLastSection(true);
    header.resize(300, 20);
    header.show();
    int refits = 0;
    auto* watch = new tq::list::ColumnWidthWatch(&header, 2, [&] { ++refits; });
    QCoreApplication::processEvents();
    refits = 0;
    watch->fitted();

    header.resize(420, 20);
    QCOMPARE(refits, 0);  // not before the header has its new widths
    QTRY_COMPARE(refits, 1);
    QCOMPARE(header.sectionSize(2), 420 - header.sectionSize(0) - header.sectionSize(1));

    // Taller, not wider: the hints keep their width, the rows their heights.
    watch->fitted();
    header.resize(420, 30);
    QCoreApplication::processEvents();
    QCOMPARE(refits, 1);

    // The column the rows were fitted to is what counts, not the header's last size.
    header.resize(500, 30);
    QTRY_COMPARE(refits, 2);
}

QTEST_MAIN(TestListSizing)
#include "tst_list_sizing.moc"
