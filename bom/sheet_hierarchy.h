// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside bom/.

// What the readers of KiCad's hierarchies share: each sheet file read and parsed once, under
// whichever names the schematic writes it ("power.kicad_sch", "./power.kicad_sch"), known by what
// it is; a sheet that uses itself said once; the depth and the uses of sheets bounded, and the
// hierarchy's text counted against the reading's budget.

#include "bom/reading_limits.h"
#include "bom/reading_stop.h"
#include "bom/sheet_files.h"
#include "core/quoted_text.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tq::bom {

// Deeper than any board's hierarchy.

template <typename Content>
class SheetHierarchy {
public:
    // A sheet's content from its bytes, or nothing with why not (it is no schematic).
    using Parse = std::function<std::optional<Content>(const QByteArray& bytes, std::string& whyNot)>;

    SheetHierarchy(const SheetFiles& files, Parse parse, std::vector<std::string>& notes, ReadingStop* stop)
        : files_(files), parse_(std::move(parse)), notes_(notes), stop_(stop)
    {
    }

    // The sheet named `name`, used below the sheets of `chain` (their identities, the root's
    // first): its content and identity to walk, or none where it cannot be read, is no schematic
    // or uses itself (each said in the notes); a failure where the hierarchy goes deeper than any
    // board's or uses its sheets more often than the budget allows.
    struct Use {
        const Content* content = nullptr;
        QString identity;
    };
    Outcome<Use> enter(const QString& name, const QStringList& chain)
    {
        const auto [identity, content] = load(name);
        if (identity.isEmpty())
            return Outcome<Use>::success({});
        if (chain.contains(identity)) {
            // Said once for the file, under whichever name it is used.
            if (!selfUsed_.contains(identity)) {
                selfUsed_.insert(identity);
                note("Das Blatt " + quotedText(name.toStdString()) + " enthält sich selbst; dort nicht weiter gelesen");
            }
            return Outcome<Use>::success({});
        }
        if (chain.size() >= kMaxSheetDepth)
            return Outcome<Use>::failure("Die Blätter des Schaltplans sind tiefer verschachtelt als 32 Ebenen");
        if (!content)
            return Outcome<Use>::success({});
        // Every use is walked for the references it gives its parts; the uses are counted, so
        // that sheets each using the next twice end long before their millions of paths.
        if (!spend(stop_, Made::SheetUses))
            return Outcome<Use>::failure("zu viele Blätter");
        return Outcome<Use>::success({content, identity});
    }

    // A note said once, however often the sheet that causes it is used.
    void note(const std::string& text)
    {
        if (std::find(notes_.begin(), notes_.end(), text) == notes_.end())
            notes_.push_back(text);
    }

private:
    // The file's identity (empty when it cannot be read) and content (none when it is no schematic).
    std::pair<QString, const Content*> load(const QString& name)
    {
        if (const auto known = identities_.find(name); known != identities_.end())
            return {known->second, contentOf(known->second)};
        QString& identity = identities_[name];
        const auto file = files_(name);
        if (!file) {
            note("Das Blatt " + quotedText(name.toStdString()) + " fehlt: " + file.error);
            return {};
        }
        identity = file.value->identity;
        if (loaded_.count(identity))
            return {identity, contentOf(identity)};
        // Each file once, whatever its names: the hierarchy's text is what its tree costs.
        if (!spend(stop_, Made::SchematicBytes, file.value->bytes.size()))
            return {};
        std::unique_ptr<Content>& slot = loaded_[identity];
        std::string whyNot;
        auto parsed = parse_(file.value->bytes, whyNot);
        if (!parsed) {
            note("Das Blatt " + quotedText(name.toStdString()) + " ist kein KiCad-Schaltplan" + whyNot);
            return {identity, nullptr};
        }
        slot = std::make_unique<Content>(std::move(*parsed));
        return {identity, slot.get()};
    }

    const Content* contentOf(const QString& identity) const
    {
        const auto found = loaded_.find(identity);
        return found == loaded_.end() ? nullptr : found->second.get();
    }

    const SheetFiles& files_;
    Parse parse_;
    std::vector<std::string>& notes_;
    ReadingStop* stop_;
    std::map<QString, QString> identities_;  // name as written → identity
    std::map<QString, std::unique_ptr<Content>> loaded_;
    QSet<QString> selfUsed_;
};

}  // namespace tq::bom
