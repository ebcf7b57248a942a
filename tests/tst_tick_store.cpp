// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// The ticks file shared by every running program: no program's change is lost to another's, and a
// damaged file is kept aside instead of being overwritten.
#include "list_store/tick_store.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <unistd.h>
#include <csignal>
#include <memory>
#include <vector>

using tq::list::TickStore;

class TestTickStore : public QObject {
    Q_OBJECT

private slots:
    void programsTickingAtOnceLoseNothing();
    void noProgramLosesItsTurnForLong();
    void onlyTheChangeIsWritten();
    void piecesAndEarlierContentComeBack();
    void correctionsFollowThePathBesideTheTicks();
    void aDamagedFileIsKeptAside_data();
    void aDamagedFileIsKeptAside();
    void aFileThatCannotBeReadIsKept_data();
    void aFileThatCannotBeReadIsKept();
    void theFileNeverGrowsPastWhatIsRead();
    void aLargerFileIsReadAndMadeSmall();
    void theFileAndItsFolderAreTheUsersAlone();
    void aLockNotHeldByARunningProgramIsSaidSo();
};

// Four programs at once, two lists of their own and two sharing one list, 60 ticks each.
void TestTickStore::programsTickingAtOnceLoseNothing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath("data/ticks.json");
    const QList<QStringList> writers{
        {"/lists/a.csv", "a"}, {"/lists/b.csv", "b"}, {"/lists/c.csv", "c"}, {"/lists/c.csv", "d"}};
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

// Pieces of a value are kept beside the whole ticks; a list whose content changed gets the ticks
// of its path's newest content, marked as such; a file written before pieces existed still reads.
// Sixteen programs ticking at once, each holding the lock for a moment: every one gets its turn
// (waiting with doubling pauses, one among many kept losing it and gave up after five seconds).
void TestTickStore::noProgramLosesItsTurnForLong()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath("ticks.json");
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int writer = 0; writer < 16; ++writer) {
        processes.push_back(std::make_unique<QProcess>());
        processes.back()->start(QStringLiteral(TQ_TICK_WRITER),
                                {file, QStringLiteral("/lists/%1.csv").arg(writer), "40", "t"});
    }
    for (const auto& process : processes) {
        QVERIFY(process->waitForFinished(120000));
        QVERIFY2(process->exitCode() == 0, process->readAllStandardError().constData());
    }
    const TickStore store(file);
    for (int writer = 0; writer < 16; ++writer)
        QCOMPARE(store.ticked(QStringLiteral("/lists/%1.csv").arg(writer), "same content").size(), 40);
}

void TestTickStore::piecesAndEarlierContentComeBack()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath("ticks.json");
    QFile old(file);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(R"({"lists":[{"path":"/l.csv","sha256":"6f6c64","ticked":["100|5"]},)"
              R"({"path":"/l.csv","sha256":"6f6c6465","ticked":["1|"]}]})");
    old.close();
    TickStore store(file);
    QCOMPARE(store.ticksOf("/l.csv", "old").found, (tq::list::FoundPieces{{"100|5", tq::list::kWhole}}));
    QVERIFY(!store.ticksOf("/l.csv", "old").fromEarlierContent);

    QVERIFY(store.setFound("/l.csv", "old", {{"4700|", 3}, {"100|5", 0}, {"22|", tq::list::kWhole}}));
    QCOMPARE(store.ticksOf("/l.csv", "old").found, (tq::list::FoundPieces{{"4700|", 3}, {"22|", tq::list::kWhole}}));
    QCOMPARE(store.ticked("/l.csv", "old"), (QSet<QString>{"22|"}));

    // Edited: the newest content's ticks, marked; never those of another path.
    const tq::list::ListTicks edited = store.ticksOf("/l.csv", "new");
    QVERIFY(edited.fromEarlierContent);
    QCOMPARE(edited.found, (tq::list::FoundPieces{{"4700|", 3}, {"22|", tq::list::kWhole}}));
    QVERIFY(store.ticked("/l.csv", "new").isEmpty());
    QVERIFY(store.ticksOf("/other.csv", "old").found.isEmpty());

    // Replaced whole (a reset): nothing of the list is left.
    QVERIFY(store.setFound("/l.csv", "old", {}, true));
    QVERIFY(store.ticksOf("/l.csv", "old").found.isEmpty());
    QVERIFY(!store.ticksOf("/l.csv", "old").fromEarlierContent);
}

