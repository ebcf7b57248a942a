// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "settings/damaged_copies.h"
#include "settings/locale_number.h"
#include "settings/settings_keys.h"
#include "settings/settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <csignal>

using namespace tq::settings;

namespace {

// QString forms of the application and section names, which the read and write helpers pass on.
const QString kAppName = QString::fromLatin1(kApp);
const QString kSectionName = QString::fromLatin1(kSection);

// A missing key reads as the key's default text, for example "480" for WinTop in an empty store.
QString read(const NumberKey& key) { return ReadSetting(kAppName, kSectionName, key.name, key.defaultValue); }
// Text that is no usable number gives the key's default, as the storedValues rows show: "inf" or
// "nan" for WinTop, or "0x10" for WinLeft, gives 480.
double number(const NumberKey& key) { return numberOrDefault(read(key), key); }
bool write(const char* key, const QString& text) { return WriteSetting(kAppName, kSectionName, key, text); }

// A file that is missing or cannot be opened gives an empty array, so a comparison with expected
// content fails instead of aborting.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY and QCOMPARE here return only from this helper; the failure is still recorded for the
// running test.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Limits the size of files this process may write, as a full disk would.
class FileSizeLimit {
public:
    // SIGXFSZ is ignored first, so a write past the soft limit fails with EFBIG instead of ending
    // the process; only rlim_cur is lowered, and the hard limit is kept.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the saved limit and the previous SIGXFSZ handler, so that later writes may again be
    // of any size.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

}  // namespace

class TestSettingsStore : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void emptyStoreYieldsDefaults();
    void roundTripOfAllKeys();
    void fileLivesInXdgConfigFolder();
    void numberText_data();
    void numberText();
    void germanLocale();
    void numbersSurviveEveryLocale_data();
    void numbersSurviveEveryLocale();
    void aBadLineKeepsTheGoodKeys();
    void damagedCopiesAreKept();
    void storedValues_data();
    void storedValues();
    void damagedFiles_data();
    void damagedFiles();
    void writeIntoFolderThatIsAFile();
    void failedWriteKeepsOldFile();
    void batchesReplaceTheWholeState();
    void failedBatchIsReported();
    void snapshotKeepsOneState();

private:
    // Created in init and deleted in cleanup, so each test function starts with an empty config
    // folder of its own.
    QTemporaryDir* config_ = nullptr;
    QString filePath() const { return config_->filePath(kAppName + ".ini"); }
};

// XDG_CONFIG_HOME is set afresh for each test, and the default locale is put back to C because
// several tests change it with QLocale::setDefault.
void TestSettingsStore::init()
{
    config_ = new QTemporaryDir;
    QVERIFY(config_->isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_->path()));
    QLocale::setDefault(QLocale::c());
}

void TestSettingsStore::cleanup()
{
    delete config_;
    config_ = nullptr;
}

// A fresh folder has no settings file, so every key reads as its default, both as text and as a
// number.
void TestSettingsStore::emptyStoreYieldsDefaults()
{
    QCOMPARE(read(kWinTop), "480");
    QCOMPARE(read(kWinLeft), "480");
    QCOMPARE(read(kTyp), "0");
    QCOMPARE(number(kWinTop), 480.0);
    QCOMPARE(number(kTyp), 0.0);
    QVERIFY2(!QFileInfo::exists(filePath()), "reading must not create the file");
}

void TestSettingsStore::roundTripOfAllKeys()
{
    QVERIFY(write("Typ", "1"));
    QVERIFY(write("WinTop", "1995"));
    QVERIFY(write("WinLeft", "-240"));
    QCOMPARE(read(kTyp), "1");
    QCOMPARE(read(kWinTop), "1995");
    QCOMPARE(read(kWinLeft), "-240");
    QCOMPARE(number(kWinLeft), -240.0);

    // A second write replaces the earlier value, and the file keeps every key under the [Quarnel]
    // section.
    QVERIFY(write("WinTop", "30"));
    QCOMPARE(read(kWinTop), "30");
    const QByteArray content = fileBytes(filePath());
    QVERIFY2(content.contains("[Quarnel]") && content.contains("Typ=1") && content.contains("WinTop=30") &&
                 content.contains("WinLeft=-240"),
             content.constData());
}

void TestSettingsStore::fileLivesInXdgConfigFolder()
{
    // The settings file lies directly in the folder named by XDG_CONFIG_HOME, and a write creates
    // it.
    QCOMPARE(settingsFilePath(kAppName), QDir(config_->path()).filePath("Raded-Irirevev.ini"));
    QVERIFY(write("Typ", "0"));
    QVERIFY(QFileInfo(filePath()).isFile());
}

