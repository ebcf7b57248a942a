// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// The .xls helper, once confined, cannot touch the user's files or the network, whatever a damaged
// workbook makes the library do. Each attempt runs in a child process: first unconfined (where it
// must work, or the check proves nothing), then confined.
#include "xls_reader/confinement.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <vector>

class TestXlsConfinement : public QObject {
    Q_OBJECT

private slots:
    void refusesWhatTheHelperNeverNeeds_data();
    void refusesWhatTheHelperNeverNeeds();
    void stillWritesItsOutput();
};

namespace {

using Attempt = std::function<bool(const QByteArray& folder)>;

// Runs `attempt` in a child, confined or not; whether it succeeded there.
bool succeedsInChild(const Attempt& attempt, const QByteArray& folder, bool confined)
{
    const pid_t child = fork();
    if (child == 0) {
        if (confined && !tq::xls::confineToOpenFiles())
            _exit(3);
        _exit(attempt(folder) ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return false;
    return WEXITSTATUS(status) == 0;
}

}  // namespace

Q_DECLARE_METATYPE(Attempt)

void TestXlsConfinement::refusesWhatTheHelperNeverNeeds_data()
{
    QTest::addColumn<Attempt>("attempt");

    QTest::newRow("create") << Attempt(
        [](const QByteArray& folder) { return open(folder + "/new.txt", O_WRONLY | O_CREAT | O_EXCL, 0600) >= 0; });
    QTest::newRow("truncate") << Attempt(
        [](const QByteArray& folder) { return open(folder + "/kept.txt", O_WRONLY | O_TRUNC) >= 0; });
    QTest::newRow("delete") << Attempt([](const QByteArray& folder) { return unlink(folder + "/kept.txt") == 0; });
    QTest::newRow("rename") << Attempt(
        [](const QByteArray& folder) { return rename(folder + "/kept.txt", folder + "/moved.txt") == 0; });
    QTest::newRow("read-another-file") << Attempt(
        [](const QByteArray& folder) { return open(folder + "/kept.txt", O_RDONLY) >= 0; });
    QTest::newRow("socket") << Attempt([](const QByteArray&) { return socket(AF_INET, SOCK_STREAM, 0) >= 0; });
    QTest::newRow("local-socket") << Attempt([](const QByteArray&) { return socket(AF_UNIX, SOCK_STREAM, 0) >= 0; });
    QTest::newRow("start-a-program") << Attempt([](const QByteArray&) {
        char* const arguments[] = {const_cast<char*>("/bin/true"), nullptr};
        execv("/bin/true", arguments);
        return false;
    });
}

void TestXlsConfinement::refusesWhatTheHelperNeverNeeds()
{
    QFETCH(Attempt, attempt);
    const auto fresh = [](QTemporaryDir& folder) {
        QFile kept(folder.filePath("kept.txt"));
        return kept.open(QIODevice::WriteOnly) && kept.write("the user's file") == 15;
    };
    QTemporaryDir unconfinedFolder;
    QVERIFY(fresh(unconfinedFolder));
    // (execv replaces the child with /bin/true, whose 0 says it worked.)
    QVERIFY(succeedsInChild(attempt, QFile::encodeName(unconfinedFolder.path()), false));

    QTemporaryDir folder;
    QVERIFY(fresh(folder));
    QVERIFY(!succeedsInChild(attempt, QFile::encodeName(folder.path()), true));
    QFile kept(folder.filePath("kept.txt"));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("the user's file"));
    QVERIFY(!QFile::exists(folder.filePath("new.txt")));
}

// What the helper does need: its open files, standard output, memory.
void TestXlsConfinement::stillWritesItsOutput()
{
    int channel[2];
    QCOMPARE(pipe(channel), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        if (dup2(channel[1], STDOUT_FILENO) < 0 || !tq::xls::confineToOpenFiles())
            _exit(3);
        std::vector<char> memory(64 * 1024 * 1024, 'x');
        std::printf("read %zu\n", memory.size());
        _exit(std::fflush(stdout) == 0 ? 0 : 1);
    }
    close(channel[1]);
    QByteArray output;
    char buffer[256];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, got);
    close(channel[0]);
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(output, QByteArray("read 67108864\n"));
}

QTEST_GUILESS_MAIN(TestXlsConfinement)
#include "tst_xls_confinement.moc"
