// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "bom/kicad_schematic.h"

#include "bom/fitting.h"
#include "bom/reading_limits.h"
#include "bom/reading_stop.h"
#include "bom/s_expression.h"
#include "bom/sheet_hierarchy.h"
#include "core/quoted_text.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <map>
#include <memory>

namespace tq::bom {

namespace {

// More symbols than any board holds.

QString text(std::string_view atom) { return QString::fromUtf8(atom.data(), static_cast<qsizetype>(atom.size())); }

// What KiCad 6 keeps in the root for each use of a symbol: its reference, value and footprint.
struct InstanceData {
    // An empty value or footprint leaves the symbol's own property in place; the reference
    // replaces it even when empty.
    std::string reference;
    std::string value;
    std::string footprint;
};

class Walk {
public:
    // parseSheet is wrapped so that the stop reaches the parser of every sheet, not only the
    // root's.
    Walk(const SheetFiles& sheets, const SExpression& root, ReadingStop* stop)
        : sheets_(
              sheets, [stop](const QByteArray& bytes, std::string& whyNot) { return parseSheet(bytes, whyNot, stop); },
              parts_.notes, stop),
          stop_(stop)
    {
        // Only the root passed in is read for this table; sheets' own tables are never consulted.
        if (const SExpression* instances = root.find("symbol_instances")) {
            for (const SExpression& path : instances->items) {
                if (path.name() != "path")
                    continue;
                InstanceData data;
                if (const SExpression* reference = path.find("reference"))
                    data.reference = reference->text(1);
                if (const SExpression* value = path.find("value"))
                    data.value = value->text(1);
                if (const SExpression* footprint = path.find("footprint"))
                    data.footprint = footprint->text(1);
                // The key is the entry's full path, such as "/S/U" for symbol U on sheet S;
                // emplace keeps the first entry when a path repeats.
                rootInstances_.emplace(std::string(path.text(1)), std::move(data));
            }
        }
    }

    // `path` is the sheet's path as KiCad 7 on writes it ("/root-uuid/sheet-uuid"), `oldPath` as
    // KiCad 6 does ("/sheet-uuid", the root's empty).
    Outcome<void> visit(const SExpression& sheet, const std::string& path, const std::string& oldPath,
                        QStringList& chain)
    {
        for (const SExpression& item : sheet.items) {
            // Checked once per item of every sheet, so cancelling ends the walk within one item.
            if (stopWanted(stop_))
                return Outcome<void>::failure("abgebrochen");
            if (item.name() == "symbol") {
                // parts_ spans all sheets, so this bounds the whole hierarchy; symbols skipped
                // later are not counted.
                if (parts_.parts.size() >= kMaxSymbols)
                    return Outcome<void>::failure(
                        "Der Schaltplan hat mehr als 200.000 Symbole; so viele trägt keine Platine");
                addSymbol(item, path, oldPath);
            } else if (item.name() == "sheet") {
                if (auto used = visitSheet(item, path, oldPath, chain); !used)
                    return used;
            }
        }
        return Outcome<void>::success();
    }

    SchematicParts take() { return std::move(parts_); }

private:
    Outcome<void> visitSheet(const SExpression& sheet, const std::string& path, const std::string& oldPath,
                             QStringList& chain)
    {
        // A property named "Sheet file" is the fallback when "Sheetfile" is absent or empty.
        std::string_view file = sheet.property("Sheetfile");
        if (file.empty())
            file = sheet.property("Sheet file");
        const SExpression* uuid = sheet.find("uuid");
        // Without a file or uuid the sheet's path cannot be formed; it is passed over without a
        // note.
        if (file.empty() || !uuid)
            return Outcome<void>::success();
        const auto use = sheets_.enter(text(file), chain);
        if (!use)
            return Outcome<void>::failure(use.error);
        if (!use.value->content)
            return Outcome<void>::success();
        chain << use.value->identity;
        const std::string id(uuid->text(1));
        // Both paths grow by the sheet's uuid: under root R, sheet S gives "/R/S" and "/S"; a
        // sheet T inside S gives "/R/S/T" and "/S/T".
        auto visited = visit(*use.value->content, path + "/" + id, oldPath + "/" + id, chain);
        chain.removeLast();
        return visited;
    }

