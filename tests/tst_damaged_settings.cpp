// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// Starts the real program (offscreen) on damaged settings files and closes it the way a logout
// does (SIGTERM). It must start with the defaults of the keys it cannot use, end with status 0,
// and never lose a good file.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>
#include <memory>
#include <utility>

namespace {

const char kFileName[] = "Raded-Irirevev.ini";
const QString kCannotSave = QStringLiteral("tarvo-quarnel: Die Einstellungen lassen sich nicht in „%1“ sichern\n");

// Whether the process has its SIGTERM handler in place, read from /proc.
bool catchesSigterm(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
    }
    return false;
}

struct Stored {
    QString typ, top, left;
    bool operator==(const Stored&) const = default;
};

QString describe(const Stored& s) { return QStringLiteral("Typ=%1 WinTop=%2 WinLeft=%3").arg(s.typ, s.top, s.left); }

// For QCOMPARE's report; QTest frees it.
char* toString(const Stored& s) { return QTest::toString(describe(s)); }

Stored readStored(const QString& path)
{
    QSettings ini(path, QSettings::IniFormat);
    return {ini.value("Quarnel/Typ").toString(), ini.value("Quarnel/WinTop").toString(),
            ini.value("Quarnel/WinLeft").toString()};
}

// The three values as they stand in the file's text; QSettings may keep an older parse of a
// file rewritten within the same moment at the same size.
Stored storedIn(const QByteArray& text)
{
    Stored stored;
    for (const QByteArray& line : text.split('\n')) {
        const QString value = QString::fromUtf8(line.mid(line.indexOf('=') + 1)).trimmed();
        if (line.startsWith("Typ="))
            stored.typ = value;
        else if (line.startsWith("WinTop="))
            stored.top = value;
        else if (line.startsWith("WinLeft="))
            stored.left = value;
    }
    return stored;
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Replaces the file in one step, as an instance closing does.
bool replaceFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

bool isImmutableCapable(const QString& dir) { return QProcess::execute("chattr", {"+i", dir}) == 0; }

}  // namespace

class TestDamagedSettings : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void damagedFiles_data();
    void damagedFiles();
    void unwritableStoreKeepsTheGoodFile_data();
    void unwritableStoreKeepsTheGoodFile();
    void twoInstancesClosingTogether();
    void positionSurvivesAnArabicLocale();
    void fileTheUserCannotWriteIsReplaced();

private:
    // Starts the program; `env` is added to its environment. With `permissionsBite`, a test run as
    // root, whom permission bits do not stop, starts it as user nobody instead.
    std::unique_ptr<QProcess> start(bool limitFileSize = false, const QStringList& env = {},
                                    bool permissionsBite = false);
    // The user the program runs as where permissions bite, and handing a path over to it.
    static uid_t programUser();
    static bool giveToProgramUser(const QString& path);
    // Closes it; empty when it ended normally with status 0, else what went wrong and what it said.
    static QString closeLikeALogout(QProcess& program);
    // The program as nobody may run it: the build's own folder may lie where nobody cannot enter
    // (root's home, a private temporary folder), so root stages a copy in a folder nobody can read.
    void stageForNobody();
    QString path() const { return config_->filePath(kFileName); }

    std::unique_ptr<QTemporaryDir> config_;
    QString immutableDir_;
    std::unique_ptr<QTemporaryDir> stage_;
    QString stagedProgram_;
    QString stagedLsanOptions_;
    QString stagedRuntime_;
};

void TestDamagedSettings::initTestCase()
{
    if (geteuid() == 0)
        stageForNobody();
}

