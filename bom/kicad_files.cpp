// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "bom/kicad_files.h"

#include "bom/kicad_legacy.h"
#include "bom/kicad_schematic.h"
#include "bom/text_file.h"

#include "core/quoted_text.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <memory>

namespace tq::bom {

namespace {

// The sheets of a schematic, from the root's folder and never outside it; each file read once,
// under whichever names it is used.
SheetFiles sheetsBeside(const QString& rootPath)
{
    // The cache is shared by every copy of the returned function, so a sheet used on several
    // pages, or under several names that resolve to one file, is read once; a failed read is
    // cached too and fails the same way on every later request.
    auto read = std::make_shared<QHash<QString, Outcome<QByteArray>>>();
    return [folder = QFileInfo(rootPath).absoluteDir(), read](const QString& name) -> Outcome<SheetFile> {
        // canonicalPath resolves links and "..", and is empty when the folder no longer exists,
        // which refuses every name below.
        const QString inside = folder.canonicalPath();
        const QString path = QFileInfo(folder.filePath(name)).canonicalFilePath();
        // An empty canonical path is reported as a missing file only for a relative name that is
        // not a dangling link; absolute names and broken links fall through to the refusal below
        // instead.
        if (path.isEmpty() && !QDir::isAbsolutePath(name) && !QFileInfo(folder.filePath(name)).isSymLink())
            return Outcome<SheetFile>::failure("es gibt keine Datei dieses Namens");
        // The trailing slash keeps a folder "/a/b" from admitting "/a/bc/x"; names like "../x", or
        // links leading out, resolve outside and are refused.
        if (QDir::isAbsolutePath(name) || inside.isEmpty() || !path.startsWith(inside + QLatin1Char('/')))
            return Outcome<SheetFile>::failure("es liegt nicht im Ordner des Schaltplans");
        // Keyed by canonical path, so "sub.sch" and "./sub.sch" share one entry.
        auto known = read->find(path);
        if (known == read->end())
            known = read->insert(path, readListFile(path, ListSource::RegularFileOnly));
        if (!*known)
            return Outcome<SheetFile>::failure(known->error);
        // The sheet is handed back under its canonical path, the same key the cache uses.
        return Outcome<SheetFile>::success({path, *known->value});
    };
}

}  // namespace

bool isKicadProject(const ListFile& file)
{
    // Judged by the extension alone, in any case; the content is not looked at.
    return file.path().endsWith(QLatin1String(".kicad_pro"), Qt::CaseInsensitive);
}

Outcome<ListReading> readKicadProject(const ListFile& file, const ReadOptions& options, RootReader readRoot)
{
    using Result = Outcome<ListReading>;
    const QFileInfo project(file.path());
    // completeBaseName drops only the last suffix: "amp.v2.kicad_pro" names "amp.v2.kicad_sch".
    const QString root = project.completeBaseName() + QLatin1String(".kicad_sch");
    // Fetched through sheetsBeside, so the root must lie in the project's folder just as a sheet
    // must.
    const auto schematic = sheetsBeside(file.path())(root);
    if (!schematic)
        return Result::failure("Zum Projekt gehört kein lesbarer Schaltplan " + quotedText(root.toStdString()) + ": " +
                               schematic.error);
    ReadOptions rootOptions = options;
    // The new path puts the root reader beside the schematic, so its own sheets are looked up
    // there.
    rootOptions.path = project.dir().filePath(root);
    // The root as whatever it is, as if it had been opened itself.
    return readRoot(ListFile(schematic.value->bytes, rootOptions.path, file.stop()), rootOptions);
}

// text() is dereferenced only after isText() holds; && stops before it otherwise.
bool isKicadSchematicFile(const ListFile& file) { return file.isText() && isKicadSchematic(*file.text().value); }

bool isKicadLegacySchematicFile(const ListFile& file)
{
    return file.isText() && isKicadLegacySchematic(*file.text().value);
}

Outcome<ListReading> readKicadSchematicFile(const ListFile& file, const ReadOptions&)
{
    using Result = Outcome<ListReading>;
    const QByteArray& text = *file.text().value;
    const QString& path = file.path();
    // The root is known by what it is, as its sheets are, so that it is found using itself under
    // any name.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // A path that cannot be resolved falls back to its bare file name as the root's identity.
    const QString root = canonical.isEmpty() ? QFileInfo(path).fileName() : canonical;
    // Without a path there is no folder to look in, so every sheet request fails with this reason
    // rather than being sought elsewhere.
    const SheetFiles none = [](const QString&) {
        return Outcome<SheetFile>::failure("der Schaltplan kam ohne seinen Ordner");
    };
    const SheetFiles sheets = path.isEmpty() ? none : sheetsBeside(path);
    // Chosen by content, so a file accepted as legacy reaches the legacy reader.
    auto schematic = isKicadSchematic(text) ? readKicadSchematic(text, root, sheets, file.stop())
                                            : readKicadLegacySchematic(text, root, sheets, file.stop());
    if (!schematic)
        return Result::failure(schematic.error);
    // Only the parts and notes are carried over into the reading.
    ListReading reading;
    reading.parts = std::move(schematic.value->parts);
    reading.notes = std::move(schematic.value->notes);
    return Result::success(std::move(reading));
}

}  // namespace tq::bom