    void addSymbol(const SExpression& symbol, const std::string& path, const std::string& oldPath)
    {
        const SExpression* libId = symbol.find("lib_id");
        const std::string_view lib = libId ? libId->text(1) : std::string_view();
        // substr on an empty view is empty, so a symbol without lib_id is not taken for a power
        // symbol.
        if (lib.substr(0, 6) == "power:")
            return;
        if (const SExpression* inBom = symbol.find("in_bom"); inBom && inBom->text(1) == "no")
            return;
        // The symbol's own properties are defaults that the instance data below may replace.
        std::string reference(symbol.property("Reference"));
        std::string value(symbol.property("Value"));
        std::string footprint(symbol.property("Footprint"));
        // An entry whose path equals this use's path supplies the reference; the project's name is
        // not checked, and a later matching entry overrides an earlier one.
        if (const SExpression* instances = symbol.find("instances")) {
            for (const SExpression& project : instances->items) {
                if (project.name() != "project")
                    continue;
                for (const SExpression& use : project.items) {
                    if (use.name() == "path" && use.text(1) == path) {
                        if (const SExpression* ref = use.find("reference"))
                            reference = ref->text(1);
                    }
                }
            }
        }
        // The root's table is applied last and so wins over both sources above; the root's own
        // symbols are keyed "/" + uuid, since oldPath starts empty.
        if (const SExpression* uuid = symbol.find("uuid")) {
            const auto old = rootInstances_.find(oldPath + "/" + std::string(uuid->text(1)));
            if (old != rootInstances_.end()) {
                reference = old->second.reference;
                if (!old->second.value.empty())
                    value = old->second.value;
                if (!old->second.footprint.empty())
                    footprint = old->second.footprint;
            }
        }
        // Flags and other symbols that are no part.
        if (!reference.empty() && reference[0] == '#')
            return;
        const QString ref = text(reference);
        // A symbol of several units (a quad op-amp, a resistor array) is one part.
        if (!ref.endsWith(QLatin1Char('?')) && !ref.isEmpty()) {
            // The first unit met supplies value, footprint and fields; later units with that
            // reference add nothing, also when they lie on another sheet.
            if (seen_.contains(ref))
                return;
            seen_.insert(ref);
        }
        RawPart part;
        part.line = symbol.line;
        part.references = ref;
        part.value = text(value);
        part.footprint = text(footprint);
        // Only the exact text "yes" marks the part not fitted here.
        if (const SExpression* dnp = symbol.find("dnp"); dnp && dnp->text(1) == "yes")
            part.doNotPopulate = true;
        // The description starts with the library id, then whatever takeField gathers from the
        // remaining properties.
        QStringList described{text(lib)};
        for (const SExpression& item : symbol.items) {
            if (item.name() != "property")
                continue;
            const QString key = text(item.text(1));
            const QString field = text(item.text(2));
            // These four are already used or left out; every other property goes through
            // takeField.
            if (key == QLatin1String("Reference") || key == QLatin1String("Value") ||
                key == QLatin1String("Footprint") || key == QLatin1String("Datasheet"))
                continue;
            takeField(part, key, field, described);
        }
        part.description = described.join(QLatin1Char(' '));
        parts_.parts.push_back(std::move(part));
    }

    static std::optional<SExpression> parseSheet(const QByteArray& bytes, std::string& whyNot, const ReadingStop* stop)
    {
        auto parsed = parseSExpression(bytes, stop);
        // A file that parses but is no schematic yields no reason; a parse error yields ": " and
        // its message, ready to follow a sentence.
        if (parsed && parsed.value->name() == "kicad_sch")
            return std::move(*parsed.value);
        whyNot = parsed ? std::string() : ": " + parsed.error;
        return std::nullopt;
    }

    SchematicParts parts_;  // before the sheets, which write their notes into it
    SheetHierarchy<SExpression> sheets_;
    // Filled once by the constructor and only read afterwards, keyed by the KiCad 6 path form.
    std::map<std::string, InstanceData> rootInstances_;
    QSet<QString> seen_;
    ReadingStop* stop_;
};

}  // namespace

bool isKicadSchematic(const QByteArray& text)
{
    // Skips leading spaces, tabs and line ends before comparing the first ten bytes; the exact
    // head name is checked again after parsing.
    qsizetype at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n'))
        ++at;
    return text.mid(at, 10) == "(kicad_sch";
}

Outcome<SchematicParts> readKicadSchematic(const QByteArray& root, const QString& rootIdentity,
                                           const SheetFiles& sheets, ReadingStop* stop)
{
    // Charges the root's size to the stop's budget before parsing.
    spend(stop, Made::SchematicBytes, root.size());
    auto parsed = parseSExpression(root, stop);
    if (!parsed)
        return Outcome<SchematicParts>::failure("Der KiCad-Schaltplan ist beschädigt: " + parsed.error);
    if (parsed.value->name() != "kicad_sch")
        return Outcome<SchematicParts>::failure("Die Datei ist kein KiCad-Schaltplan");
    Walk walk(sheets, *parsed.value, stop);
    // With no uuid the root's path is just "/", so a sheet S beneath it gets "//S"; oldPath starts
    // empty either way.
    const SExpression* uuid = parsed.value->find("uuid");
    QStringList chain{rootIdentity};
    if (auto walked =
            walk.visit(*parsed.value, "/" + std::string(uuid ? uuid->text(1) : std::string_view()), "", chain);
        !walked)
        return Outcome<SchematicParts>::failure(walked.error);
    return Outcome<SchematicParts>::success(walk.take());
}

}  // namespace tq::bom
