// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// The ticks file shared by every running program: no program's change is lost to another's, and a
// damaged file is kept aside instead of being overwritten.
#include "tick_store.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

using tq::list::TickStore;

class TestTickStore : public QObject {
    Q_OBJECT

private slots:
    void programsTickingAtOnceLoseNothing();
    void onlyTheChangeIsWritten();
    void aDamagedFileIsKeptAside_data();
    void aDamagedFileIsKeptAside();
};

// Four programs at once, two lists of their own and two sharing one list, 60 ticks each.
void TestTickStore::programsTickingAtOnceLoseNothing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath("data/ticks.json");
    const QList<QStringList> writers{{"/lists/a.csv", "a"}, {"/lists/b.csv", "b"}, {"/lists/c.csv", "c"},
                                     {"/lists/c.csv", "d"}};
    std::vector<std::unique_ptr<QProcess>> processes;
    for (const QStringList& writer : writers) {
        processes.push_back(std::make_unique<QProcess>());
        processes.back()->start(QStringLiteral(TQ_TICK_WRITER), {file, writer[0], "60", writer[1]});
    }
    for (const auto& process : processes) {
        QVERIFY(process->waitForFinished(60000));
        QCOMPARE(process->exitCode(), 0);
    }
    const TickStore store(file);
    QCOMPARE(store.ticked("/lists/a.csv", "same content").size(), 60);
    QCOMPARE(store.ticked("/lists/b.csv", "same content").size(), 60);
    const QSet<QString> shared = store.ticked("/lists/c.csv", "same content");
    QCOMPARE(shared.size(), 120);
    QVERIFY(shared.contains("c60") && shared.contains("d60"));
}

// Two windows on the same list: each change leaves the other window's ticks as they are.
void TestTickStore::onlyTheChangeIsWritten()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TickStore first(dir.filePath("ticks.json"));
    TickStore second(dir.filePath("ticks.json"));
    QVERIFY(first.setTick("/kit.csv", "hash", "4700|5", true));
    QVERIFY(second.setTick("/kit.csv", "hash", "1000|", true));
    QVERIFY(first.setTick("/kit.csv", "hash", "220|", true));
    QVERIFY(second.setTick("/kit.csv", "hash", "4700|5", false));
    QCOMPARE(first.ticked("/kit.csv", "hash"), (QSet<QString>{"1000|", "220|"}));
    QVERIFY(first.ticked("/kit.csv", "other content").isEmpty());
}

void TestTickStore::aDamagedFileIsKeptAside_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("not-json") << QByteArray("{\"lists\": [ {\"path\": \"/a.csv\", ");
    QTest::newRow("not-an-object") << QByteArray("[1, 2, 3]");
    QTest::newRow("over-large") << QByteArray("{\"lists\": []}") + QByteArray(5 * 1024 * 1024, ' ');
}

void TestTickStore::aDamagedFileIsKeptAside()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath("ticks.json"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    TickStore store(file.fileName());
    QVERIFY(store.ticked("/a.csv", "hash").isEmpty());
    QVERIFY(store.setTick("/a.csv", "hash", "10000|1", true));
    QCOMPARE(store.ticked("/a.csv", "hash"), QSet<QString>{"10000|1"});
    const QStringList aside = QDir(dir.path()).entryList({"ticks.json.damaged-*"}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QFile copy(dir.filePath(aside.first()));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), content);
}

QTEST_GUILESS_MAIN(TestTickStore)
#include "tst_tick_store.moc"
