// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "settings/damaged_copies.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tq::settings {

namespace {

// The copies' names begin with the time, so they sort from the oldest on; an earlier version's
// plain "<file>.damaged" sorts first of all.
void removeOldestCopies(const QString& path, const QString& keep)
{
    const QFileInfo file(path);
    QDir dir = file.dir();
    QStringList copies =
        dir.entryList({file.fileName() + QStringLiteral(".damaged*")}, QDir::Files | QDir::Hidden, QDir::Name);
    for (qsizetype i = 0; i < copies.size() && copies.size() - i > kDamagedCopiesKept; ++i) {
        const QString copy = dir.filePath(copies.at(i));
        if (copy != keep)
            QFile::remove(copy);
        else
            copies.removeAt(i--);
    }
}

}  // namespace

QString moveDamagedFileAside(const QString& path)
{
    const QString stem = path + QStringLiteral(".damaged-") +
                         QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) +
                         QLatin1Char('-') + QString::number(QCoreApplication::applicationPid());
    QString aside = stem;
    for (int n = 1; QFileInfo::exists(aside); ++n)
        aside = stem + QLatin1Char('-') + QString::number(n);
    if (!QFile::rename(path, aside))
        return {};
    removeOldestCopies(path, aside);
    return aside;
}

}  // namespace tq::settings
