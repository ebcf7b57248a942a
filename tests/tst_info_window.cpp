// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "tests/widget_helpers.h"

#include "ui/app_setup.h"
#include "ui/frm_info.h"

#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

using tq::ui::frmInfo;

namespace {

// Every test starts with LV showing this line (see init), and the toggling and closing tests
// expect LV to come back to it.
const QString kVersionLine = "Version 1.10 - 27.05.2013";
// Expected value of frmInfo's ContactLine, the text a click on Picture1 puts into LV in place of
// the version line.
const QString kContactLine = "eMail: tarvo.quarnel@example.org";

}  // namespace

// init() builds a new owner and dialog before each test, so LV's text and InfoToggle never carry
// over from one test to the next.
class TestInfoWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void laidOutAsATool();
    void texts();
    void pictureTogglesTheLine();
    void lineSurvivesHideAndShow();
    void closingKeys_data();
    void closingKeys();
    void otherClicksChangeNothing();
    void staysOnScreenNearTheEdge();

private:
    // Shows the window modally, runs `whileOpen` inside, and returns whether it was hidden again.
    bool showModal(const std::function<void()>& whileOpen);

    std::unique_ptr<QWidget> owner_;
    // Not owned here: it is created in init() with owner_ passed as its parent, and cleanup()
    // releases only owner_.
    frmInfo* info_ = nullptr;
};

void TestInfoWindow::initTestCase() { tq::ui::prepareApplication(); }

void TestInfoWindow::init()
{
    owner_ = std::make_unique<QWidget>();
    // A fixed geometry lets laidOutAsATool compare the dialog's centre with the owner's.
    owner_->setGeometry(300, 300, 415, 121);
    owner_->show();
    // The centring and focus checks need the owner to be shown and active before the dialog is
    // made.
    QVERIFY(QTest::qWaitForWindowActive(owner_.get()));
    info_ = new frmInfo(owner_.get());
    // Seeds LV with the version line, which the toggle tests compare against.
    info_->LV->setText(kVersionLine);
}

void TestInfoWindow::cleanup() { owner_.reset(); }

bool TestInfoWindow::showModal(const std::function<void()>& whileOpen)
{
    bool ran = false;
    // exec() blocks until the dialog closes, so the checks are queued on a zero timer and run
    // inside exec()'s own event loop.
    QTimer::singleShot(0, info_, [&] {
        // If the dialog never becomes active, whileOpen is skipped and the helper returns false.
        ran = QTest::qWaitForWindowActive(info_);
        if (ran)
            whileOpen();
        if (info_->isVisible())  // a failed check must not leave the test hanging
            info_->reject();
    });
    info_->exec();
    // Success needs both that the body ran and that the dialog ended up hidden.
    return ran && info_->isHidden();
}

void TestInfoWindow::laidOutAsATool()
{
    QCOMPARE(info_->windowTitle(), " Info ...");
    QVERIFY(info_->windowFlags() & Qt::Tool);
    QVERIFY(!(info_->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                                      Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(info_->size(), QSize(259, 253));
    // Equal minimum and maximum sizes mean the user cannot resize the dialog.
    QCOMPARE(info_->minimumSize(), info_->maximumSize());
    const QWidget* ok = child(info_, "cOk");
    QCOMPARE(ok->geometry(), QRect(16, 206, 225, 31));
    QCOMPARE(child(info_, "Picture1")->size(), QSize(32, 32));
    QCOMPARE(child(info_, "Frame1")->geometry(), QRect(6, 2, 247, 245));
    QVERIFY(child<QPushButton>(info_, "cOk")->isDefault());
    // Constructing the dialog does not show it; only exec() in showModal does.
    QVERIFY(info_->isHidden());

    // Opens centred over its owner, with the picture first in the tab order.
    QVERIFY(showModal([&] {
        QCOMPARE(info_->geometry().center(), owner_->geometry().center());
        child(info_, "Picture1")->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), child(info_, "Picture1"));
        // Tab goes from Picture1 to cOk and a second Tab wraps back to Picture1, so these two are
        // the only focus stops.
        typeKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ok);
        typeKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), child(info_, "Picture1"));
        QVERIFY(info_->isModal());
        QCOMPARE(QApplication::activeModalWidget(), info_);
        typeKey(Qt::Key_Escape);
    }));
}

