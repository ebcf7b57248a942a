// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// One pick (RX) and the repaint it causes, in the real main window under the offscreen platform.
#include "ui/app_setup.h"
#include "ui/frm_main.h"

#include <QTemporaryDir>
#include <QTest>

class BenchPick : public QObject {
    Q_OBJECT

private slots:
    void pickAndRepaint_data();
    void pickAndRepaint();
};

void BenchPick::pickAndRepaint_data()
{
    QTest::addColumn<bool>("fiveBand");
    QTest::newRow("four-band") << false;
    QTest::newRow("five-band") << true;
}

void BenchPick::pickAndRepaint()
{
    QFETCH(bool, fiveBand);
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    tq::ui::prepareApplication();
    tq::ui::frmMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (fiveBand)
        QTest::mouseClick(window.findChild<QWidget*>("O2"), Qt::LeftButton);
    const int picks[] = {4, 7, 0, 2, 11};
    int next = 0;
    QBENCHMARK
    {
        window.RX(picks[next++ % 5]);
        window.repaint();
    }
}

QTEST_MAIN(BenchPick)
#include "bench_pick.moc"