void TestSettingsStore::numberText_data()
{
    // Numbers are written without grouping and with at most seven significant digits, so
    // 1.23456789 rounds to 1.234568.
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("default") << 480.0 << "480";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative") << -1200.0 << "-1200";
    QTest::newRow("no-grouping") << 1234567.0 << "1234567";
    QTest::newRow("seven-significant") << 1.23456789 << "1.234568";
    QTest::newRow("fraction") << 12.5 << "12.5";
}

void TestSettingsStore::numberText()
{
    QFETCH(double, value);
    QTEST(numberToText(value), "text");
}

void TestSettingsStore::germanLocale()
{
    // In German the decimal separator is a comma, and, as 12345 shows, thousands are still not
    // grouped.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(numberToText(1234.5), "1234,5");
    QCOMPARE(numberToText(-480.0), "-480");
    QCOMPARE(numberToText(12345.0), "12345");
    QCOMPARE(textToNumber("0,0"), std::optional<double>(0.0));
    QCOMPARE(textToNumber("-1234,5"), std::optional<double>(-1234.5));

    // A position moved past the screen's top-left corner survives a round trip.
    QVERIFY(write("WinLeft", numberToText(-2250.0)));
    QCOMPARE(read(kWinLeft), "-2250");
    QCOMPARE(number(kWinLeft), -2250.0);
    QVERIFY(write("WinTop", numberToText(75.5)));
    QCOMPARE(number(kWinTop), 75.5);
}

void TestSettingsStore::numbersSurviveEveryLocale_data()
{
    QTest::addColumn<QString>("writer");  // the locale that wrote; empty: the text was written as it stands
    QTest::addColumn<QString>("text");    // written by hand, or what the writer is expected to write
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("reader");
    QTest::addColumn<bool>("readable");

    // The last argument of the lambda defaults to true; a row with false expects textToNumber to
    // give std::nullopt.
    const auto row = [](const char* tag, const char* writer, const QString& text, double value, const char* reader,
                        bool readable = true) {
        QTest::newRow(tag) << QString::fromLatin1(writer) << text << value << QString::fromLatin1(reader) << readable;
    };
    // Whole numbers go out in ASCII in every locale, and come back in every locale.
    row("ar-writes-ar-reads", "ar_EG", "-450", -450, "ar_EG");
    row("ar-writes-de-reads", "ar_EG", "-450", -450, "de_DE");
    row("fa-writes-C-reads", "fa_IR", "-450", -450, "C");
    row("bn-writes-ar-reads", "bn_BD", "2250", 2250, "ar_EG");
    row("de-writes-fa-reads", "de_DE", "-2250", -2250, "fa_IR");
    // A fraction keeps the writer's decimal separator.
    row("de-fraction", "de_DE", "75,5", 75.5, "de_DE");
    row("ar-fraction", "ar_EG", "12\u066B5", 12.5, "ar_EG");
    // What earlier versions, or a person, wrote in those locales.
    row("old-ar-text-C-reads", "", "\u061C-\u0664\u0665\u0660", -450, "C");
    row("old-ar-text-ar-reads", "", "\u061C-\u0664\u0665\u0660", -450, "ar_EG");
    row("old-fa-text-de-reads", "", "\u200E\u2212\u06F4\u06F5\u06F0", -450, "de_DE");
    row("old-bn-text-fa-reads", "", "-\u09EA\u09EB\u09E6", -450, "fa_IR");
    row("unicode-minus", "", "\u2212480", -480, "C");
    // Only a fraction is the locale's business: "75,5" is 75.5 in German and no number in C.
    row("german-fraction-C-reads", "", "75,5", 0, "C", false);
    row("not-a-number", "", "vierhundert", 0, "ar_EG", false);
}

// When a writer locale is given, numberToText must first produce the row's text exactly, and that
// text is then read in the reader's locale; otherwise the row's text is read as it stands.
void TestSettingsStore::numbersSurviveEveryLocale()
{
    QFETCH(QString, writer);
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(QString, reader);
    QFETCH(bool, readable);
    QString written = text;
    if (!writer.isEmpty()) {
        QLocale::setDefault(QLocale(writer));
        written = numberToText(value);
        QCOMPARE(written, text);
    }
    QLocale::setDefault(QLocale(reader));
    QCOMPARE(textToNumber(written), readable ? std::optional<double>(value) : std::nullopt);
}