void TestInfoWindow::texts()
{
    QCOMPARE(child<QLabel>(info_, "LN")->text(), "Tarvo Quarnel");
    QCOMPARE(child<QLabel>(info_, "LV")->text(), kVersionLine);
    const QString notice = child<QLabel>(info_, "Label1")->text();
    QCOMPARE(notice, "Das Programm ist Freeware und darf  daher frei kopiert und weitergereicht werden. ");
    QCOMPARE(notice.size(), 82);
    const QString usage = child<QLabel>(info_, "Label2")->text();
    // Label2 is checked only at its start, middle and end; the exact length of 250 catches any
    // change elsewhere in it.
    QCOMPARE(usage.size(), 250);
    QVERIFY(usage.startsWith("Zur Bedienung des Programmes können Sie, alternativ zur Maus,"));
    QVERIFY(usage.contains("kann die \"Rücktaste\" verwendet werden. Viel erfolg beim Löten...  Mit freundlichen"));
    QVERIFY(usage.endsWith("Grüßen, Jarno Kellwitz."));
    // Both long texts fit their labels in the fonts the program uses.
    for (const char* name : {"Label1", "Label2"}) {
        const auto* label = child<QLabel>(info_, QString::fromLatin1(name));
        // With word wrap inside the label's rect, the height of this bounding rect is the height
        // the wrapped text needs.
        const QRect needed =
            label->fontMetrics().boundingRect(label->rect(), Qt::TextWordWrap | Qt::AlignHCenter, label->text());
        QVERIFY2(needed.height() <= label->height(), name);
    }
    QCOMPARE(child<QPushButton>(info_, "cOk")->text(), "&OK");
    QCOMPARE(info_->ContactLine, kContactLine);
    QCOMPARE(hexColour(child(info_, "LV")->palette().color(QPalette::WindowText)), "#0000C0");
    QCOMPARE(hexColour(child(info_, "Label2")->palette().color(QPalette::WindowText)), "#008000");
}

void TestInfoWindow::pictureTogglesTheLine()
{
    QVERIFY(showModal([&] {
        QWidget* picture = child(info_, "Picture1");
        // Starting from the version line, each click swaps the line, so four clicks end where they
        // began.
        const QStringList expected{kContactLine, kVersionLine, kContactLine, kVersionLine};
        for (const QString& line : expected) {
            QTest::mouseClick(picture, Qt::LeftButton);
            QCOMPARE(info_->LV->text(), line);
        }
        // After an even number of clicks the toggle is back at 0.
        QCOMPARE(info_->InfoToggle, 0);
        typeKey(Qt::Key_Return);
    }));
}

void TestInfoWindow::lineSurvivesHideAndShow()
{
    QVERIFY(showModal([&] {
        QTest::mouseClick(child(info_, "Picture1"), Qt::LeftButton);
        child<QPushButton>(info_, "cOk")->click();
    }));
    // Closing does not reset LV, so the next exec() still shows the contact line.
    QCOMPARE(info_->LV->text(), kContactLine);
    QVERIFY(showModal([&] {
        QCOMPARE(info_->LV->text(), kContactLine);
        QTest::mouseClick(child(info_, "Picture1"), Qt::LeftButton);
        QCOMPARE(info_->LV->text(), kVersionLine);
        typeKey(Qt::Key_Escape);
    }));
    QCOMPARE(info_->LV->text(), kVersionLine);
}

void TestInfoWindow::closingKeys_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("key");
    // Two focus targets times five ways of closing give ten rows.
    for (const char* focus : {"Picture1", "cOk"}) {
        for (const char* key : {"enter", "return", "escape", "alt-o", "click"})
            QTest::addRow("%s-%s", focus, key) << QString::fromLatin1(focus) << QString::fromLatin1(key);
    }
}

void TestInfoWindow::closingKeys()
{
    QFETCH(QString, focus);
    QFETCH(QString, key);
    QVERIFY(showModal([&] {
        child(info_, focus)->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), child(info_, focus));
        // The "click" row falls through to the else branch and clicks cOk whichever widget has
        // focus.
        if (key == "enter")
            typeKey(Qt::Key_Enter);
        else if (key == "return")
            typeKey(Qt::Key_Return);
        else if (key == "escape")
            typeKey(Qt::Key_Escape);
        else if (key == "alt-o")
            typeKey(Qt::Key_O, Qt::AltModifier);
        else
            QTest::mouseClick(child(info_, "cOk"), Qt::LeftButton);
        QTRY_VERIFY(info_->isHidden());
    }));
    // No way of closing changes LV's text.
    QCOMPARE(info_->LV->text(), kVersionLine);
}

void TestInfoWindow::otherClicksChangeNothing()
{
    QVERIFY(showModal([&] {
        for (const char* name : {"LV", "LN", "Label1", "Label2", "Frame1", "Frame3"})
            QTest::mouseClick(child(info_, QString::fromLatin1(name)), Qt::LeftButton);
        // x 2 lies left of Frame1, which starts at x 6, so this click lands on the dialog itself.
        QTest::mouseClick(info_, Qt::LeftButton, {}, QPoint(2, 2));
        // These characters map to actions in commandForCharacter ('4' a colour, 'n' new entry, 'e'
        // close, '?' info), but in this dialog they must do nothing.
        for (char c : {'4', 'n', 'e', '?'})
            typeChar(c);
        QVERIFY(info_->isVisible());
        QCOMPARE(info_->LV->text(), kVersionLine);
        QCOMPARE(info_->InfoToggle, 0);
        typeKey(Qt::Key_Escape);
    }));
}

void TestInfoWindow::staysOnScreenNearTheEdge()
{
    // Centring over an owner at (0, 0) would put the dialog off screen: the owner's centre is
    // (207, 60), so a 259×253 dialog would start at about y = 60 − 126 = −66.
    owner_->move(0, 0);
    QVERIFY(showModal([&] {
        const QRect screen = info_->screen()->availableGeometry();
        QVERIFY(screen.contains(info_->geometry()));
        typeKey(Qt::Key_Escape);
    }));
}

QTEST_MAIN(TestInfoWindow)
#include "tst_info_window.moc"
