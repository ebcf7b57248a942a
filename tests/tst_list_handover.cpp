// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// A later start hands its file to the running program over the user's socket.
#include "list_handover.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <future>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using tq::start::handOver;
using tq::start::ListHandover;

namespace {

// handOver() waits for the running program's answer, which needs this thread's event loop: it
// runs on another thread while this one turns the loop.
bool handOverWhileRunning(const QString& path)
{
    auto handed = std::async(std::launch::async, [path] { return handOver(path); });
    while (handed.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QTest::qWait(5);
    return handed.get();
}

QString onlySocketIn(const QString& folder)
{
    const QStringList sockets = QDir(folder).entryList({"tarvo-quarnel-*.socket"}, QDir::System);
    return sockets.size() == 1 ? QDir(folder).filePath(sockets.first()) : QString();
}

}  // namespace

class TestListHandover : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aFileGoesToTheRunningProgram();
    void withoutARunningProgramNothingIsTaken();
    void aSocketLeftBehindIsReplaced();
    void aRunningProgramKeepsItsSocket();
    void anOverlongMessageIsRefused();

private:
    std::unique_ptr<QTemporaryDir> runtime_;
    QStringList opened_;
};

void TestListHandover::init()
{
    runtime_ = std::make_unique<QTemporaryDir>();
    QVERIFY(runtime_->isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_->path()));
    opened_.clear();
}

void TestListHandover::cleanup() { runtime_.reset(); }

void TestListHandover::aFileGoesToTheRunningProgram()
{
    {
        ListHandover running([this](const QString& path) { opened_ << path; }, nullptr);
        const QString socket = onlySocketIn(runtime_->path());
        QVERIFY(!socket.isEmpty());
        // Only the user may connect.
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(socket).constData(), &status), 0);
        QCOMPARE(status.st_mode & 0777, 0600u);

        QVERIFY(handOverWhileRunning("/home/löt/kit 1.csv"));
        QVERIFY(handOverWhileRunning("/home/löt/kit 2.csv"));
        QCOMPARE(opened_, (QStringList{"/home/löt/kit 1.csv", "/home/löt/kit 2.csv"}));
    }
    // The program that ends takes its socket with it.
    QVERIFY(onlySocketIn(runtime_->path()).isEmpty());
}

void TestListHandover::withoutARunningProgramNothingIsTaken() { QVERIFY(!handOverWhileRunning("/kit.csv")); }

void TestListHandover::aSocketLeftBehindIsReplaced()
{
    // A program that ended without removing its socket leaves a file nobody listens at.
    QString leftBehind;
    {
        ListHandover crashed([](const QString&) {}, nullptr);
        leftBehind = onlySocketIn(runtime_->path());
        QVERIFY(!leftBehind.isEmpty());
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(leftBehind);
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    QCOMPARE(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    QVERIFY(QFileInfo::exists(leftBehind));

    ListHandover running([this](const QString& path) { opened_ << path; }, nullptr);
    QVERIFY(handOverWhileRunning("/kit.csv"));
    QCOMPARE(opened_, QStringList{"/kit.csv"});
}

void TestListHandover::aRunningProgramKeepsItsSocket()
{
    QStringList second;
    ListHandover first([this](const QString& path) { opened_ << path; }, nullptr);
    {
        // A second program that could not hand over (say, it started at the same moment) runs on
        // alone and leaves the first one's socket alone, also when it ends.
        ListHandover later([&second](const QString& path) { second << path; }, nullptr);
    }
    QVERIFY(handOverWhileRunning("/kit.csv"));
    QCOMPARE(opened_, QStringList{"/kit.csv"});
    QVERIFY(second.isEmpty());
}

void TestListHandover::anOverlongMessageIsRefused()
{
    ListHandover running([this](const QString& path) { opened_ << path; }, nullptr);
    QVERIFY(!handOverWhileRunning("/" + QString(9000, u'a')));
    QVERIFY(opened_.isEmpty());
    // The program still takes the next one.
    QVERIFY(handOverWhileRunning("/kit.csv"));
    QCOMPARE(opened_, QStringList{"/kit.csv"});
}

QTEST_GUILESS_MAIN(TestListHandover)
#include "tst_list_handover.moc"