// A line Qt cannot parse costs that line, not the good keys before it.
void TestSettingsStore::aBadLineKeepsTheGoodKeys()
{
    // The unclosed section header and the line after it are the damage; the three keys before them
    // must still read back.
    writeBytes(filePath(), "[Quarnel]\nTyp=1\nWinLeft=300\nWinTop=150\n[Notiz\nx=1\n");
    QCOMPARE(number(kTyp), 1.0);
    QCOMPARE(number(kWinLeft), 300.0);
    QCOMPARE(number(kWinTop), 150.0);

    // A read batch is opened and closed around one read, then a write batch commits one key; the
    // keys that batch did not write must survive the commit.
    SettingsStore store;
    store.beginReads(kAppName);
    QCOMPARE(store.read(kAppName, kSectionName, "WinLeft", 480), "300");
    store.endReads();
    store.beginWrites(kAppName);
    store.write(kAppName, kSectionName, "Typ", "1");
    QVERIFY(store.commitWrites());
    QCOMPARE(number(kWinLeft), 300.0);
    QCOMPARE(number(kWinTop), 150.0);
}

void TestSettingsStore::damagedCopiesAreKept()
{
    // Two instances that both found the file damaged: the second finds it moved, and the first
    // one's copy stays.
    const QByteArray damaged(70 * 1024, 'x');
    writeBytes(filePath(), damaged);
    // The first call returns the path of the copy; the second finds no file at the path and
    // returns an empty string.
    const QString copy = moveDamagedFileAside(filePath());
    QVERIFY(!copy.isEmpty());
    QCOMPARE(moveDamagedFileAside(filePath()), QString());
    QCOMPARE(fileBytes(copy), damaged);

    // Every damaged file gets a copy of its own; the oldest beyond three go, never the newest.
    QStringList made{copy};
    // Four more damaged files, 'a' to 'd', follow: each write moves the file aside, and the newest
    // copy must come last by name. With five copies made ('x', then 'a' to 'd') and the oldest
    // remaining one holding 'b', the three newest are the ones kept.
    for (char round = 'a'; round < 'e'; ++round) {
        writeBytes(filePath(), QByteArray(70 * 1024, round));
        QVERIFY(write("Typ", "1"));
        const QStringList copies =
            QDir(config_->path()).entryList({"Raded-Irirevev.ini.damaged-*"}, QDir::Files, QDir::Name);
        QVERIFY(copies.size() <= kDamagedCopiesKept);
        QCOMPARE(fileBytes(config_->filePath(copies.last())), QByteArray(70 * 1024, round));
    }
    const QStringList copies =
        QDir(config_->path()).entryList({"Raded-Irirevev.ini.damaged-*"}, QDir::Files, QDir::Name);
    QCOMPARE(copies.size(), kDamagedCopiesKept);
    QCOMPARE(fileBytes(config_->filePath(copies.first())), QByteArray(70 * 1024, 'b'));
}

// Each row writes one line under [Quarnel] and gives the number expected for that key; the
// defaults are 0 for Typ and 480 for WinTop and WinLeft.
void TestSettingsStore::storedValues_data()
{
    QTest::addColumn<QByteArray>("line");  // the key=value line in [Quarnel]
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("number");

    QTest::newRow("typ-zero") << QByteArray("Typ=0") << "Typ" << 0.0;
    QTest::newRow("typ-double-zero") << QByteArray("Typ=00") << "Typ" << 0.0;
    QTest::newRow("typ-zero-fraction") << QByteArray("Typ=0.0") << "Typ" << 0.0;
    QTest::newRow("typ-two") << QByteArray("Typ=2") << "Typ" << 2.0;
    QTest::newRow("typ-minus-one") << QByteArray("Typ=-1") << "Typ" << -1.0;
    QTest::newRow("typ-word") << QByteArray("Typ=fuenf") << "Typ" << 0.0;
    QTest::newRow("typ-empty") << QByteArray("Typ=") << "Typ" << 0.0;
    QTest::newRow("typ-nan") << QByteArray("Typ=NaN") << "Typ" << 0.0;
    QTest::newRow("top-negative") << QByteArray("WinTop=-600") << "WinTop" << -600.0;
    // A quoted value with blanks around the digits still reads as 900.
    QTest::newRow("top-spaces") << QByteArray("WinTop=\" 900 \"") << "WinTop" << 900.0;
    QTest::newRow("top-inf") << QByteArray("WinTop=inf") << "WinTop" << 480.0;
    QTest::newRow("top-minus-inf") << QByteArray("WinTop=-inf") << "WinTop" << 480.0;
    QTest::newRow("top-nan") << QByteArray("WinTop=nan") << "WinTop" << 480.0;
    // Values beyond the range of float fall back to the default, as does 491520 for WinTop, while
    // −491505 is kept.
    QTest::newRow("top-beyond-float") << QByteArray("WinTop=1e39") << "WinTop" << 480.0;
    QTest::newRow("top-beyond-float-negative") << QByteArray("WinTop=-1e39") << "WinTop" << 480.0;
    QTest::newRow("top-beyond-coordinate") << QByteArray("WinTop=491520") << "WinTop" << 480.0;
    QTest::newRow("top-at-coordinate-limit") << QByteArray("WinTop=-491505") << "WinTop" << -491505.0;
    // A hex prefix, a comma and trailing letters each give the default.
    QTest::newRow("left-hex") << QByteArray("WinLeft=0x10") << "WinLeft" << 480.0;
    QTest::newRow("left-list") << QByteArray("WinLeft=1,5") << "WinLeft" << 480.0;
    QTest::newRow("left-garbage-tail") << QByteArray("WinLeft=120px") << "WinLeft" << 480.0;
}

