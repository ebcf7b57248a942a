// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// Where the list window opens beside the decoder: clear of it where the screen allows, always wholly
// on the screen.
#include "list_window/list_placement.h"

#include <QTest>

class TestListPlacement : public QObject {
    Q_OBJECT

private slots:
    void placesBesideTheDecoder_data();
    void placesBesideTheDecoder();
    void fitsTheScreen();
    void aSecondListCascades();
};

void TestListPlacement::placesBesideTheDecoder_data()
{
    QTest::addColumn<QRect>("decoder");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPoint>("place");

    const QSize list(800, 400);
    QTest::newRow("below-at-the-top") << QRect(100, 50, 420, 120) << list << QPoint(100, 178);
    QTest::newRow("right-when-low") << QRect(100, 800, 420, 120) << list << QPoint(528, 600);
    QTest::newRow("above-in-the-corner") << QRect(1300, 850, 300, 150) << list << QPoint(800, 442);
    QTest::newRow("left-when-tall") << QRect(900, 0, 700, 1000) << QSize(600, 900) << QPoint(292, 0);
    // No room anywhere: on the screen, covering as little of the decoder as it can.
    QTest::newRow("screen-sized") << QRect(600, 400, 400, 200) << QSize(1600, 1000) << QPoint(0, 0);
}

void TestListPlacement::placesBesideTheDecoder()
{
    QFETCH(QRect, decoder);
    QFETCH(QSize, window);
    QFETCH(QPoint, place);
    const QRect screen(0, 0, 1600, 1000);
    const QPoint placed = tq::list::placeBeside(window, decoder, screen);
    QCOMPARE(placed, place);
    QVERIFY(screen.contains(QRect(placed, window)));
}

void TestListPlacement::fitsTheScreen()
{
    const QRect screen(0, 0, 1600, 1000);
    QCOMPARE(tq::list::fittedSize(QSize(900, 500), screen), QSize(900, 500));
    QCOMPARE(tq::list::fittedSize(QSize(2000, 1500), screen), QSize(1440, 900));
}

void TestListPlacement::aSecondListCascades()
{
    const QRect screen(0, 0, 1600, 1000);
    QCOMPARE(tq::list::cascadedFrom(QRect(100, 100, 800, 600), 30, screen), QPoint(130, 130));
    // At the screen's corner it stays on the screen.
    QCOMPARE(tq::list::cascadedFrom(QRect(800, 400, 800, 600), 30, screen), QPoint(800, 400));
}

QTEST_GUILESS_MAIN(TestListPlacement)
#include "tst_list_placement.moc"
