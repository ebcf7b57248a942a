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
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QRect>("place");

    const QSize list(800, 400);
    const QSize small(300, 200);
    QTest::newRow("below-at-the-top") << QRect(100, 50, 420, 120) << list << small << QRect(100, 178, 800, 400);
    QTest::newRow("right-when-low") << QRect(100, 800, 420, 120) << list << small << QRect(528, 600, 800, 400);
    QTest::newRow("above-in-the-corner") << QRect(1300, 850, 300, 150) << list << small << QRect(800, 442, 800, 400);
    QTest::newRow("left-when-tall") << QRect(900, 0, 700, 1000) << QSize(600, 900) << small << QRect(292, 0, 600, 900);
    // Too large for any side: made smaller where most of it fits, the decoder in view.
    QTest::newRow("screen-sized") << QRect(600, 400, 400, 200) << QSize(1600, 1000) << small
                                  << QRect(0, 608, 1600, 392);
    // No side holds even the smallest window: on the screen, covering as little of the decoder as
    // it can.
    QTest::newRow("decoder-on-another-screen") << QRect(1700, 100, 400, 200) << list << small << QRect(0, 0, 800, 400);
    QTest::newRow("no-room") << QRect(600, 400, 400, 200) << QSize(1600, 1000) << QSize(700, 700)
                             << QRect(0, 0, 1600, 1000);
}

void TestListPlacement::placesBesideTheDecoder()
{
    QFETCH(QRect, decoder);
    QFETCH(QSize, window);
    QFETCH(QSize, minimum);
    QFETCH(QRect, place);
    const QRect screen(0, 0, 1600, 1000);
    const QRect placed = tq::list::placeBeside(window, minimum, decoder, screen);
    QCOMPARE(placed, place);
    QVERIFY(screen.contains(placed));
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
