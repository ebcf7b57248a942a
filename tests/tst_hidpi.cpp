// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// Runs once per scale factor (QT_SCALE_FACTOR 1 and 2): the layout stays the same in logical
// pixels, and bands, lines and pointers land on whole device pixels.
#include "tests/widget_helpers.h"

#include "tests/recording_store.h"
#include "ui/app_setup.h"
#include "ui/frm_main.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <memory>

using tq::ui::frmMain;

class TestHiDpi : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void windowKeepsItsLogicalSize();
    void bandsLandWhereTheLayoutPutsThem_data();
    void bandsLandWhereTheLayoutPutsThem();
    void outlineIsSharp();
    void pointersAndIconMatchTheScale();

private:
    QColor at(const QPoint& logical, const QPoint& inside = {}) const;

    std::unique_ptr<QTemporaryDir> config_;
    RecordingStore store_;
    std::unique_ptr<frmMain> window_;
    QImage shot_;
    int scale_ = 1;
};

void TestHiDpi::initTestCase()
{
    scale_ = qEnvironmentVariableIntValue("QT_SCALE_FACTOR");
    QVERIFY2(scale_ == 1 || scale_ == 2, "run with QT_SCALE_FACTOR set to 1 or 2");
    tq::ui::prepareApplication();
    config_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_->path()));
    window_ = std::make_unique<frmMain>(store_);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    for (int i : {4, 7, 2, 11})
        QTest::mouseClick(child(window_.get(), QStringLiteral("RC(%1)").arg(i)), Qt::LeftButton);
    shot_ = window_->grab().toImage();
}

void TestHiDpi::cleanupTestCase() { window_.reset(); }

// The colour of the device pixel at a logical position, plus an offset in device pixels.
QColor TestHiDpi::at(const QPoint& logical, const QPoint& inside) const
{
    return shot_.pixelColor(logical * scale_ + inside);
}

void TestHiDpi::windowKeepsItsLogicalSize()
{
    QCOMPARE(window_->size(), QSize(415, 121));
    QCOMPARE(window_->devicePixelRatio(), qreal(scale_));
    QCOMPARE(shot_.size(), QSize(415, 121) * scale_);
}

void TestHiDpi::bandsLandWhereTheLayoutPutsThem_data()
{
    QTest::addColumn<int>("left");  // logical x of the band's first column within the window
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("colour");
    const int drawing = 6 + 12;
    QTest::newRow("slot-0") << drawing + 42 << 13 << "#FFFF00";
    QTest::newRow("slot-1") << drawing + 62 << 13 << "#C000C0";
    QTest::newRow("slot-2") << drawing + 82 << 13 << "#FF0000";
    QTest::newRow("slot-4") << drawing + 128 << 17 << "#808000";
}

// Every device pixel of the band's columns has its colour, and the columns beside it do not.
void TestHiDpi::bandsLandWhereTheLayoutPutsThem()
{
    QFETCH(int, left);
    QFETCH(int, width);
    QFETCH(QString, colour);
    const int y = 2 + 38 + 18;
    QCOMPARE(hexColour(at({left, y})), colour);
    QCOMPARE(hexColour(at({left + width - 1, y}, {scale_ - 1, 0})), colour);
    QCOMPARE(hexColour(at({left - 1, y}, {scale_ - 1, 0})), "#FFFFC0");
    QCOMPARE(hexColour(at({left + width, y})), "#FFFFC0");
}

void TestHiDpi::outlineIsSharp()
{
    const QPoint drawing(6 + 12, 2 + 38);
    // Upper edge: one logical row, every device row of it black, the body right below.
    for (int dy = 0; dy < scale_; ++dy)
        QCOMPARE(hexColour(at(drawing + QPoint(36, 0), {0, dy})), "#000000");
    QCOMPARE(hexColour(at(drawing + QPoint(36, 1))), "#FFFFC0");
    // Left lead: two logical rows (17 and 18), black from the first device row to the last.
    QCOMPARE(hexColour(at(drawing + QPoint(10, 17))), "#000000");
    QCOMPARE(hexColour(at(drawing + QPoint(10, 18), {0, scale_ - 1})), "#000000");
    QCOMPARE(at(drawing + QPoint(10, 16), {0, scale_ - 1}), window_->palette().color(QPalette::Window));
}

void TestHiDpi::pointersAndIconMatchTheScale()
{
    const QCursor hand = child(window_.get(), "RC(3)")->cursor();
    QCOMPARE(hand.pixmap().size(), QSize(32, 32) * scale_);
    QCOMPARE(hand.pixmap().devicePixelRatio(), qreal(scale_));
    QCOMPARE(hand.hotSpot(), QPoint(5, 0));
    // The hot spot is the fingertip at every scale.
    QCOMPARE(hexColour(hand.pixmap().toImage().pixelColor(QPoint(5, 0) * scale_)), "#000000");
    const QPixmap icon = window_->windowIcon().pixmap(QSize(32, 32), qreal(scale_));
    QCOMPARE(icon.size(), QSize(32, 32) * scale_);
}

QTEST_MAIN(TestHiDpi)
#include "tst_hidpi.moc"
