// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "list_window/tick_store.h"

#include "settings/damaged_copies.h"
#include "files/lock_failure.h"
#include "core/quoted_text.h"
#include "files/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QStandardPaths>

#include <algorithm>

namespace tq::list {

namespace {

constexpr int kListsKept = 200;
constexpr qint64 kLargestFile = 4 * 1024 * 1024;
// Another program holds the lock for one read and write; longer means it hangs or died.
constexpr int kLockWaitMs = 5000;
constexpr int kStaleLockMs = 10000;

// What the file holds: its lists; or that it is damaged (moved aside by the next change); or that
// it is there but cannot be read (left by a run as root, a failing disk), which is no damage: it
// stays, and no change is written over it.
struct Read {
    enum class State { Lists, Damaged, Unreadable } state = State::Lists;
    QJsonArray lists;
    std::string why;  // why an unreadable file cannot be read
};

Read readLists(const QString& file)
{
    const QFileInfo info(file);
    // A link to somewhere else is no file of ours (lstat: exists() would follow it).
    if (!info.exists() && !info.isSymLink())
        return {};
    if (info.isSymLink() || !info.isFile())
        return {Read::State::Unreadable, {}, "es ist keine gewöhnliche Datei"};
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {Read::State::Unreadable, {}, info.isReadable() ? "sie lässt sich nicht öffnen" : "keine Leserechte"};
    if (in.size() > kLargestFile)
        return {Read::State::Damaged, {}, {}};
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return {Read::State::Unreadable, {}, "Fehler beim Lesen"};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject() ||
        !document.object().value(QLatin1String("lists")).isArray())
        return {Read::State::Damaged, {}, {}};
    return {Read::State::Lists, document.object().value(QLatin1String("lists")).toArray(), {}};
}

// The file's text for these lists, the oldest left out until it is no larger than the reader
// takes; empty when even the newest list alone is larger.
QByteArray textOf(QJsonArray lists)
{
    const auto compact = [](const QJsonArray& array) {
        return QJsonDocument(QJsonObject{{QStringLiteral("lists"), array}}).toJson(QJsonDocument::Compact);
    };
    QByteArray text = compact(lists);
    if (text.size() <= kLargestFile)
        return text;
    // Each list's share of the text, measured once: the text is {"lists":[a,b,c]}.
    qsizetype size = text.size();
    while (size > kLargestFile && lists.size() > 1) {
        size -= QJsonDocument(lists.last().toObject()).toJson(QJsonDocument::Compact).size() + 1;
        lists.removeLast();
    }
    text = compact(lists);
    return text.size() <= kLargestFile ? text : QByteArray();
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
    for (const QJsonValue& entry : readLists(file_).lists) {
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
    const QString name = QFileInfo(file_).fileName();
    const auto cannotSave = [&name](const std::string& why) {
        return Result::failure("Die Häkchen lassen sich nicht speichern: " + quotedName(name.toStdString()) + " " +
                               why);
    };
    const QString lockPath = file_ + QStringLiteral(".lock");
    QLockFile lock(lockPath);
    lock.setStaleLockTime(kStaleLockMs);
    // A folder in the lock's place is no program holding it: nothing to wait for.
    const QFileInfo lockInfo(lockPath);
    if ((lockInfo.exists() && !lockInfo.isFile()) || !lock.tryLock(kLockWaitMs))
        return Result::failure("Die Häkchen lassen sich nicht speichern: " + files::whyNotLocked(lock, lockPath));

    Read read = readLists(file_);
    if (read.state == Read::State::Unreadable)
        return cannotSave("lässt sich nicht lesen (" + read.why + "); sie bleibt, wie sie ist");
    if (read.state == Read::State::Damaged) {
        // Kept for whoever wants to look; the other lists' ticks are in it.
        settings::moveDamagedFileAside(file_);
    }
    QSet<QString> ticks;
    QJsonArray lists;
    for (const QJsonValue& entry : read.lists) {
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

    const QByteArray text = textOf(lists);
    if (text.isEmpty())
        return cannotSave("würde größer als 4 MB, so viele Haken hat keine Liste");
    if (auto written = files::writeWholeFile(file_, text); !written)
        return cannotSave("lässt sich nicht schreiben: " + written.error);
    return Result::success();
}

}  // namespace tq::list
