// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// A window's ticks while another program holds the file: the window goes on at once, keeps the
// tick, says why it waits, and saves it (in order, after what waited before) once the file is
// free; a change that cannot be saved at all is said; the last ones are saved as the window closes.
#include "list_store/tick_store.h"
#include "list_window/pending_saves.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using tq::list::PendingSaves;
using tq::list::TickStore;

class TestPendingSaves : public QObject {
    Q_OBJECT

private slots:
    void aTickWaitsForTheFileWithoutFreezing();
    void savesInOrderAndSaysWhatFails();
    void savesWhatWaitsWhenTheWindowCloses();
};

namespace {

// A tick of the window, as the list window saves it.
PendingSaves::Save tick(TickStore& store, const QString& key)
{
    return [&store, key](bool wait) {
        store.setWaiting(wait);
        const auto stored = store.setTick("/list.csv", "hash", key, true);
        store.setWaiting(true);
        return PendingSaves::Result{!stored && store.busy(), stored ? std::string() : stored.error};
    };
}

// Another program that holds `lock` until it is ended.
std::unique_ptr<QProcess> holding(const QString& lock)
{
    auto holder = std::make_unique<QProcess>();
    holder->start(QStringLiteral(TQ_TICK_WRITER), {"--hold", lock});
    if (!holder->waitForReadyRead(10000) || !holder->readAll().startsWith("held"))
        return nullptr;
    return holder;
}

}  // namespace

void TestPendingSaves::aTickWaitsForTheFileWithoutFreezing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TickStore store(dir.filePath("ticks.json"));
    auto holder = holding(dir.filePath("ticks.json.lock"));
    QVERIFY(holder);

    PendingSaves saves(50);
    QSignalSpy waiting(&saves, &PendingSaves::waitingChanged);
    QElapsedTimer clock;
    clock.start();
    saves.add(tick(store, "4700|"));
    // The store would have waited five seconds for the holder; the window does not wait at all.
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(waiting.count(), 1);
    QVERIFY2(saves.waitingFor().contains(QStringLiteral("hält die Sperre")), qPrintable(saves.waitingFor()));
    QVERIFY(store.ticked("/list.csv", "hash").isEmpty());
    QTest::qWait(200);  // tried again meanwhile, still held
    QVERIFY(!saves.waitingFor().isEmpty());

    holder->kill();
    QVERIFY(holder->waitForFinished());
    // A lock left by a program that ended is stale for QLockFile only once it is old enough to be
    // told from a live one; the tick is saved then, not lost.
    QTRY_VERIFY_WITH_TIMEOUT(saves.waitingFor().isEmpty(), 15000);
    QCOMPARE(store.ticked("/list.csv", "hash"), QSet<QString>{"4700|"});
}

void TestPendingSaves::savesInOrderAndSaysWhatFails()
{
    PendingSaves saves(10);
    QSignalSpy failed(&saves, &PendingSaves::failed);
    QStringList done;
    int busyTries = 2;
    saves.add([&](bool) {
        if (busyTries-- > 0)
            return PendingSaves::Result{true, "gesperrt"};
        done << "first";
        return PendingSaves::Result{};
    });
    saves.add([&](bool) {
        done << "second";
        return PendingSaves::Result{false, "keine Schreibrechte"};
    });
    saves.add([&](bool) {
        done << "third";
        return PendingSaves::Result{};
    });
    QVERIFY(done.isEmpty());
    QCOMPARE(saves.waitingFor(), QStringLiteral("gesperrt"));
    QTRY_COMPARE(done, (QStringList{"first", "second", "third"}));
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toString(), QStringLiteral("keine Schreibrechte"));
    QVERIFY(saves.waitingFor().isEmpty());
}

void TestPendingSaves::savesWhatWaitsWhenTheWindowCloses()
{
    QStringList tries;
    {
        PendingSaves saves(60000);
        saves.add([&](bool wait) {
            tries << (wait ? "waiting" : "at once");
            return PendingSaves::Result{!wait, wait ? std::string() : "gesperrt"};
        });
        QCOMPARE(tries, QStringList{"at once"});
    }
    QCOMPARE(tries, (QStringList{"at once", "waiting"}));
}

QTEST_GUILESS_MAIN(TestPendingSaves)
#include "tst_pending_saves.moc"
