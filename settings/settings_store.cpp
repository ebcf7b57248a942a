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

bool WriteSetting(const QString& app, const QString& section, const QString& key, const QString& text)
{
    const QString path = settingsFilePath(app);
    const QFileInfo info(path);
    bool ok = !info.exists() || info.isFile();
    if (ok && info.exists() && !isUsableFile(path))
        moveAside(path);
    if (ok) {
        QSettings store(path, QSettings::IniFormat);
        store.setValue(section + QLatin1Char('/') + key, text);
        store.sync();
        // FormatError here only says that unparsable lines of the old file were dropped.
        ok = store.status() != QSettings::AccessError;
    }
    if (!ok)
        reportWriteFailure(path);
    return ok;
}

SettingsStore& userSettingsStore()
{
    static SettingsStore store;
    return store;
}

}  // namespace tq::settings
