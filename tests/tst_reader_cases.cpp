// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// Reader cases kept as files: each input in data/reader_cases/ beside the reading it must give
// (NAME.expected), so that a case is added as two files and a failure shows the whole reading.

#include "bom/parts_list.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <string>
#include <vector>

namespace {

QString joined(const std::vector<std::string>& words)
{
    QStringList list;
    for (const std::string& word : words)
        list << QString::fromStdString(word);
    return list.join(QLatin1Char(' '));
}

// A reading as the expected files write it: one line per resistor ("R1 R2 4700 Ω 1 %"), then the
// parts left out and the rows not read.
QString described(const tq::PartsList& list)
{
    QString text;
    for (const tq::ListedResistor& resistor : list.resistors) {
        text += joined(resistor.references);
        if (resistor.references.empty())
            text += QString::number(resistor.quantity) + QLatin1Char('x');
        text += QLatin1Char(' ') + QString::fromStdString(resistor.ohms.toString()) + QStringLiteral(" Ω");
        if (resistor.tolerancePercent)
            text +=
                QLatin1Char(' ') + QString::fromStdString(resistor.tolerancePercent->toString()) + QStringLiteral(" %");
        text += QLatin1Char('\n');
    }
    if (!list.dnpReferences.empty())
        text += QStringLiteral("nicht bestückt: ") + joined(list.dnpReferences) + QLatin1Char('\n');
    if (!list.otherReferences.empty())
        text += QStringLiteral("andere Bauteile: ") + joined(list.otherReferences) + QLatin1Char('\n');
    for (const tq::UnreadableRow& row : list.unreadable)
        text += QStringLiteral("nicht gelesen: Zeile ") + QString::number(row.line) + QLatin1Char(' ') +
                joined(row.references) + QStringLiteral(": ") + QString::fromStdString(row.reason) + QLatin1Char('\n');
    return text;
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

}  // namespace

class ReaderCases : public QObject {
    Q_OBJECT

private slots:
    void readsAsExpected_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        const QDir folder(QFINDTESTDATA("data/reader_cases"));
        QVERIFY(folder.exists());
        const QStringList expected = folder.entryList({QStringLiteral("*.expected")}, QDir::Files, QDir::Name);
        QVERIFY(!expected.isEmpty());
        for (const QString& name : expected) {
            const QString base = name.chopped(QStringLiteral(".expected").size());
            const QStringList inputs = folder.entryList({base + QStringLiteral(".*")}, QDir::Files)
                                           .filter(QRegularExpression(QStringLiteral("^(?!.*\\.(expected|license)$)")));
            QCOMPARE(inputs.size(), 1);
            QTest::newRow(qPrintable(base)) << folder.filePath(inputs.first()) << folder.filePath(name);
        }
    }

    void readsAsExpected()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        const auto list = tq::bom::readPartsList(contents(input), tq::bom::ReadOptions(input));
        QVERIFY2(list, list.error.c_str());
        QCOMPARE(described(*list.value), QString::fromUtf8(contents(expected)));
    }
};

QTEST_GUILESS_MAIN(ReaderCases)
#include "tst_reader_cases.moc"
