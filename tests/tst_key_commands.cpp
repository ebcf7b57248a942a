// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "ui/key_commands.h"

#include <QTest>

using tq::ui::KeyAction;
using tq::ui::KeyCommand;

// Registers KeyAction with the meta-type system so that addColumn<KeyAction> and QFETCH can carry
// it.
Q_DECLARE_METATYPE(KeyAction)

class TestKeyCommands : public QObject {
    Q_OBJECT

private slots:
    void characters_data();
    void characters();
};

void TestKeyCommands::characters_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<KeyAction>("action");
    QTest::addColumn<int>("index");

    // Digits map to palette indices 0 to 9 in order, e.g. '7' (code 55) gives index 7.
    for (int digit = 0; digit <= 9; ++digit)
        QTest::addRow("digit-%d", digit) << '0' + digit << KeyAction::Colour << digit;
    // Index 10 (silver) and 11 (gold) are each reached by a punctuation character or by a letter
    // in either case.
    QTest::newRow("colon-silver") << int(':') << KeyAction::Colour << 10;
    QTest::newRow("semicolon-gold") << int(';') << KeyAction::Colour << 11;
    QTest::newRow("S-silver") << int('S') << KeyAction::Colour << 10;
    QTest::newRow("s-silver") << int('s') << KeyAction::Colour << 10;
    QTest::newRow("G-gold") << int('G') << KeyAction::Colour << 11;
    QTest::newRow("g-gold") << int('g') << KeyAction::Colour << 11;
    // Actions other than Colour carry a paletteIndex of −1.
    QTest::newRow("N-new") << int('N') << KeyAction::NewEntry << -1;
    QTest::newRow("n-new") << int('n') << KeyAction::NewEntry << -1;
    // Code 8 (backspace) starts a new entry just like 'N', while 13 (enter) and 27 (escape) map to
    // None.
    QTest::newRow("backspace-new") << 8 << KeyAction::NewEntry << -1;
    QTest::newRow("question-info") << int('?') << KeyAction::Info << -1;
    QTest::newRow("E-close") << int('E') << KeyAction::Close << -1;
    QTest::newRow("e-close") << int('e') << KeyAction::Close << -1;
    QTest::newRow("slash-nothing") << int('/') << KeyAction::None << -1;
    QTest::newRow("less-nothing") << int('<') << KeyAction::None << -1;
    QTest::newRow("enter-nothing") << 13 << KeyAction::None << -1;
    QTest::newRow("escape-nothing") << 27 << KeyAction::None << -1;
    QTest::newRow("space-nothing") << int(' ') << KeyAction::None << -1;
    QTest::newRow("R-nothing") << int('R') << KeyAction::None << -1;
    QTest::newRow("at-nothing") << int('@') << KeyAction::None << -1;
    // Code 0 and 0xE4, a code above the ASCII range, must also give None.
    QTest::newRow("nul-nothing") << 0 << KeyAction::None << -1;
    QTest::newRow("latin1-nothing") << 0xE4 << KeyAction::None << -1;
}

void TestKeyCommands::characters()
{
    QFETCH(int, code);
    QFETCH(KeyAction, action);
    QFETCH(int, index);
    // commandForCharacter takes the character as a plain int code, which is why the table stores
    // codes rather than chars.
    const KeyCommand command = tq::ui::commandForCharacter(code);
    QCOMPARE(command.action, action);
    QCOMPARE(command.paletteIndex, index);
}

QTEST_APPLESS_MAIN(TestKeyCommands)
#include "tst_key_commands.moc"
