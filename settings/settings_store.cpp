// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "settings/settings_store.h"

#include "core/quoted_text.h"
#include "settings/damaged_copies.h"
#include "settings/locale_number.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryFile>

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

void reportWriteFailure(const QString& path)
{
    static bool reported = false;
    if (reported)
        return;
    reported = true;
    std::fprintf(stderr, "tarvo-quarnel: Die Einstellungen lassen sich nicht in %s sichern\n",
                 quotedName(path.toStdString()).c_str());
}

// Opens the store for reading; nothing when the file is missing or unusable. A line Qt cannot
// parse (a format error) costs only that line: every key it could read is used.
std::unique_ptr<QSettings> openForReading(const QString& path)
{
    if (!isUsableFile(path))
        return nullptr;
    auto store = std::make_unique<QSettings>(path, QSettings::IniFormat);
    if (store->status() == QSettings::AccessError)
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

// Makes a copy of a file we may read but not write, beside it, owned by us; empty on failure.
QString writableCopyOf(const QString& path)
{
    QTemporaryFile copy(path + QStringLiteral(".XXXXXX"));
    copy.setAutoRemove(false);
    QFile original(path);
    if (!copy.open() || !original.open(QIODevice::ReadOnly) || copy.write(original.readAll()) < 0) {
        copy.remove();
        return {};
    }
    copy.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return copy.fileName();
}

}  // namespace

// A change of the store: QSettings on the file itself or, for a file another user left us,
// on a copy that replaces the file once written.
struct Change {
    QString path;
    QString copy;
    std::unique_ptr<QSettings> settings;  // none when the path is taken by something not a file
};

namespace {

Change openForWriting(const QString& path)
{
    Change change{path, {}, nullptr};
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return change;
    if (info.exists() && !isUsableFile(path)) {
        // Merging into a file that reads as empty would keep it unreadable for good; keep the
        // damaged one beside the new store instead.
        moveDamagedFileAside(path);
    } else if (info.exists() && !info.isWritable() && QFileInfo(info.absolutePath()).isWritable()) {
        // Left by a run as another user (sudo): the folder is ours, so a file of ours takes its
        // place by rename, as any atomic write replaces a file.
        change.copy = writableCopyOf(path);
    }
    change.settings = std::make_unique<QSettings>(change.copy.isEmpty() ? path : change.copy, QSettings::IniFormat);
    return change;
}

bool finishWriting(Change& change)
{
    bool ok = false;
    if (change.settings) {
        change.settings->sync();
        // FormatError here only says that unparsable lines of the old file were dropped.
        ok = change.settings->status() != QSettings::AccessError;
        change.settings.reset();
    }
    if (!change.copy.isEmpty()) {
        // rename(2) replaces the target in one step; QFile::rename would refuse an existing one.
        ok = ok &&
             std::rename(QFile::encodeName(change.copy).constData(), QFile::encodeName(change.path).constData()) == 0;
        if (!ok)
            QFile::remove(change.copy);
    }
    if (!ok)
        reportWriteFailure(change.path);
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
    Change change = openForWriting(settingsFilePath(app));
    if (change.settings)
        change.settings->setValue(section + QLatin1Char('/') + key, text);
    return finishWriting(change);
}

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
    if (batch_->settings)
        batch_->settings->setValue(section + QLatin1Char('/') + key, text);
    return true;
}

void SettingsStore::beginWrites(const QString& app)
{
    batch_ = std::make_unique<Change>(openForWriting(settingsFilePath(app)));
}

bool SettingsStore::commitWrites()
{
    if (!batch_)
        return true;
    const auto batch = std::move(batch_);
    return finishWriting(*batch);
}

SettingsStore& userSettingsStore()
{
    static SettingsStore store;
    return store;
}

}  // namespace tq::settings