// Values typed for a list's rows: kept per path whatever its content, untouched by ticking, one row
// replaced or forgotten at a time.
void TestTickStore::correctionsFollowThePathBesideTheTicks()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TickStore store(dir.filePath("ticks.json"));
    QVERIFY(store.setCorrection("/l.csv", {9, "0.2pF", "82"}));
    QVERIFY(store.setCorrection("/l.csv", {12, "75 or 82", "75"}));
    QVERIFY(store.setCorrection("/other.csv", {9, "0.2pF", "1k"}));
    QVERIFY(store.setTick("/l.csv", "a", "82|", true));
    QCOMPARE(store.corrections("/l.csv"), (std::vector<tq::RowCorrection>{{9, "0.2pF", "82"}, {12, "75 or 82", "75"}}));
    QVERIFY(store.setCorrection("/l.csv", {9, "0.2pF", "68"}));
    QVERIFY(store.setCorrection("/l.csv", {12, "75 or 82", ""}));
    QCOMPARE(store.corrections("/l.csv"), (std::vector<tq::RowCorrection>{{9, "0.2pF", "68"}}));
    QCOMPARE(store.corrections("/other.csv"), (std::vector<tq::RowCorrection>{{9, "0.2pF", "1k"}}));
    QCOMPARE(store.ticked("/l.csv", "a"), (QSet<QString>{"82|"}));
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

void TestTickStore::aFileThatCannotBeReadIsKept_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a-folder") << "folder";
    QTest::newRow("a-link") << "link";
}

// A folder or a link in its place (as a file left unreadable by a run as root, which root itself
// could still read, so the tests, run as root in CI, take these): no damage to move aside and start
// afresh from, but a file to keep as it is, with every change refused and the reason said.
void TestTickStore::aFileThatCannotBeReadIsKept()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("ticks.json");
    const QByteArray content = R"({"lists":[{"path":"/b.csv","sha256":"00","ticked":["1000|"]}]})";
    QFile other(dir.filePath("elsewhere.json"));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write(content);
    other.close();
    if (kind == "folder")
        QVERIFY(QDir(dir.path()).mkdir("ticks.json"));
    else
        QVERIFY(QFile::link(other.fileName(), path));

    TickStore store(path);
    const auto refused = store.setTick("/a.csv", "hash", "10000|1", true);
    QVERIFY(!refused);
    QVERIFY2(QString::fromStdString(refused.error).contains("lässt sich nicht lesen"), refused.error.c_str());
    QVERIFY(QDir(dir.path()).entryList({"ticks.json.damaged-*"}, QDir::AllEntries).isEmpty());
    const QFileInfo kept(path);
    QCOMPARE(kept.isDir(), kind == "folder");
    QCOMPARE(kept.isSymLink(), kind == "link");
    QVERIFY(other.open(QIODevice::ReadOnly));
    QCOMPARE(other.readAll(), content);
}

// Many lists with many ticks: the oldest go, so that the file stays one the store reads back.
void TestTickStore::theFileNeverGrowsPastWhatIsRead()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("ticks.json");
    QStringList ticks;
    for (int i = 0; i < 1500; ++i)
        ticks << QStringLiteral("%1|1").arg(100000 + i);
    const QByteArray list =
        "{\"path\":\"/old.csv\",\"sha256\":\"00\",\"ticked\":[\"" + ticks.join("\",\"").toUtf8() + "\"]}";
    QByteArray content = "{\"lists\":[" + list;
    while (content.size() + list.size() + 3 < 4 * 1024 * 1024)
        content += "," + list;
    content += "]}";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    TickStore store(path);
    QCOMPARE(store.ticked("/old.csv", QByteArray::fromHex("00")).size(), 1500);
    const QSet<QString> many(ticks.begin(), ticks.end());
    for (const QString& tick : ticks.mid(0, 40))
        QVERIFY(store.setTick("/new.csv", "hash", tick, true));
    QVERIFY(QFileInfo(path).size() <= 4 * 1024 * 1024);
    QCOMPARE(store.ticked("/new.csv", "hash").size(), 40);
    QCOMPARE(store.ticked("/old.csv", QByteArray::fromHex("00")), many);
    QVERIFY(QDir(dir.path()).entryList({"ticks.json.damaged-*"}, QDir::Files).isEmpty());
}

