// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "bom/interactive_bom.h"

#include "bom/lz_string.h"
#include "bom/reading_limits.h"
#include "bom/reading_stop.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace tq::bom {

namespace {

using Result = Outcome<std::vector<RawPart>>;

// A board's data unpacks to a few megabytes; a page that unpacks to more is built to cost (its
// JSON, held whole, takes several times its size).

// The text between `start` and the next `end` after it.
QByteArray between(const QByteArray& text, const QByteArray& start, const QByteArray& end, qsizetype from = 0)
{
    const qsizetype at = text.indexOf(start, from);
    if (at < 0)
        return {};
    const qsizetype begin = at + start.size();
    const qsizetype stop = text.indexOf(end, begin);
    return stop < 0 ? QByteArray() : text.mid(begin, stop - begin);
}

Outcome<QJsonObject> pcbData(const QByteArray& text, ReadingStop* stop)
{
    const QByteArray packed = between(text, "LZString.decompressFromBase64(\"", "\"");
    QByteArray json;
    if (!packed.isEmpty()) {
        const auto unpacked = decompressLzStringBase64(packed, kMaxInteractiveData, stop);
        if (!unpacked)
            return Outcome<QJsonObject>::failure(unpacked.error);
        json = unpacked.value->toUtf8();
        if (!spend(stop, Made::UnpackedBytes, json.size()))
            return Outcome<QJsonObject>::failure("zu groß");
    } else {
        // Older pages: "var pcbdata = {...}" on one line.
        json = between(text, "var pcbdata = ", "\n").trimmed();
        if (json.endsWith(';'))
            json.chop(1);
    }
    // Each part of the list is a bracket in its "both" groups: counted in the text, so that a page
    // naming millions is refused before their millions of JSON values are built.
    if (const qsizetype both = json.indexOf("\"both\""); both >= 0) {
        const qsizetype end = json.indexOf("\"skipped\"", both);
        const qsizetype brackets =
            QByteArrayView(json).sliced(both, (end > both ? end : json.size()) - both).count('[');
        if (!spend(stop, Made::Rows, brackets / 2))
            return Outcome<QJsonObject>::failure("zu viele Bauteile");
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (!document.isObject())
        return Outcome<QJsonObject>::failure("Die Daten der Seite sind kein lesbares JSON");
    return Outcome<QJsonObject>::success(document.object());
}

// Which of the page's fields is the value and which the footprint.
std::pair<int, int> fieldColumns(const QByteArray& text)
{
    const QByteArray config = between(text, "var config = ", "\n").trimmed();
    const QJsonArray fields = QJsonDocument::fromJson(config.endsWith(';') ? config.chopped(1) : config)
                                  .object()
                                  .value(QLatin1String("fields"))
                                  .toArray();
    int value = -1, footprint = -1;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QString name = fields[i].toString();
        if (value < 0 && name.compare(QLatin1String("Value"), Qt::CaseInsensitive) == 0)
            value = static_cast<int>(i);
        if (footprint < 0 && name.compare(QLatin1String("Footprint"), Qt::CaseInsensitive) == 0)
            footprint = static_cast<int>(i);
    }
    return {value < 0 && fields.isEmpty() ? 0 : value, footprint < 0 && fields.isEmpty() ? 1 : footprint};
}

}  // namespace

bool isInteractiveBom(const QByteArray& text) { return text.contains("var pcbdata") && text.contains("var config"); }

Result readInteractiveBom(const QByteArray& text, ReadingStop* stop)
{
    const auto data = pcbData(text, stop);
    if (!data)
        return Result::failure(data.error);
    const QJsonObject bom = data.value->value(QLatin1String("bom")).toObject();
    const QJsonArray footprints = data.value->value(QLatin1String("footprints")).toArray();
    const QJsonObject fields = bom.value(QLatin1String("fields")).toObject();
    const auto [valueField, footprintField] = fieldColumns(text);
    const auto fieldOf = [&fields](int id, int field) {
        const QJsonArray values = fields.value(QString::number(id)).toArray();
        return field >= 0 && field < values.size() ? values[field].toString() : QString();
    };
    std::vector<RawPart> parts;
    QSet<int> listed;
    // Newer pages: groups of [reference, footprint id], the fields by id. Older ones: rows of
    // [count, value, footprint, [[reference, id], ...], ...].
    for (const QJsonValue& group : bom.value(QLatin1String("both")).toArray()) {
        const QJsonArray row = group.toArray();
        const bool old = !row.isEmpty() && row[0].isDouble();
        const QJsonArray members = old && row.size() > 3 ? row[3].toArray() : row;
        for (const QJsonValue& member : members) {
            const QJsonArray pair = member.toArray();
            if (pair.size() < 2)
                continue;
            // Counted as they are made: a page may name millions.
            if (!spend(stop, Made::Rows))
                return Result::failure("zu viele Bauteile");
            const int id = pair[1].toInt(-1);
            RawPart part;
            part.references = pair[0].toString();
            part.value = old ? row[1].toString() : fieldOf(id, valueField);
            part.footprint = old ? row[2].toString() : fieldOf(id, footprintField);
            part.line = id + 1;
            listed.insert(id);
            parts.push_back(std::move(part));
        }
    }
    // Parts the page leaves out (DNP) are counted so.
    for (const QJsonValue& skipped : bom.value(QLatin1String("skipped")).toArray()) {
        const int id = skipped.toInt(-1);
        if (id < 0 || id >= footprints.size() || listed.contains(id))
            continue;
        if (!spend(stop, Made::Rows))
            return Result::failure("zu viele Bauteile");
        RawPart part;
        part.references = footprints[id].toObject().value(QLatin1String("ref")).toString();
        part.value = fieldOf(id, valueField);
        part.footprint = fieldOf(id, footprintField);
        part.doNotPopulate = true;
        part.line = id + 1;
        parts.push_back(std::move(part));
    }
    if (parts.empty())
        return Result::failure("Die Seite nennt keine Bauteile");
    return Result::success(std::move(parts));
}

}  // namespace tq::bom
