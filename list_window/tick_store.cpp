// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "tick_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>


namespace tq::list {

namespace {

constexpr int kListsKept = 200;
constexpr qint64 kLargestFile = 4 * 1024 * 1024;

QJsonArray readLists(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly) || in.size() > kLargestFile)
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(in.readAll());
    return document.object().value(QLatin1String("lists")).toArray();
}

bool sameList(const QJsonValue& entry, const QString& path, const QByteArray& hash)
{
    const QJsonObject list = entry.toObject();
    return list.value(QLatin1String("path")).toString() == path &&
           list.value(QLatin1String("sha256")).toString() == QString::fromLatin1(hash.toHex());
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
    for (const QJsonValue& entry : readLists(file_)) {
        if (!sameList(entry, listPath, contentHash))
            continue;
        for (const QJsonValue& value : entry.toObject().value(QLatin1String("ticked")).toArray())
            ticks.insert(value.toString());
    }
    return ticks;
}

Outcome<void> TickStore::setTicked(const QString& listPath, const QByteArray& contentHash, const QSet<QString>& ticked)
{
    QJsonArray lists;
    for (const QJsonValue& entry : readLists(file_)) {
        if (!sameList(entry, listPath, contentHash) && entry.isObject())
            lists.append(entry);
    }
    QStringList sorted(ticked.begin(), ticked.end());
    sorted.sort();
    lists.prepend(QJsonObject{{QStringLiteral("path"), listPath},
                              {QStringLiteral("sha256"), QString::fromLatin1(contentHash.toHex())},
                              {QStringLiteral("ticked"), QJsonArray::fromStringList(sorted)}});
    while (lists.size() > kListsKept)
        lists.removeLast();

    if (!QDir().mkpath(QFileInfo(file_).path()))
        return Outcome<void>::failure("Der Ordner " + QFileInfo(file_).path().toStdString() + " lässt sich nicht anlegen");
    QSaveFile out(file_);
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(QJsonDocument(QJsonObject{{QStringLiteral("lists"), lists}}).toJson()) < 0 || !out.commit())
        return Outcome<void>::failure(out.errorString().toStdString());
    return Outcome<void>::success();
}

}  // namespace tq::list
