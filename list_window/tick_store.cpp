// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "tick_store.h"

#include "damaged_copies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <optional>

namespace tq::list {

namespace {

constexpr int kListsKept = 200;
constexpr qint64 kLargestFile = 4 * 1024 * 1024;
// Another program holds the lock for one read and write; longer means it hangs or died.
constexpr int kLockWaitMs = 5000;
constexpr int kStaleLockMs = 10000;

// The lists of the file; nothing when it is missing; std::nullopt when it is damaged or too large.
std::optional<QJsonArray> readLists(const QString& file)
{
    QFile in(file);
    if (!in.exists())
        return QJsonArray();
    if (!in.open(QIODevice::ReadOnly) || in.size() > kLargestFile)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(in.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject() ||
        !document.object().value(QLatin1String("lists")).isArray())
        return std::nullopt;
    return document.object().value(QLatin1String("lists")).toArray();
}

bool sameList(const QJsonValue& entry, const QString& path, const QByteArray& hash)
{
    const QJsonObject list = entry.toObject();
    return list.value(QLatin1String("path")).toString() == path &&
           list.value(QLatin1String("sha256")).toString() == QString::fromLatin1(hash.toHex());
}

QSet<QString> ticksOf(const QJsonValue& entry)
{
    QSet<QString> ticks;
    for (const QJsonValue& value : entry.toObject().value(QLatin1String("ticked")).toArray())
        ticks.insert(value.toString());
    return ticks;
}

}  // namespace

TickStore::TickStore()
    : TickStore(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/ticks.json"))
{
}

TickStore::TickStore(QString file) : file_(std::move(file)) {}

QSet<QString> TickStore::ticked(const QString& listPath, const QByteArray& contentHash) const
{
    QSet<QString> ticks;
    for (const QJsonValue& entry : readLists(file_).value_or(QJsonArray())) {
        if (sameList(entry, listPath, contentHash))
            ticks.unite(ticksOf(entry));
    }
    return ticks;
}

Outcome<void> TickStore::setTick(const QString& listPath, const QByteArray& contentHash, const QString& key,
                                 bool ticked)
{
    using Result = Outcome<void>;
    if (!QDir().mkpath(QFileInfo(file_).path()))
        return Result::failure("Der Ordner " + QFileInfo(file_).path().toStdString() + " lässt sich nicht anlegen");
    QLockFile lock(file_ + QStringLiteral(".lock"));
    lock.setStaleLockTime(kStaleLockMs);
    if (!lock.tryLock(kLockWaitMs))
        return Result::failure("Die Haken lassen sich nicht sichern: ein anderes Programm hält " +
                               QFileInfo(file_).fileName().toStdString() + " gesperrt");

    std::optional<QJsonArray> read = readLists(file_);
    if (!read) {
        // Kept for whoever wants to look; the other lists' ticks are in it.
        settings::moveDamagedFileAside(file_);
        read = QJsonArray();
    }
    QSet<QString> ticks;
    QJsonArray lists;
    for (const QJsonValue& entry : *read) {
        if (sameList(entry, listPath, contentHash))
            ticks.unite(ticksOf(entry));
        else if (entry.isObject())
            lists.append(entry);
    }
    if (ticked)
        ticks.insert(key);
    else
        ticks.remove(key);
    QStringList sorted(ticks.begin(), ticks.end());
    sorted.sort();
    lists.prepend(QJsonObject{{QStringLiteral("path"), listPath},
                              {QStringLiteral("sha256"), QString::fromLatin1(contentHash.toHex())},
                              {QStringLiteral("ticked"), QJsonArray::fromStringList(sorted)}});
    while (lists.size() > kListsKept)
        lists.removeLast();

    QSaveFile out(file_);
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(QJsonDocument(QJsonObject{{QStringLiteral("lists"), lists}}).toJson()) < 0 || !out.commit())
        return Result::failure("Die Haken lassen sich nicht sichern: " + QFileInfo(file_).fileName().toStdString() +
                               " lässt sich nicht schreiben");
    return Result::success();
}

}  // namespace tq::list
