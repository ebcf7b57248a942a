// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "window_start/platform_choice.h"

#include <QTest>

// Each row gives the four inputs, in the order of preferredPlatform's brace-initialised argument,
// and the platform list expected; an empty expectation means that no choice is made.
class TestPlatformChoice : public QObject {
    Q_OBJECT

private slots:
    void choice_data();
    void choice();
};

void TestPlatformChoice::choice_data()
{
    QTest::addColumn<QByteArray>("qpa");
    QTest::addColumn<QByteArray>("session");
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("platform");

    // With a Wayland session or socket and also an X display, the rows expect "xcb;wayland", a Qt
    // platform list that is tried from left to right.
    QTest::newRow("wayland-with-xwayland") << QByteArray() << QByteArray("wayland") << QByteArray("wayland-0")
                                           << QByteArray(":0") << QByteArray("xcb;wayland");
    QTest::newRow("wayland-display-only")
        << QByteArray() << QByteArray() << QByteArray("wayland-0") << QByteArray(":1") << QByteArray("xcb;wayland");
    // Without an X display no list is offered, even in a Wayland session.
    QTest::newRow("wayland-without-x-server")
        << QByteArray() << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray() << QByteArray();
    // A platform already given in qpa is left alone: both of these rows expect nothing.
    QTest::newRow("user-chose-wayland") << QByteArray("wayland") << QByteArray("wayland") << QByteArray("wayland-0")
                                        << QByteArray(":0") << QByteArray();
    QTest::newRow("user-chose-offscreen")
        << QByteArray("offscreen") << QByteArray("wayland") << QByteArray() << QByteArray(":0") << QByteArray();
    QTest::newRow("x11-session") << QByteArray() << QByteArray("x11") << QByteArray() << QByteArray(":0")
                                 << QByteArray();
    QTest::newRow("tty") << QByteArray() << QByteArray("tty") << QByteArray() << QByteArray() << QByteArray();
}

void TestPlatformChoice::choice()
{
    QFETCH(QByteArray, qpa);
    QFETCH(QByteArray, session);
    QFETCH(QByteArray, wayland);
    QFETCH(QByteArray, display);
    QTEST(tq::start::preferredPlatform({qpa, session, wayland, display}), "platform");
}

// No application object is created for this test.
QTEST_APPLESS_MAIN(TestPlatformChoice)
#include "tst_platform_choice.moc"
