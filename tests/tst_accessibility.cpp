// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "tests/widget_helpers.h"

#include "tests/recording_store.h"
#include "ui/app_setup.h"
#include "ui/frm_info.h"
#include "ui/frm_main.h"

#include <QAccessible>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

using tq::ui::frmMain;

namespace {

// When a widget has no interface, this placeholder makes the comparison fail with a readable value
// instead of dereferencing null.
QString spoken(QWidget* widget, QAccessible::Text which)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(which) : QStringLiteral("<no accessible interface>");
}

}  // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void controlsHaveNames_data();
    void controlsHaveNames();
    void bandsAndTextsFollowTheEntry();

private:
    std::unique_ptr<QTemporaryDir> config_;
    RecordingStore store_;
    std::unique_ptr<frmMain> window_;
};

void TestAccessibility::initTestCase() { tq::ui::prepareApplication(); }

// Each test gets a new temporary folder as XDG_CONFIG_HOME, so anything placed under that path
// starts empty. store_ is a member of the test object and is not reset between tests, so its call
// log builds up over all of them.
void TestAccessibility::init()
{
    config_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_->path()));
    window_ = std::make_unique<frmMain>(store_);
    window_->show();
    // The window must be exposed before clicks and accessible texts reflect what it shows.
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void TestAccessibility::cleanup()
{
    // The window goes first, so it is destroyed while its config folder still exists.
    window_.reset();
    config_.reset();
}

void TestAccessibility::controlsHaveNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    QTest::newRow("black") << "RC(0)"
                           << "schwarz"
                           << "Taste 0";
    QTest::newRow("red") << "RC(2)"
                         << "rot"
                         << "Taste 2";
    QTest::newRow("green") << "RC(5)"
                           << "grün"
                           << "Taste 5";
    QTest::newRow("white") << "RC(9)"
                           << "weiß"
                           << "Taste 9";
    QTest::newRow("silver") << "RC(10)"
                            << "silber"
                            << "Taste S";
    QTest::newRow("gold") << "RC(11)"
                          << "gold"
                          << "Taste G";
    // Before any entry, every ring is described as "leer".
    QTest::newRow("ring-1") << "RCx(0)"
                            << "Ring 1"
                            << "leer";
    QTest::newRow("ring-4") << "RCx(3)"
                            << "Ring 4"
                            << "leer";
    QTest::newRow("tolerance-band") << "RCx(4)"
                                    << "Toleranz"
                                    << "leer";
    // A new window names its value field "0 Ohm" and its tolerance field "? %".
    QTest::newRow("value") << "RL"
                           << "0 Ohm"
                           << "Widerstandswert";
    QTest::newRow("tolerance") << "TL"
                               << "? %"
                               << "Toleranz";
    QTest::newRow("info") << "LI"
                          << "Info"
                          << "";
    QTest::newRow("four-band") << "O1"
                               << "4 Ringe"
                               << "";
    QTest::newRow("five-band") << "O2"
                               << "5 Ringe"
                               << "";
    QTest::newRow("new") << "cRst"
                         << "Neu"
                         << "";
    QTest::newRow("close") << "cEnd"
                           << "Beenden"
                           << "";
}

void TestAccessibility::controlsHaveNames()
{
    QFETCH(QString, control);
    QFETCH(QString, description);
    QWidget* widget = child(window_.get(), control);
    QTEST(spoken(widget, QAccessible::Name), "name");
    if (!description.isEmpty())
        QCOMPARE(spoken(widget, QAccessible::Description), description);
}

void TestAccessibility::bandsAndTextsFollowTheEntry()
{
    // The keys 4, 7 and 2 fill rings 1 to 3 with yellow, violet and red, and 11 (gold) fills the
    // tolerance band. Ring 4 stays "leer". This reads as 47 × 10² = 4700 Ω, spoken as "4.7 KOhm",
    // with gold giving "5 %".
    for (int i : {4, 7, 2, 11})
        QTest::mouseClick(child(window_.get(), QStringLiteral("RC(%1)").arg(i)), Qt::LeftButton);
    QStringList colours;
    for (int slot = 0; slot < 5; ++slot)
        colours << spoken(child(window_.get(), QStringLiteral("RCx(%1)").arg(slot)), QAccessible::Description);
    QCOMPARE(colours, (QStringList{"gelb", "violett", "rot", "leer", "gold"}));
    QCOMPARE(spoken(child(window_.get(), "RL"), QAccessible::Name), "4.7 KOhm");
    QCOMPARE(spoken(child(window_.get(), "TL"), QAccessible::Name), "5 %");
    QCOMPARE(spoken(child(window_.get(), "Picture1"), QAccessible::Name), "Programmsymbol");
}

// QTEST_MAIN creates the application object. The moc include is needed because the Q_OBJECT class
// is declared in this .cpp.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
