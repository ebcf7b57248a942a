// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "bom/kicad_legacy.h"

#include "bom/fitting.h"
#include "bom/reading_limits.h"
#include "bom/reading_stop.h"
#include "bom/sheet_hierarchy.h"
#include "core/quoted_text.h"

#include <QList>
#include <QSet>

#include <algorithm>
#include <map>

namespace tq::bom {

namespace {

// Compared as a prefix of the raw bytes, so any byte before it, even whitespace, makes the file
// not match.
constexpr char kMagic[] = "EESchema Schematic File Version";

// The words of a line; a quoted one without its quotes ("F 0 \"R1\" H 3070 2046 50  0000 L CNN").
QStringList wordsOf(const QByteArray& line)
{
    // A backslash inside quotes takes the next byte literally; at the very end of the line it is
    // kept as an ordinary character.
    QStringList words;
    QByteArray word;
    bool quoted = false, inWord = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '\\' && i + 1 < line.size()) {
                word += line[++i];
            } else if (c == '"') {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == '"') {
            // Setting inWord here makes an empty quoted string still count as a word, so later
            // positions keep their index: `F 1 "" H` gives four words, the third empty.
            quoted = inWord = true;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (inWord)
                words << QString::fromUtf8(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words << QString::fromUtf8(word);
    return words;
}

// `AR Path="/5C8A0000/5C8A1B2F" Ref="R5"  Part="1"`: the value of one key.
QString attribute(const QByteArray& line, const QByteArray& key)
{
    // The value ends at the next quote with no escapes; a missing key or an unclosed quote gives
    // an empty string.
    const qsizetype at = line.indexOf(key + "=\"");
    if (at < 0)
        return {};
    const qsizetype start = at + key.size() + 2;
    const qsizetype end = line.indexOf('"', start);
    return end < 0 ? QString() : QString::fromUtf8(line.mid(start, end - start));
}

// line is the 1-based line of the block's "$Comp" or "$Sheet" header; lines holds the trimmed body
// lines, without the end marker.
struct Component {
    int line = 0;
    QByteArrayList lines;
};

class Walk {
public:
    // parseSheet turns a sheet's bytes into lines and returns nothing for a file that is not a
    // legacy schematic.
    Walk(const SheetFiles& sheets, ReadingStop* stop) : sheets_(sheets, parseSheet, parts_.notes, stop), stop_(stop) {}

    Outcome<void> visit(const QByteArrayList& lines, const QString& path, QStringList& chain)
    {
        // i is advanced inside the loop past each block's body, so scanning resumes after the end
        // marker; a block with no end marker takes the rest of the file.
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (stopWanted(stop_))
                return Outcome<void>::failure("abgebrochen");
            const QByteArray& line = lines[i];
            if (!line.startsWith("$Comp") && !line.startsWith("$Sheet"))
                continue;
            const bool sheet = line.startsWith("$Sheet");
            Component block{static_cast<int>(i + 1), {}};
            // The end marker sought depends on the block's kind, so a "$EndComp" inside a sheet
            // block is just a body line.
            for (++i; i < lines.size() && !lines[i].startsWith(sheet ? "$EndSheet" : "$EndComp"); ++i)
                block.lines << lines[i].trimmed();
            if (!sheet) {
                // parts_ is shared by all sheets, so this bounds the whole hierarchy, checked
                // before each part is added.
                if (parts_.parts.size() >= kMaxSymbols)
                    return Outcome<void>::failure(
                        "Der Schaltplan hat mehr als 200.000 Symbole; so viele trägt keine Platine");
                addComponent(block, path);
            } else if (auto used = visitSheet(block, path, chain); !used) {
                return used;
            }
        }
        return Outcome<void>::success();
    }

    SchematicParts take() { return std::move(parts_); }

private:
    Outcome<void> visitSheet(const Component& sheet, const QString& path, QStringList& chain)
    {
        // "U" gives the sheet's timestamp id and "F1" its file name; if either occurs twice, the
        // last wins.
        QString id, file;
        for (const QByteArray& line : sheet.lines) {
            const QStringList words = wordsOf(line);
            if (words.size() >= 2 && words[0] == QLatin1String("U"))
                id = words[1];
            else if (words.size() >= 2 && words[0] == QLatin1String("F1"))
                file = words[1];
        }
        // A sheet naming no file contributes nothing and is not noted.
        if (file.isEmpty())
            return Outcome<void>::success();
        const auto use = sheets_.enter(file, chain);
        if (!use)
            return Outcome<void>::failure(use.error);
        // A use that comes back without content is passed over; its parts are left out and the
        // walk goes on.
        if (!use.value->content)
            return Outcome<void>::success();
        // chain holds the identities from the root down to this sheet only while its content is
        // walked, so the next sibling sees just its own ancestors.
        chain << use.value->identity;
        // The child's path grows by the sheet's id: from the root "" to "/5C8A0000", then
        // "/5C8A0000/5C8B0000", the form AR Path values take.
        auto visited = visit(*use.value->content, path + QLatin1Char('/') + id, chain);
        chain.removeLast();
        return visited;
    }

    void addComponent(const Component& component, const QString& path)
    {
        QString lib, reference, id, value, footprint;
        QString instanceReference, suffixReference;
        RawPart part;
        part.line = component.line;
        QStringList described;
        for (const QByteArray& line : component.lines) {
            if (line.startsWith("AR ")) {
                const QString arPath = attribute(line, "Path");
                const QString ref = attribute(line, "Ref");
                // Compared with the U id read so far, so the match depends on the U line preceding
                // the AR lines. On sheet "/5C8A0000" with id "5C8A1B2F", `AR
                // Path="/5C8A0000/5C8A1B2F" Ref="R5"` gives R5.
                if (arPath == path + QLatin1Char('/') + id)
                    instanceReference = ref;
                // Some projects write every path behind the root's own stamp.
                else if (arPath.endsWith(path + QLatin1Char('/') + id))
                    suffixReference = ref;
                continue;
            }
            const QStringList words = wordsOf(line);
            if (words.isEmpty())
                continue;
            // The reference of the L line is a default; a non-empty field 0 replaces it, and an AR
            // match replaces both.
            if (words[0] == QLatin1String("L") && words.size() >= 3) {
                lib = words[1];
                reference = words[2];
            } else if (words[0] == QLatin1String("U") && words.size() >= 4) {
                id = words[3];
            } else if (words[0] == QLatin1String("F") && words.size() >= 3) {
                // A field number that is not a number reads as 0, so its text is taken as the
                // reference.
                const int number = words[1].toInt();
                const QString& text = words[2];
                if (number == 0)
                    reference = text.isEmpty() ? reference : text;
                else if (number == 1)
                    value = text;
                else if (number == 2)
                    footprint = text;
                else if (number >= 4)
                    takeField(part, words.size() >= 11 ? words.last() : QString(), text, described);
            }
        }
        if (!instanceReference.isEmpty())
            reference = instanceReference;
        else if (!suffixReference.isEmpty())
            reference = suffixReference;
        // Checked after the AR references are applied, so an instance reference starting with '#'
        // drops the component too.
        if (lib.startsWith(QLatin1String("power:")) || reference.startsWith(QLatin1Char('#')))
            return;
        // Only the first component with a given reference is kept, across all sheets; unannotated
        // "R?" and empty references are never merged, each kept.
        if (!reference.endsWith(QLatin1Char('?')) && !reference.isEmpty()) {
            if (seen_.contains(reference))
                return;
            seen_.insert(reference);
        }
        part.references = reference;
        part.value = value;
        part.footprint = footprint;
        // The description is the library name followed by whatever takeField gathered, joined by
        // spaces.
        described.prepend(lib);
        part.description = described.join(QLatin1Char(' '));
        parts_.parts.push_back(std::move(part));
    }

    static std::optional<QByteArrayList> parseSheet(const QByteArray& bytes, std::string&)
    {
        if (!isKicadLegacySchematic(bytes))
            return std::nullopt;
        // The '\r' of CRLF lines stays; headers still match by prefix and block bodies are
        // trimmed.
        return bytes.split('\n');
    }

    SchematicParts parts_;  // before the sheets, which write their notes into it
    SheetHierarchy<QByteArrayList> sheets_;
    // References already emitted, shared by every sheet and use.
    QSet<QString> seen_;
    ReadingStop* stop_;
};

}  // namespace

bool isKicadLegacySchematic(const QByteArray& text) { return text.startsWith(kMagic); }

Outcome<SchematicParts> readKicadLegacySchematic(const QByteArray& root, const QString& rootIdentity,
                                                 const SheetFiles& sheets, ReadingStop* stop)
{
    // Charges the root's size to the stop's budget before the walk.
    spend(stop, Made::SchematicBytes, root.size());
    Walk walk(sheets, stop);
    // The chain starts with the root, so sheets entered below see it as their first ancestor.
    QStringList chain{rootIdentity};
    // The root's path is empty, so its sheets' paths begin "/<id>".
    if (auto walked = walk.visit(root.split('\n'), QString(), chain); !walked)
        return Outcome<SchematicParts>::failure(walked.error);
    return Outcome<SchematicParts>::success(walk.take());
}

}  // namespace tq::bom