void TestDamagedSettings::stageForNobody()
{
    stage_ = std::make_unique<QTemporaryDir>();
    QVERIFY(stage_->isValid());
    const auto readableByAll = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                               QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    QVERIFY(QFile::setPermissions(stage_->path(), readableByAll));
    // The same layout as beside the build's program, so the program finds its module.
    const QDir programDir = QFileInfo(QStringLiteral(TQ_PROGRAM_PATH)).dir();
    const QString moduleFromProgram = programDir.relativeFilePath(QStringLiteral(TQ_WINDOW_MODULE_PATH));
    stagedProgram_ = stage_->filePath(QStringLiteral("bin/tarvo-quarnel"));
    const QString stagedModule = QDir::cleanPath(stage_->filePath("bin/" + moduleFromProgram));
    QVERIFY(stagedModule.startsWith(stage_->path()));
    for (const auto& [from, to] : {std::pair{QStringLiteral(TQ_PROGRAM_PATH), stagedProgram_},
                                   std::pair{QStringLiteral(TQ_WINDOW_MODULE_PATH), stagedModule}}) {
        QVERIFY(QDir().mkpath(QFileInfo(to).path()));
        QVERIFY2(QFile::copy(from, to), qPrintable(to));
        QVERIFY(QFile::setPermissions(to, readableByAll));
    }
    for (QString dir = QFileInfo(stagedModule).path(); dir != stage_->path(); dir = QFileInfo(dir).path())
        QVERIFY(QFile::setPermissions(dir, readableByAll));
    // Qt's runtime folder for nobody, gone with the stage.
    stagedRuntime_ = stage_->filePath(QStringLiteral("runtime"));
    QVERIFY(QDir().mkdir(stagedRuntime_));
    QVERIFY(giveToProgramUser(stagedRuntime_));
    QVERIFY(QFile::setPermissions(stagedRuntime_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // A sanitized build reads its suppressions as nobody too.
    const QString lsan = qEnvironmentVariable("LSAN_OPTIONS");
    const qsizetype at = lsan.indexOf(QLatin1String("suppressions='"));
    if (at >= 0) {
        const qsizetype from = at + 14;
        const QString suppressions = lsan.mid(from, lsan.indexOf(QLatin1Char('\''), from) - from);
        const QString staged = stage_->filePath(QStringLiteral("lsan-suppressions.txt"));
        QVERIFY(QFile::copy(suppressions, staged));
        QVERIFY(QFile::setPermissions(staged, readableByAll));
        stagedLsanOptions_ = "suppressions='" + staged + "'";
    }
}

void TestDamagedSettings::init()
{
    config_ = std::make_unique<QTemporaryDir>();
    QVERIFY(config_->isValid());
}

void TestDamagedSettings::cleanup()
{
    if (!immutableDir_.isEmpty())
        QProcess::execute("chattr", {"-i", immutableDir_});
    immutableDir_.clear();
    QFile::setPermissions(config_->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    config_.reset();
}

uid_t TestDamagedSettings::programUser()
{
    const passwd* nobody = getpwnam("nobody");
    return geteuid() == 0 && nobody ? nobody->pw_uid : geteuid();
}

bool TestDamagedSettings::giveToProgramUser(const QString& path)
{
    const passwd* nobody = getpwnam("nobody");
    if (geteuid() != 0)
        return true;
    return nobody && chown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid) == 0;
}

std::unique_ptr<QProcess> TestDamagedSettings::start(bool limitFileSize, const QStringList& extraEnv,
                                                     bool permissionsBite)
{
    auto program = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", config_->path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    for (const QString& variable : extraEnv)
        env.insert(variable.section('=', 0, 0), variable.section('=', 1));
    program->setProcessEnvironment(env);
    if (limitFileSize) {
        // The store's writes fail as on a full disk.
        program->setChildProcessModifier([] {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{8, 8};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    if (permissionsBite && geteuid() == 0) {
        if (!stagedLsanOptions_.isEmpty())
            env.insert("LSAN_OPTIONS", stagedLsanOptions_);
        env.insert("XDG_RUNTIME_DIR", stagedRuntime_);
        program->setProcessEnvironment(env);
        program->start("setpriv", {"--reuid=nobody", "--regid=nogroup", "--clear-groups", stagedProgram_});
    } else {
        program->start(QStringLiteral(TQ_PROGRAM_PATH), {});
    }
    if (!program->waitForStarted())
        return nullptr;
    QElapsedTimer waited;
    waited.start();
    while (!catchesSigterm(program->processId()) && waited.elapsed() < 20000)
        QTest::qSleep(5);
    return program;
}

QString TestDamagedSettings::closeLikeALogout(QProcess& program)
{
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    if (!program.waitForFinished(20000))
        return QStringLiteral("still running 20 s after SIGTERM");
    if (program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0)
        return {};
    return QStringLiteral("%1 with status %2; it said: %3")
        .arg(program.exitStatus() == QProcess::NormalExit ? "ended" : "crashed")
        .arg(program.exitCode())
        .arg(QString::fromLocal8Bit(program.readAllStandardError()));
}

void TestDamagedSettings::damagedFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("typ");  // what the close then stores: the values the window had
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("left");

    QByteArray garbage;
    for (int i = 0; i < 4096; ++i)
        garbage += char((i * 7919 + 13) % 256);
    QTest::newRow("binary-garbage") << garbage << "0"
                                    << "480"
                                    << "480";
    QTest::newRow("10-mb-line") << "[Quarnel]\nTyp=1\nWinTop=" + QByteArray(10 * 1024 * 1024, '7') + "\n"
                                << "0"
                                << "480"
                                << "480";
    QTest::newRow("nan") << QByteArray("[Quarnel]\nTyp=1\nWinTop=NaN\nWinLeft=300\n") << "1"
                         << "480"
                         << "300";
    QTest::newRow("inf") << QByteArray("[Quarnel]\nTyp=1\nWinTop=150\nWinLeft=inf\n") << "1"
                         << "150"
                         << "480";
    QTest::newRow("1e39") << QByteArray("[Quarnel]\nWinTop=1e39\nWinLeft=150\n") << "0"
                          << "480"
                          << "150";
    QTest::newRow("minus-1e39") << QByteArray("[Quarnel]\nWinTop=150\nWinLeft=-1e39\n") << "0"
                                << "150"
                                << "480";
    QTest::newRow("hex") << QByteArray("[Quarnel]\nTyp=0x10\nWinTop=0x10\nWinLeft=0x10\n") << "0"
                         << "480"
                         << "480";
    QTest::newRow("empty-values") << QByteArray("[Quarnel]\nTyp=\nWinTop=\nWinLeft=150\n") << "0"
                                  << "480"
                                  << "150";
    QTest::newRow("missing-section") << QByteArray("Typ=1\nWinTop=150\nWinLeft=150\n") << "0"
                                     << "480"
                                     << "480";
    // The bad line costs itself only; the good values before it are the window's state.
    QTest::newRow("unparsable-line-after-good-ones")
        << QByteArray("[Quarnel]\nTyp=1\nWinTop=150\nWinLeft=300\n[Notiz\nx=1\n") << "1"
        << "150"
        << "300";
    QTest::newRow("duplicated-key") << QByteArray("[Quarnel]\nTyp=1\nWinTop=150\nWinTop=300\nWinLeft=15\n") << "1"
                                    << "300"
                                    << "15";
}

void TestDamagedSettings::damagedFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, typ);
    QFETCH(QString, top);
    QFETCH(QString, left);
    QVERIFY(writeFile(path(), content));
    const auto program = start();
    QVERIFY(program);
    QCOMPARE(closeLikeALogout(*program), QString());
    QCOMPARE(readStored(path()), (Stored{typ, top, left}));
}

void TestDamagedSettings::unwritableStoreKeepsTheGoodFile_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("file-is-a-directory") << "directory";
    QTest::newRow("unreadable-file") << "unreadable";
    QTest::newRow("read-only-config-folder") << "read-only-folder";
    QTest::newRow("disk-full") << "disk-full";
}

// Whatever keeps the store from being written, the program ends normally and what was there
// before is still there.
void TestDamagedSettings::unwritableStoreKeepsTheGoodFile()
{
    QFETCH(QString, damage);
    const QByteArray good("[Quarnel]\nTyp=1\nWinLeft=300\nWinTop=150\n");
    bool limitFileSize = damage == "disk-full";
    Stored expectedAtStart{"1", "150", "300"};

    if (damage == "directory") {
        QVERIFY(QDir().mkpath(path()));
        QVERIFY(writeFile(path() + "/keep", good));
    } else {
        QVERIFY(writeFile(path(), good));
    }
    if (damage == "unreadable") {
        QVERIFY(QFile::setPermissions(path(), {}));
        QVERIFY(giveToProgramUser(path()));
        QVERIFY(giveToProgramUser(config_->path()));
        expectedAtStart = {"0", "480", "480"};
    }
    if (damage == "read-only-folder") {
        QVERIFY(QFile::setPermissions(config_->path(), QFile::ReadOwner | QFile::ExeOwner));
        if (access(QFile::encodeName(config_->path()).constData(), W_OK) == 0) {
            // Root writes anywhere: an immutable folder, or else a full disk, stops the write.
            if (isImmutableCapable(config_->path()))
                immutableDir_ = config_->path();
            else
                limitFileSize = true;
        }
    }

    const auto program = start(limitFileSize, {}, damage == "unreadable");
    QVERIFY(program);
    QCOMPARE(closeLikeALogout(*program), QString());
    const QByteArray errors = program->readAllStandardError();

    if (damage == "directory") {
        QVERIFY(QFileInfo(path()).isDir());
        QCOMPARE(bytesOf(path() + "/keep"), good);
        QCOMPARE(QString::fromUtf8(errors), kCannotSave.arg(path()));
    } else if (damage == "unreadable") {
        // The program's own file is replaced by its state; an unreadable one is kept aside.
        QCOMPARE(readStored(path()), expectedAtStart);
        const QStringList copies = QDir(config_->path()).entryList({QString(kFileName) + ".damaged-*"});
        QCOMPARE(copies.size(), 1);
        QVERIFY(QFile::setPermissions(config_->filePath(copies.first()), QFile::ReadOwner));
        QCOMPARE(bytesOf(config_->filePath(copies.first())), good);
    } else {
        QCOMPARE(bytesOf(path()), good);
        QCOMPARE(QDir(config_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{kFileName});
        // One German line, nothing of Qt's own.
        QCOMPARE(QString::fromUtf8(errors), kCannotSave.arg(path()));
    }
}

// Two instances, each started on a different state, closed at the same moment: the file holds
// the whole state of one of them.
void TestDamagedSettings::twoInstancesClosingTogether()
{
    const Stored first{"0", "150", "150"};
    const Stored second{"1", "300", "300"};
    for (int round = 0; round < 3; ++round) {
        QVERIFY(writeFile(path(), "[Quarnel]\nTyp=0\nWinTop=150\nWinLeft=150\n"));
        const auto a = start();
        QVERIFY(a);
        // Outside, nothing shows when the first instance has read its settings; it starts in about
        // 50 ms, so half a second is ample before the second state replaces the file.
        QTest::qWait(500);
        QVERIFY(replaceFile(path(), "[Quarnel]\nTyp=1\nWinTop=300\nWinLeft=300\n"));
        const auto b = start();
        QVERIFY(b);
        const QString lockPath = path() + ".lock";
        {
            // Both closes queue on the store's lock, so their writes meet for certain.
            QLockFile lock(lockPath);
            QVERIFY(lock.lock());
            ::kill(static_cast<pid_t>(a->processId()), SIGTERM);
            ::kill(static_cast<pid_t>(b->processId()), SIGTERM);
            QTest::qWait(300);
            QCOMPARE(a->state(), QProcess::Running);
            QCOMPARE(b->state(), QProcess::Running);
        }
        // Each time a write gives the lock back, take it at once and read the file: the instance
        // cannot go on before we have seen what it left, and that must be a whole state.
        QElapsedTimer waited;
        waited.start();
        int seen = 0;
        while ((a->state() != QProcess::NotRunning || b->state() != QProcess::NotRunning) && waited.elapsed() < 20000) {
            if (!QFileInfo::exists(lockPath)) {
                QCoreApplication::processEvents();
                QTest::qSleep(1);
                continue;
            }
            while (QFileInfo::exists(lockPath) && waited.elapsed() < 20000) {
            }
            QLockFile lock(lockPath);
            if (!lock.tryLock(0))
                continue;
            const Stored stored = storedIn(bytesOf(path()));
            ++seen;
            QVERIFY2(stored == first || stored == second, qPrintable(describe(stored)));
        }
        QVERIFY(seen > 0);
        for (QProcess* program : {a.get(), b.get()}) {
            QVERIFY(program->state() == QProcess::NotRunning || program->waitForFinished(20000));
            QCOMPARE(program->exitStatus(), QProcess::NormalExit);
            QCOMPARE(program->exitCode(), 0);
        }
        const Stored stored = readStored(path());
        QVERIFY2(stored == first || stored == second, qPrintable(describe(stored)));
    }
}

// A locale with its own digits and bidi marks: the position written at close comes back.
void TestDamagedSettings::positionSurvivesAnArabicLocale()
{
    const QStringList arabic{"LC_ALL=ar_EG.UTF-8", "LANG=ar_EG.UTF-8"};
    QVERIFY(writeFile(path(), "[Quarnel]\nTyp=1\nWinTop=300\nWinLeft=-450\n"));
    for (int run = 0; run < 2; ++run) {
        const auto program = start(false, arabic);
        QVERIFY(program);
        QCOMPARE(closeLikeALogout(*program), QString());
        QCOMPARE(readStored(path()), (Stored{"1", "300", "-450"}));
    }
    QVERIFY2(bytesOf(path()).contains("WinLeft=-450\n"), bytesOf(path()).constData());
}

// A settings file the user may read but not write, in a folder that is the user's own: what a
// run with sudo leaves behind (as root here, the file is root's and the program runs as nobody).
// The close replaces it with a file of the user's.
void TestDamagedSettings::fileTheUserCannotWriteIsReplaced()
{
    QVERIFY(writeFile(path(), "[Quarnel]\nTyp=1\nWinTop=150\nWinLeft=300\n"));
    QVERIFY(QFile::setPermissions(path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    QVERIFY(giveToProgramUser(config_->path()));

    const auto program = start(false, {}, true);
    QVERIFY(program);
    QCOMPARE(closeLikeALogout(*program), QString());
    const QByteArray errors = program->readAllStandardError();
    QVERIFY2(!errors.contains("Einstellungen lassen sich nicht"), errors.constData());
    const QFileInfo replaced(path());
    QCOMPARE(replaced.ownerId(), programUser());
    QVERIFY(replaced.permissions() & QFile::WriteOwner);
    QCOMPARE(readStored(path()), (Stored{"1", "150", "300"}));
    QCOMPARE(QDir(config_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{kFileName});
}

QTEST_GUILESS_MAIN(TestDamagedSettings)
#include "tst_damaged_settings.moc"
