// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "settings/recent_lists.h"

#include "settings/data_folder.h"

#include <QFileInfo>
#include <QSettings>

namespace tq::settings {

namespace {

const QString kKey = QStringLiteral("recent");

}  // namespace

RecentLists::RecentLists() : RecentLists(dataFolder() + QStringLiteral("/list-window.ini")) {}

RecentLists::RecentLists(QString file) : file_(std::move(file)) {}

QStringList RecentLists::lists() const
{
    QStringList lists;
    const QSettings stored(file_, QSettings::IniFormat);
    for (const QString& path : stored.value(kKey).toStringList()) {
        if (lists.size() < kKept && QFileInfo(path).isAbsolute() && QFileInfo(path).isFile() && !lists.contains(path))
            lists << path;
    }
    return lists;
}

void RecentLists::add(const QString& path)
{
    // A link in the file's place is not followed: the list is then simply not remembered.
    const QFileInfo info(file_);
    if (info.isSymLink() || (info.exists() && !info.isFile()))
        return;
    QSettings stored(file_, QSettings::IniFormat);
    QStringList lists = stored.value(kKey).toStringList();
    lists.removeAll(path);
    lists.prepend(path);
    stored.setValue(kKey, lists.mid(0, kKept));
}

}  // namespace tq::settings
