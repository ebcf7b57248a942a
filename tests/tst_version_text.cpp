// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "version/prog_ver.h"
#include "version/version_text.h"

#include <QTest>

class TestVersionText : public QObject {
    Q_OBJECT

private slots:
    void versionText_data();
    void versionText();
    void progVerIsThisBuild();
};

void TestVersionText::versionText_data()
{
    QTest::addColumn<uint>("major");
    QTest::addColumn<uint>("minor");
    QTest::addColumn<uint>("revision");
    QTest::addColumn<QString>("text");

    // Every bound of the revision cases, for major 1 and minor 10.
    const struct {
        // Revision ranges: 0 and 27–99 add nothing, 1–26 add ".N", and 100–199 add "Beta" with
        // revision − 100 after it, e.g. 150 → "Beta 50". 200–254 add nothing, 255 adds "ß", and
        // 256–999 add nothing. 1000–1999 add "Alpha" with revision − 1000, 2000–2999 add "Beta"
        // with revision − 2000, and 9999 adds "ß".
        uint revision;
        const char* text;
    } revisions[] = {
        {0, "1.10"},
        {1, "1.10.1"},
        {5, "1.10.5"},
        {26, "1.10.26"},
        {27, "1.10"},
        {99, "1.10"},
        {100, "1.10 Beta"},
        {101, "1.10 Beta 1"},
        {150, "1.10 Beta 50"},
        {199, "1.10 Beta 99"},
        {200, "1.10"},
        {254, "1.10"},
        {255, "1.10ß"},
        {256, "1.10"},
        {999, "1.10"},
        {1000, "1.10 Alpha"},
        {1001, "1.10 Alpha 1"},
        {1003, "1.10 Alpha 3"},
        {1999, "1.10 Alpha 999"},
        {2000, "1.10 Beta"},
        {2001, "1.10 Beta 1"},
        {2005, "1.10 Beta 5"},
        {2999, "1.10 Beta 999"},
        {3000, "1.10"},
        {9998, "1.10"},
        {9999, "1.10ß"},
        {10000, "1.10"},
        {65535, "1.10"},
    };
    // addRow formats each tag from the revision, so no two rows share a tag.
    for (const auto& r : revisions)
        QTest::addRow("revision-%u", r.revision) << 1u << 10u << r.revision << QString::fromUtf8(r.text);

    // The minor part keeps the last two digits of "00" + minor.
    const struct {
        uint minor;
        const char* text;
    } minors[] = {{0, "1.00"}, {5, "1.05"}, {9, "1.09"}, {10, "1.10"}, {99, "1.99"}, {100, "1.00"}, {123, "1.23"}};
    for (const auto& m : minors)
        QTest::addRow("minor-%u", m.minor) << 1u << m.minor << 0u << QString::fromUtf8(m.text);

    QTest::newRow("major-0-alpha") << 0u << 0u << 1000u << "0.00 Alpha";
    QTest::newRow("major-2-minor-123-rev-1") << 2u << 123u << 1u << "2.23.1";
    QTest::newRow("major-12-beta") << 12u << 7u << 2005u << "12.07 Beta 5";
    // Large numbers wrap only in the minor: major 65535 is printed whole, while minor 65535 keeps
    // "35" and revision 65535 adds nothing.
    QTest::newRow("major-65535") << 65535u << 65535u << 65535u << "65535.35";
}

void TestVersionText::versionText()
{
    QFETCH(uint, major);
    QFETCH(uint, minor);
    QFETCH(uint, revision);
    // QTEST fetches the "text" column itself and compares it against the built string.
    QTEST(QString::fromStdString(tq::versionText(major, minor, revision)), "text");
}

void TestVersionText::progVerIsThisBuild()
{
    // The numbers of project(... VERSION ...), handed over by the build.
    QCOMPARE(QString::fromStdString(tq::ProgVer()),
             QString::fromStdString(tq::versionText(TQ_PROJECT_MAJOR, TQ_PROJECT_MINOR, TQ_PROJECT_PATCH)));
    // This line ties the test to a project version that prints as "1.10": major 1, minor 10, and a
    // patch in a range that adds nothing.
    QCOMPARE(QString::fromStdString(tq::ProgVer()), QStringLiteral("1.10"));
}

// No application object is made, because versionText and ProgVer need no Qt event loop.
QTEST_APPLESS_MAIN(TestVersionText)
#include "tst_version_text.moc"
