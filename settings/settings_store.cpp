#include "settings_store.h"

#include "locale_number.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include <cstdio>

namespace tq::settings {

namespace {

// The program's own file holds three short lines; anything far larger is not ours to parse.
constexpr qint64 kMaxFileBytes = 64 * 1024;

bool isUsableFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isReadable() && info.size() <= kMaxFileBytes;
}

// Merging into a file that reads as empty would keep it unreadable for good; keep the damaged
// one beside the new store instead.
void moveAside(const QString& path)
{
    const QString aside = path + QStringLiteral(".damaged");
    QFile::remove(aside);
    QFile::rename(path, aside);
}

void reportWriteFailure(const QString& path)
{
    static bool reported = false;
    if (reported)
        return;
    reported = true;
    std::fprintf(stderr, "tarvo-quarnel: cannot save settings to %s\n", qPrintable(path));
}

}  // namespace

QString settingsFilePath(const QString& app)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + app +
           QStringLiteral(".ini");
}

QString ReadSetting(const QString& app, const QString& section, const QString& key, double defaultValue)
{
    const QString path = settingsFilePath(app);
    if (isUsableFile(path)) {
        QSettings store(path, QSettings::IniFormat);
        if (store.status() == QSettings::NoError) {
            const QVariant value = store.value(section + QLatin1Char('/') + key);
            // An unquoted "1,5" in a hand-edited file reads back as a list.
            if (value.userType() == QMetaType::QStringList)
                return value.toStringList().join(QLatin1Char(','));
            if (value.isValid())
                return value.toString();
        }
    }
    return numberToText(defaultValue);
}

namespace {

// Opens the store for a change; nothing when the path is taken by something that is not a file.
std::unique_ptr<QSettings> openForWriting(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return nullptr;
    if (info.exists() && !isUsableFile(path))
        moveAside(path);
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

bool finishWriting(QSettings* store, const QString& path)
{
    bool ok = false;
    if (store) {
        store->sync();
        // FormatError here only says that unparsable lines of the old file were dropped.
        ok = store->status() != QSettings::AccessError;
    }
    if (!ok)
        reportWriteFailure(path);
    return ok;
}

}  // namespace

bool WriteSetting(const QString& app, const QString& section, const QString& key, const QString& text)
{
    const QString path = settingsFilePath(app);
    const auto store = openForWriting(path);
    if (store)
        store->setValue(section + QLatin1Char('/') + key, text);
    return finishWriting(store.get(), path);
}

struct SettingsStore::Batch {
    QString path;
    std::unique_ptr<QSettings> store;
};

SettingsStore::SettingsStore() = default;
SettingsStore::~SettingsStore() = default;

QString SettingsStore::read(const QString& app, const QString& section, const QString& key, double defaultValue)
{
    return ReadSetting(app, section, key, defaultValue);
}

bool SettingsStore::write(const QString& app, const QString& section, const QString& key, const QString& text)
{
    if (!batch_)
        return WriteSetting(app, section, key, text);
    if (batch_->store)
        batch_->store->setValue(section + QLatin1Char('/') + key, text);
    return true;
}

void SettingsStore::beginWrites(const QString& app)
{
    batch_ = std::make_unique<Batch>();
    batch_->path = settingsFilePath(app);
    batch_->store = openForWriting(batch_->path);
}

bool SettingsStore::commitWrites()
{
    if (!batch_)
        return true;
    const auto batch = std::move(batch_);
    return finishWriting(batch->store.get(), batch->path);
}

SettingsStore& userSettingsStore()
{
    static SettingsStore store;
    return store;
}

}  // namespace tq::settings
