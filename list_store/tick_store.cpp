// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "list_store/tick_store.h"

#include "core/quoted_text.h"
#include "files/lock_failure.h"
#include "files/lock_taking.h"
#include "files/whole_file.h"
#include "settings/damaged_copies.h"
#include "settings/data_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>

#include <algorithm>

namespace tq::list {

namespace {

constexpr int kListsKept = 200;
constexpr qint64 kLargestFile = 4 * 1024 * 1024;
// What the store reads back: more than it writes, so that a file another program (or an older
// version) wrote larger is read, and made small again by the next change, not thrown away.
constexpr qint64 kLargestRead = 64 * 1024 * 1024;
// Another program holds the lock for one read and write; one holder longer means it hangs or is
// stopped.
constexpr int kLockWaitMs = 5000;
constexpr int kStaleLockMs = 10000;

// What the file holds: its lists; or that it is damaged (moved aside by the next change); or that
// it is there but cannot be read (left by a run as root, a failing disk), which is no damage: it
// stays, and no change is written over it.
struct Read {
    enum class State { Lists, Damaged, Unreadable } state = State::Lists;
    QJsonArray lists;
    QJsonArray corrections;  // per list path: the values typed for rows that could not be read
    std::string why;         // why an unreadable file cannot be read
};

Read readLists(const QString& file)
{
    const QFileInfo info(file);
    // A link to somewhere else is no file of ours (lstat: exists() would follow it).
    if (!info.exists() && !info.isSymLink())
        return {};
    if (info.isSymLink() || !info.isFile())
        return {Read::State::Unreadable, {}, {}, "es ist keine gewöhnliche Datei"};
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {
            Read::State::Unreadable, {}, {}, info.isReadable() ? "sie lässt sich nicht öffnen" : "keine Leserechte"};
    if (in.size() > kLargestRead)
        return {Read::State::Damaged, {}, {}, {}};
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return {Read::State::Unreadable, {}, {}, "Fehler beim Lesen"};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject() ||
        !document.object().value(QLatin1String("lists")).isArray())
        return {Read::State::Damaged, {}, {}, {}};
    return {Read::State::Lists,
            document.object().value(QLatin1String("lists")).toArray(),
            document.object().value(QLatin1String("corrections")).toArray(),
            {}};
}

// The file's text for these lists, the oldest left out until it is no larger than the reader
// takes; empty when even the newest list alone is larger.
QByteArray textOf(QJsonArray lists, const QJsonArray& corrections)
{
    const auto compact = [&corrections](const QJsonArray& array) {
        QJsonObject file{{QStringLiteral("lists"), array}};
        if (!corrections.isEmpty())
            file.insert(QStringLiteral("corrections"), corrections);
        return QJsonDocument(file).toJson(QJsonDocument::Compact);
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

bool samePath(const QJsonValue& entry, const QString& path)
{
    return entry.toObject().value(QLatin1String("path")).toString() == path;
}

// Whole values under "ticked", as ever; the pieces of values not yet found whole under "pieces".
FoundPieces foundIn(const QJsonValue& entry)
{
    FoundPieces found;
    const QJsonObject list = entry.toObject();
    const QJsonObject pieces = list.value(QLatin1String("pieces")).toObject();
    for (auto it = pieces.begin(); it != pieces.end(); ++it) {
        // A count no list has is a damaged entry: left out.
        const int count = it.value().toInt(0);
        if (count > 0 && count <= 1000000)
            found.insert(it.key(), count);
    }
    for (const QJsonValue& value : list.value(QLatin1String("ticked")).toArray())
        found.insert(value.toString(), kWhole);
    return found;
}

// A list's corrections: the rows' line, what their cell read, and the value typed; entries that
// are not whole are left out.
std::vector<RowCorrection> correctionsIn(const QJsonValue& entry)
{
    std::vector<RowCorrection> rows;
    for (const QJsonValue& value : entry.toObject().value(QLatin1String("rows")).toArray()) {
        const QJsonObject row = value.toObject();
        RowCorrection correction{row.value(QLatin1String("line")).toInt(0),
                                 row.value(QLatin1String("cell")).toString().toStdString(),
                                 row.value(QLatin1String("value")).toString().toStdString()};
        if (correction.line > 0 && !correction.value.empty())
            rows.push_back(std::move(correction));
    }
    return rows;
}

QJsonObject correctionsEntry(const QString& path, const std::vector<RowCorrection>& rows, const QString& column)
{
    QJsonArray array;
    for (const RowCorrection& row : rows)
        array.append(QJsonObject{{QStringLiteral("line"), row.line},
                                 {QStringLiteral("cell"), QString::fromStdString(row.cell)},
                                 {QStringLiteral("value"), QString::fromStdString(row.value)}});
    QJsonObject entry{{QStringLiteral("path"), path}, {QStringLiteral("rows"), array}};
    if (!column.isEmpty())
        entry.insert(QStringLiteral("valueColumn"), column);
    return entry;
}

QJsonObject entryOf(const QString& path, const QByteArray& hash, const FoundPieces& found)
{
    QStringList whole;
    QJsonObject pieces;
    for (auto it = found.begin(); it != found.end(); ++it) {
        if (it.value() == kWhole)
            whole << it.key();
        else if (it.value() > 0)
            pieces.insert(it.key(), it.value());
    }
    whole.sort();
    QJsonObject entry{{QStringLiteral("path"), path},
                      {QStringLiteral("sha256"), QString::fromLatin1(hash.toHex())},
                      {QStringLiteral("ticked"), QJsonArray::fromStringList(whole)}};
    if (!pieces.isEmpty())
        entry.insert(QStringLiteral("pieces"), pieces);
    return entry;
}

}  // namespace

TickStore::TickStore() : TickStore(settings::dataFolder() + QStringLiteral("/ticks.json")) {}

TickStore::TickStore(QString file) : file_(std::move(file)) {}

QSet<QString> TickStore::ticked(const QString& listPath, const QByteArray& contentHash) const
{
    QSet<QString> ticks;
    const ListTicks found = ticksOf(listPath, contentHash);
    if (found.fromEarlierContent)
        return ticks;
    for (auto it = found.found.begin(); it != found.found.end(); ++it) {
        if (it.value() == kWhole)
            ticks.insert(it.key());
    }
    return ticks;
}

ListTicks TickStore::ticksOf(const QString& listPath, const QByteArray& contentHash) const
{
    const QJsonArray lists = readLists(file_).lists;
    for (const QJsonValue& entry : lists) {
        if (sameList(entry, listPath, contentHash))
            return {foundIn(entry), false};
    }
    // The newest entry comes first: the file is written newest first.
    for (const QJsonValue& entry : lists) {
        if (samePath(entry, listPath))
            return {foundIn(entry), true};
    }
    return {};
}

Outcome<void> TickStore::setTick(const QString& listPath, const QByteArray& contentHash, const QString& key,
                                 bool ticked)
{
    return setFound(listPath, contentHash, {{key, ticked ? kWhole : 0}});
}

Outcome<void> TickStore::setFound(const QString& listPath, const QByteArray& contentHash, const FoundPieces& changes,
                                  bool replace)
{
    return changeFile("Die Häkchen", [&](QJsonArray& lists, QJsonArray&) {
        FoundPieces found;
        QJsonArray others;
        for (const QJsonValue& entry : lists) {
            if (sameList(entry, listPath, contentHash)) {
                if (!replace)
                    found.insert(foundIn(entry));
            } else if (entry.isObject()) {
                others.append(entry);
            }
        }
        for (auto it = changes.begin(); it != changes.end(); ++it) {
            if (it.value() == kWhole || it.value() > 0)
                found.insert(it.key(), it.value());
            else
                found.remove(it.key());
        }
        others.prepend(entryOf(listPath, contentHash, found));
        while (others.size() > kListsKept)
            others.removeLast();
        lists = others;
    });
}

std::vector<RowCorrection> TickStore::corrections(const QString& listPath) const
{
    for (const QJsonValue& entry : readLists(file_).corrections) {
        if (samePath(entry, listPath))
            return correctionsIn(entry);
    }
    return {};
}

Outcome<void> TickStore::setCorrection(const QString& listPath, const RowCorrection& correction)
{
    return changeCorrections(listPath, [&correction](std::vector<RowCorrection>& rows, QString&) {
        std::erase_if(rows, [&correction](const RowCorrection& row) {
            return row.line == correction.line && row.cell == correction.cell;
        });
        if (!correction.value.empty())
            rows.push_back(correction);
    });
}

QString TickStore::valueColumn(const QString& listPath) const
{
    for (const QJsonValue& entry : readLists(file_).corrections) {
        if (samePath(entry, listPath))
            return entry.toObject().value(QLatin1String("valueColumn")).toString();
    }
    return {};
}

Outcome<void> TickStore::setValueColumn(const QString& listPath, const QString& column)
{
    return changeCorrections(listPath, [&column](std::vector<RowCorrection>&, QString& chosen) { chosen = column; });
}

Outcome<void> TickStore::changeCorrections(const QString& listPath,
                                           const std::function<void(std::vector<RowCorrection>&, QString&)>& change)
{
    return changeFile("Die Korrekturen", [&](QJsonArray&, QJsonArray& corrections) {
        std::vector<RowCorrection> rows;
        QString column;
        QJsonArray others;
        for (const QJsonValue& entry : corrections) {
            if (samePath(entry, listPath)) {
                rows = correctionsIn(entry);
                column = entry.toObject().value(QLatin1String("valueColumn")).toString();
            } else if (entry.isObject()) {
                others.append(entry);
            }
        }
        change(rows, column);
        if (!rows.empty() || !column.isEmpty())
            others.prepend(correctionsEntry(listPath, rows, column));
        while (others.size() > kListsKept)
            others.removeLast();
        corrections = others;
    });
}

// One locked read, change and whole write; `what` names what is kept ("Die Häkchen").
Outcome<void> TickStore::changeFile(const char* what,
                                    const std::function<void(QJsonArray& lists, QJsonArray& corrections)>& change)
{
    using Result = Outcome<void>;
    busy_ = false;
    // The folder names the user's lists: theirs alone.
    if (!files::makePrivateFolder(QFileInfo(file_).path()))
        return Result::failure("Der Ordner " + QFileInfo(file_).path().toStdString() + " lässt sich nicht anlegen");
    const QString name = QFileInfo(file_).fileName();
    const std::string notSaved = std::string(what) + " lassen sich nicht speichern: ";
    const auto cannotSave = [&](const std::string& why) {
        return Result::failure(notSaved + quotedName(name.toStdString()) + " " + why);
    };
    const QString lockPath = file_ + QStringLiteral(".lock");
    QLockFile lock(lockPath);
    lock.setStaleLockTime(kStaleLockMs);
    // A folder in the lock's place is no program holding it: nothing to wait for.
    const QFileInfo lockInfo(lockPath);
    if ((lockInfo.exists() && !lockInfo.isFile()) || !files::takeLock(lock, waiting_ ? kLockWaitMs : 0)) {
        busy_ = lock.error() == QLockFile::LockFailedError;
        return Result::failure(notSaved + files::whyNotLocked(lock, lockPath));
    }
    busy_ = false;

    Read read = readLists(file_);
    if (read.state == Read::State::Unreadable)
        return cannotSave("lässt sich nicht lesen (" + read.why + "); sie bleibt, wie sie ist");
    if (read.state == Read::State::Damaged) {
        // Kept for whoever wants to look; the other lists' ticks are in it.
        settings::moveDamagedFileAside(file_);
    }
    change(read.lists, read.corrections);
    const QByteArray text = textOf(read.lists, read.corrections);
    if (text.isEmpty())
        return cannotSave("würde größer als 4 MB, so viele Haken hat keine Liste");
    if (auto written = files::writeWholeFile(file_, text, true); !written)
        return cannotSave("lässt sich nicht schreiben: " + written.error);
    return Result::success();
}

}  // namespace tq::list
