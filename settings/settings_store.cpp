// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "settings_store.h"

#include "locale_number.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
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

// Opens the store for reading; nothing when the file is missing, unusable or not INI.
std::unique_ptr<QSettings> openForReading(const QString& path)
{
    if (!isUsableFile(path))
        return nullptr;
    auto store = std::make_unique<QSettings>(path, QSettings::IniFormat);
    if (store->status() != QSettings::NoError)
        return nullptr;
    return store;
}

// The stored text of a value; an unquoted "1,5" in a hand-edited file reads back as a list.
QString textOf(const QVariant& value)
{
    if (value.userType() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

QString valueOrDefault(const QSettings* store, const QString& section, const QString& key, double defaultValue)
{
    if (store) {
        const QVariant value = store->value(section + QLatin1Char('/') + key);
        if (value.isValid())
            return textOf(value);
    }
    return numberToText(defaultValue);
}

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

QString settingsFilePath(const QString& app)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + app +
           QStringLiteral(".ini");
}

QString ReadSetting(const QString& app, const QString& section, const QString& key, double defaultValue)
{
    const auto store = openForReading(settingsFilePath(app));
    return valueOrDefault(store.get(), section, key, defaultValue);
}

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
    if (!snapshot_)
        return ReadSetting(app, section, key, defaultValue);
    const auto found = snapshot_->find(section + QLatin1Char('/') + key);
    return found != snapshot_->end() ? *found : numberToText(defaultValue);
}

void SettingsStore::beginReads(const QString& app)
{
    // Copied out at once: Qt shares one parsed copy of a file between its QSettings objects and
    // refreshes it when the file changes.
    snapshot_ = std::make_unique<QHash<QString, QString>>();
    if (const auto store = openForReading(settingsFilePath(app))) {
        for (const QString& key : store->allKeys())
            snapshot_->insert(key, textOf(store->value(key)));
    }
}

void SettingsStore::endReads() { snapshot_.reset(); }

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
