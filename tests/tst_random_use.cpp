// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// 100,000 random user actions from a fixed seed; after each one the window must be in a state
// the program can reach: a band slot 0-4, a well-formed value text, a known tolerance text, and
// band slot 3 shown exactly in five-band mode.
#include "tests/widget_helpers.h"

#include "core/palette.h"
#include "tests/recording_store.h"
#include "ui/app_setup.h"
#include "ui/frm_main.h"

#include <QFile>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <random>

using tq::ui::frmMain;

class TestRandomUse : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void invariantsHold();
};

// The application is prepared once, before the window of the only test is made.
void TestRandomUse::initTestCase() { tq::ui::prepareApplication(); }

void TestRandomUse::invariantsHold()
{
    QTemporaryDir config;
    // Settings are read from and written to an empty temporary folder, so stored state from
    // elsewhere cannot steer the run.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    RecordingStore store;
    frmMain w(store);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));

    QList<QWidget*> palette;
    for (int i = 0; i < tq::kPaletteSize; ++i)
        palette << child(&w, QStringLiteral("RC(%1)").arg(i));
    auto* o1 = child<QRadioButton>(&w, "O1");
    auto* o2 = child<QRadioButton>(&w, "O2");
    const QWidget* slot3 = child(&w, "RCx(3)");
    const auto* value = child<QLabel>(&w, "RL");
    const auto* tolerance = child<QLabel>(&w, "TL");

    // The known tolerance texts: the text of each palette entry, plus "? %".
    QSet<QString> tolerances{"? %"};
    for (const tq::PaletteEntry& e : tq::kPalette)
        tolerances << QString::fromUtf8(e.toleranceText.data(), e.toleranceText.size());
    // The number text, one blank, and a unit letter or nothing.
    const QRegularExpression valueGrammar(R"(^(0|[1-9]\d*|[1-9]\d*\.\d*[1-9]|\.\d*[1-9]) [KMG]?$)");
    const char colourKeys[] = "0123456789sSgG:;";

    // A fixed seed repeats the same sequence each run, so the event number in a failure message
    // leads back to the same state.
    std::mt19937 random(20261212);
    std::uniform_int_distribution<int> action(0, 99);
    std::uniform_int_distribution<int> colour(0, tq::kPaletteSize - 1);
    // sizeof counts the closing NUL, so sizeof − 2 is the index of the last of the 16 key
    // characters.
    std::uniform_int_distribution<int> key(0, sizeof colourKeys - 2);

    // Actions by a in 0–99: 45 palette clicks, 40 key characters, 3 n or N, 3 backspaces, 6 clicks
    // on O1 or O2, and 3 returns; the parity of a picks within each pair, so 86 types 'n', 87
    // types 'N' and 91 clicks O1.
    for (int event = 0; event < 100000; ++event) {
        const int a = action(random);
        if (a < 45)
            QTest::mouseClick(palette[colour(random)], Qt::LeftButton);
        else if (a < 85)
            typeChar(colourKeys[key(random)]);
        else if (a < 88)
            typeChar(a % 2 ? 'N' : 'n');
        else if (a < 91)
            typeKey(Qt::Key_Backspace);
        else if (a < 97)
            QTest::mouseClick(a % 2 ? o1 : o2, Qt::LeftButton);
        else
            typeKey(Qt::Key_Return);

        const int ringPos = w.bandEntry().RingPos;
        // Besides the checks named above, the two radio buttons must never be both checked or both
        // unchecked.
        if (ringPos < 0 || ringPos > 4 || !valueGrammar.match(value->text()).hasMatch() ||
            !tolerances.contains(tolerance->text()) || slot3->isVisibleTo(&w) != o2->isChecked() ||
            o1->isChecked() == o2->isChecked()) {
            QFAIL(qPrintable(QStringLiteral("after event %1: RingPos %2, value \"%3\", tolerance \"%4\", slot 3 %5, "
                                            "five-band %6")
                                 .arg(event)
                                 .arg(ringPos)
                                 .arg(value->text(), tolerance->text())
                                 .arg(slot3->isVisibleTo(&w) ? "shown" : "hidden")
                                 .arg(o2->isChecked())));
        }
    }
    QVERIFY(w.isVisible());
    // The run must end with the window still shown and with no writes given to the store.
    QVERIFY(store.writes().isEmpty());
}

QTEST_MAIN(TestRandomUse)
#include "tst_random_use.moc"