// Reading must leave the file byte for byte as it was written: a value that falls back to its
// default is not written back.
void TestSettingsStore::storedValues()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, key);
    writeBytes(filePath(), "[Quarnel]\n" + line + "\n");
    // Any key name other than Typ and WinTop selects kWinLeft.
    const NumberKey& numberKey = key == "Typ" ? kTyp : key == "WinTop" ? kWinTop : kWinLeft;
    QTEST(number(numberKey), "number");
    QCOMPARE(fileBytes(filePath()), "[Quarnel]\n" + line + "\n");
}

void TestSettingsStore::damagedFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("binary-garbage") << "garbage";
    QTest::newRow("huge") << "huge";
    QTest::newRow("directory") << "directory";
    QTest::newRow("fifo") << "fifo";
    QTest::newRow("dangling-link") << "dangling-link";
    QTest::newRow("missing-section") << "missing-section";
    QTest::newRow("other-section") << "other-section";
}

// Each damaged file reads as an empty store, and a later write still succeeds where it can.
void TestSettingsStore::damagedFiles()
{
    // Each kind puts something other than a usable settings file at the path.
    QFETCH(QString, kind);
    const QString path = filePath();
    if (kind == "garbage") {
        QByteArray bytes;
        // 4096 bytes from a fixed formula, the same on every run.
        for (int i = 0; i < 4096; ++i)
            bytes += char((i * 7919 + 13) % 256);
        writeBytes(path, bytes);
    } else if (kind == "huge") {
        // A line of ten million digits, which makes the file larger than 10 MiB.
        writeBytes(path, "[Quarnel]\nWinTop=" + QByteArray(10 * 1024 * 1024, '7') + "\nTyp=1\n");
    } else if (kind == "directory") {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == "fifo") {
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == "dangling-link") {
        // A symbolic link to a file in a folder that does not exist.
        QVERIFY(QFile::link(config_->filePath("nowhere/x.ini"), path));
    } else if (kind == "missing-section") {
        writeBytes(path, "Typ=1\nWinTop=15\nWinLeft=15\n");
    } else if (kind == "other-section") {
        writeBytes(path, "[Andere]\nTyp=1\nWinTop=15\n");
    }

    QCOMPARE(number(kTyp), 0.0);
    QCOMPARE(number(kWinTop), 480.0);
    QCOMPARE(number(kWinLeft), 480.0);

    // Where the path is a folder, a FIFO or a link into a missing folder, the write must fail;
    // every other kind must accept the write, after which WinTop still reads as its default.
    const bool writable = kind != "directory" && kind != "fifo" && kind != "dangling-link";
    if (writable) {
        QVERIFY(write("WinLeft", "45"));
        QCOMPARE(number(kWinLeft), 45.0);
        QCOMPARE(number(kWinTop), 480.0);
        // The huge file is not discarded: it becomes the one damaged copy, and it keeps its full
        // size.
        if (kind == "huge") {
            const QStringList copies = QDir(config_->path()).entryList({"Raded-Irirevev.ini.damaged-*"});
            QCOMPARE(copies.size(), 1);
            QVERIFY(QFileInfo(config_->filePath(copies.first())).size() > 10 * 1024 * 1024);
        }
    } else {
        QVERIFY(!write("WinLeft", "45"));
    }
}

