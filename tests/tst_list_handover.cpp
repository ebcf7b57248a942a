// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// A later start hands its file to the running program over the user's socket.
#include "window_start/list_handover.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <cstring>
#include <future>
#include <vector>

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
    void withoutAUsableRuntimeFolderThereIsNoSocket();
    void withoutXdgRuntimeDirNothingIsSaid();
    void callersThatSayNothingAreLetGo();
    void aProgramThatTakesNoCallersIsNotWaitedFor();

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

// Without XDG_RUNTIME_DIR Qt falls back to runtime-<user> in the temporary folder; one another
// user made first is unusable, and then there is no socket at all (it was made in the current
// folder, where another user's socket received the path).
void TestListHandover::withoutAUsableRuntimeFolderThereIsNoSocket()
{
    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    const passwd* user = ::getpwuid(::geteuid());
    QVERIFY(user);
    QFile planted(temporary.filePath(QStringLiteral("runtime-") + QString::fromLocal8Bit(user->pw_name)));
    QVERIFY(planted.open(QIODevice::WriteOnly));
    planted.close();
    qunsetenv("XDG_RUNTIME_DIR");
    const QByteArray oldTemporary = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    const QString oldCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(temporary.path()));
    {
        ListHandover running([this](const QString& path) { opened_ << path; }, nullptr);
        QVERIFY(!handOverWhileRunning("/kit.csv"));
        QVERIFY(onlySocketIn(temporary.path()).isEmpty());
        QCOMPARE(QDir(temporary.path())
                     .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)
                     .size(),
                 1);
    }
    QDir::setCurrent(oldCurrent);
    qputenv("TMPDIR", oldTemporary);
    QVERIFY(opened_.isEmpty());
}

// Without XDG_RUNTIME_DIR the program still finds a folder of the user's for its socket, and says
// nothing about it (Qt's own look-up says in English, on every start, that the variable is missing).
void TestListHandover::withoutXdgRuntimeDirNothingIsSaid()
{
    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    qunsetenv("XDG_RUNTIME_DIR");
    const QByteArray oldTemporary = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    {
        ListHandover running([this](const QString& path) { opened_ << path; }, nullptr);
        QVERIFY(handOverWhileRunning("/kit.csv"));
    }
    qputenv("TMPDIR", oldTemporary);
    QCOMPARE(opened_, QStringList{"/kit.csv"});
    const passwd* user = ::getpwuid(::geteuid());
    QVERIFY(user);
    const QFileInfo folder(temporary.filePath(QStringLiteral("runtime-") + QString::fromLocal8Bit(user->pw_name)));
    QVERIFY(folder.isDir());
    QCOMPARE(folder.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    // The window's start hands Qt the same folder, so that Qt has nothing to say either.
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    tq::start::provideRuntimeFolder();
    qputenv("TMPDIR", oldTemporary);
    QCOMPARE(qgetenv("XDG_RUNTIME_DIR"), QFile::encodeName(folder.filePath()));
}

// Connections that never say a path (many, held open) are closed after a while; the program
// then takes the next file as before.
void TestListHandover::callersThatSayNothingAreLetGo()
{
    ListHandover running([this](const QString& path) { opened_ << path; }, nullptr);
    const QString socket = onlySocketIn(runtime_->path());
    QVERIFY(!socket.isEmpty());
    std::vector<int> held;
    for (int i = 0; i < 100; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(socket);
        std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
        // The program takes them as its event loop turns.
        int connected;
        while ((connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address)) != 0 &&
               errno == EAGAIN)
            QTest::qWait(1);
        if (connected == 0)
            held.push_back(fd);
        else
            ::close(fd);
    }
    QCOMPARE(held.size(), std::size_t(100));
    // Closed by the program: the other end reads the end of the stream.
    const auto closedByProgram = [&held] {
        int closed = 0;
        for (int fd : held) {
            char byte;
            closed += ::recv(fd, &byte, 1, 0) == 0 ? 1 : 0;
        }
        return closed;
    };
    QTRY_COMPARE_WITH_TIMEOUT(closedByProgram(), static_cast<int>(held.size()), 15000);
    for (int fd : held)
        ::close(fd);
    QVERIFY(handOverWhileRunning("/kit.csv"));
    QCOMPARE(opened_, QStringList{"/kit.csv"});
}

// A program that never takes a caller (hung, or its queue full): the later start gives up after a
// while and opens its own window, instead of waiting for ever.
void TestListHandover::aProgramThatTakesNoCallersIsNotWaitedFor()
{
    QString socket;
    {
        ListHandover ended([](const QString&) {}, nullptr);
        socket = onlySocketIn(runtime_->path());
    }
    QVERIFY(!socket.isEmpty());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(socket);
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    const int hung = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QCOMPARE(::bind(hung, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    QCOMPARE(::listen(hung, 0), 0);
    std::vector<int> queued;
    for (int i = 0; i < 64; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            break;
        }
        queued.push_back(fd);
    }
    QVERIFY(!handOverWhileRunning("/kit.csv"));
    for (int fd : queued)
        ::close(fd);
    ::close(hung);
}

QTEST_GUILESS_MAIN(TestListHandover)
#include "tst_list_handover.moc"