// A valid file larger than the store writes (another program's, an older version's) is read, not
// taken for damaged: its ticks show, and the next change makes it small again.
void TestTickStore::aLargerFileIsReadAndMadeSmall()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("ticks.json");
    QByteArray content = "{\"lists\":[{\"path\":\"/newest.csv\",\"sha256\":\"00\",\"ticked\":[\"4700|5\"]}";
    for (int i = 0; i < 45000; ++i)
        content += ",{\"path\":\"/list" + QByteArray::number(i) +
                   ".csv\",\"sha256\":\"00\",\"ticked\":[\"1000|\",\"2200|\",\"4700|\",\"10000|\",\"22000|\",\"47000|"
                   "\",\"100000|\",\"220000|\"]}";
    content += "]}";
    QVERIFY(content.size() > 5 * 1024 * 1024);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
    file.close();

    TickStore store(path);
    QCOMPARE(store.ticked("/newest.csv", QByteArray::fromHex("00")), QSet<QString>{"4700|5"});
    QVERIFY(store.setTick("/newest.csv", QByteArray::fromHex("00"), "1000|", true));
    QCOMPARE(store.ticked("/newest.csv", QByteArray::fromHex("00")), (QSet<QString>{"4700|5", "1000|"}));
    QVERIFY(QFileInfo(path).size() <= 4 * 1024 * 1024);
    QVERIFY(QDir(dir.path()).entryList({"ticks.json.damaged-*"}, QDir::Files).isEmpty());
}

// The ticks name the user's lists: the folder the store makes and the file are theirs alone,
// whatever the file mask.
void TestTickStore::theFileAndItsFolderAreTheUsersAlone()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const mode_t mask = umask(022);
    TickStore store(dir.filePath("data/tarvo-quarnel/ticks.json"));
    const auto ticked = store.setTick("/a.csv", "hash", "1|", true);
    umask(mask);
    QVERIFY2(ticked, ticked.error.c_str());
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    for (const char* made : {"data/tarvo-quarnel/ticks.json", "data/tarvo-quarnel"})
        QVERIFY2(!(QFileInfo(dir.filePath(made)).permissions() & others), made);
    QVERIFY(QFileInfo(dir.filePath("data/tarvo-quarnel/ticks.json")).permissions() & QFileDevice::ReadOwner);
}

// A folder in the lock's place, or a lock held by a program that is stopped (Ctrl+Z): the message
// says what is there.
void TestTickStore::aLockNotHeldByARunningProgramIsSaidSo()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TickStore store(dir.filePath("ticks.json"));
    QVERIFY(QDir(dir.path()).mkdir("ticks.json.lock"));
    auto refused = store.setTick("/a.csv", "hash", "1|", true);
    QVERIFY(!refused);
    QVERIFY2(QString::fromStdString(refused.error)
                 .endsWith("an der Stelle der Sperrdatei „ticks.json.lock“ liegt ein Ordner"),
             refused.error.c_str());
    QVERIFY(QDir(dir.path()).rmdir("ticks.json.lock"));

    QProcess holder;
    holder.start(QStringLiteral(TQ_TICK_WRITER), {"--hold", dir.filePath("ticks.json.lock")});
    QVERIFY(holder.waitForReadyRead(10000));
    QCOMPARE(holder.readLine(), QByteArray("held\n"));
    const auto held = static_cast<pid_t>(holder.processId());
    QCOMPARE(::kill(held, SIGSTOP), 0);
    refused = store.setTick("/a.csv", "hash", "1|", true);
    ::kill(held, SIGKILL);
    ::kill(held, SIGCONT);
    holder.waitForFinished();
    QVERIFY(!refused);
    const QString pid = QString::number(held);
    QVERIFY2(QString::fromStdString(refused.error)
                 .contains("(Prozess " + pid +
                           ") hält die Sperre „ticks.json.lock“, ist aber angehalten; „kill -CONT " + pid + "“"),
             refused.error.c_str());
}

QTEST_GUILESS_MAIN(TestTickStore)
#include "tst_tick_store.moc"