// XDG_CONFIG_HOME names a plain file, so no settings file can be made under it: each write fails,
// the plain file is left untouched and reads give the defaults.
void TestSettingsStore::writeIntoFolderThatIsAFile()
{
    const QString notAFolder = config_->filePath("plain-file");
    writeBytes(notAFolder, "x");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(notAFolder));
    QVERIFY(!write("Typ", "1"));
    QVERIFY(!write("WinTop", "15"));
    QCOMPARE(fileBytes(notAFolder), "x");
    QCOMPARE(read(kTyp), "0");
}

void TestSettingsStore::failedWriteKeepsOldFile()
{
    // Three keys are stored first, so the file that the failed write must keep has known content.
    QVERIFY(write("Typ", "1"));
    QVERIFY(write("WinTop", "1500"));
    QVERIFY(write("WinLeft", "3000"));
    const QByteArray good = fileBytes(filePath());
    {
        // An eight-byte limit is too small for the new content; the limit is lifted when this
        // scope ends, before the file is read back.
        const FileSizeLimit fullDisk(8);
        QVERIFY(!write("WinTop", "15"));
    }
    QCOMPARE(fileBytes(filePath()), good);
    // QDir::Hidden also lists names that begin with a dot, so no file of any kind may remain
    // besides the settings file.
    const QStringList leftovers = QDir(config_->path()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(leftovers, QStringList{"Raded-Irirevev.ini"});
}

// Another instance writes the whole state while this one is in the middle of its batch: this
// batch then lands whole on top of it, never mixed with it.
void TestSettingsStore::batchesReplaceTheWholeState()
{
    // The batch's writes must not be in the file before the commit; the commit then writes all
    // three keys and replaces the state the other writer left, so Typ 1 and 300 become 0 and 150.
    SettingsStore store;
    store.beginWrites(kAppName);
    store.write(kAppName, kSectionName, "Typ", "0");
    store.write(kAppName, kSectionName, "WinTop", "150");
    // This overwrite stands for another instance committing its whole state in the middle of the
    // batch.
    writeBytes(filePath(), "[Quarnel]\nTyp=1\nWinLeft=300\nWinTop=300\n");
    QVERIFY(!fileBytes(filePath()).contains("150"));
    store.write(kAppName, kSectionName, "WinLeft", "150");
    QVERIFY(store.commitWrites());

    QCOMPARE(number(kTyp), 0.0);
    QCOMPARE(number(kWinTop), 150.0);
    QCOMPARE(number(kWinLeft), 150.0);
}

// Within a batch, write() reports success; the failure shows only in commitWrites, and the plain
// file stays as it was.
void TestSettingsStore::failedBatchIsReported()
{
    const QString notAFolder = config_->filePath("plain-file");
    writeBytes(notAFolder, "x");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(notAFolder));
    SettingsStore store;
    store.beginWrites(kAppName);
    QVERIFY(store.write(kAppName, kSectionName, "Typ", "1"));
    QVERIFY(!store.commitWrites());
    QCOMPARE(fileBytes(notAFolder), "x");
}

// Another instance replaces the file between two reads of this one's load: both reads still see
// the state from before, and reads after the snapshot see the new one.
void TestSettingsStore::snapshotKeepsOneState()
{
    // The state on disk before the read batch begins.
    writeBytes(filePath(), "[Quarnel]\nTyp=0\nWinTop=150\nWinLeft=150\n");
    SettingsStore store;
    // beginReads takes the snapshot that every read in this batch sees.
    store.beginReads(kAppName);
    QCOMPARE(store.read(kAppName, kSectionName, "WinTop", 480), "150");
    SettingsStore other;
    other.beginWrites(kAppName);
    other.write(kAppName, kSectionName, "Typ", "1");
    other.write(kAppName, kSectionName, "WinLeft", "300");
    QVERIFY(other.commitWrites());
    QCOMPARE(store.read(kAppName, kSectionName, "WinLeft", 480), "150");
    QCOMPARE(store.read(kAppName, kSectionName, "Typ", 0), "0");
    // After endReads, reads go to the file again and see what the other store committed.
    store.endReads();
    QCOMPARE(store.read(kAppName, kSectionName, "WinLeft", 480), "300");
    QCOMPARE(store.read(kAppName, kSectionName, "Typ", 0), "1");
}

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settings_store.moc"
