// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// libFuzzer on the parts-list reader: any bytes in, a list or one German reason out, and the
// list grouped as every window and sheet groups it. Each input is read twice: as bytes, and as a
// file in a folder of its own that also holds two sheets, so that a schematic follows its sheets
// (also back to itself, under other names) and an old Excel file reaches the .xls helper. Built by
// the preset fuzz (clang); run as
//   build-fuzz/fuzz/fuzz_parts_list -max_total_time=60 CORPUS-FOLDER tests/fixtures/bom
#include "bom/parts_list.h"
#include "resistor_list/value_groups.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(const tq::Outcome<tq::PartsList>& list)
{
    if (!list) {
        // A refusal is one line and says why.
        if (list.error.empty() || list.error.find('\n') != std::string::npos)
            std::abort();
        return;
    }
    const auto groups = tq::groupResistors(list.value->resistors);
    std::size_t counted = 0;
    for (const tq::ValueGroup& group : groups) {
        // A group counts at least the parts it names.
        if (group.count < 0 || static_cast<std::size_t>(group.count) < group.references.size())
            std::abort();
        counted += static_cast<std::size_t>(group.count);
    }
    std::size_t listed = 0;
    for (const tq::ListedResistor& resistor : list.value->resistors)
        listed += static_cast<std::size_t>(resistor.quantity + resistor.withoutReference);
    // No piece counted that the list does not name (parts named twice count once).
    if (counted > listed)
        std::abort();
}

bool write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The folder the inputs are read from as files: the input is "root.kicad_sch", beside a sheet that
// uses the root again and one that uses itself.
const QTemporaryDir& folder()
{
    static const QTemporaryDir made = [] {
        QTemporaryDir dir;
        const QByteArray sheet =
            "(kicad_sch (version 20231120) (uuid \"s\")\n"
            "(symbol (lib_id \"Device:R\") (uuid \"r\") (property \"Reference\" \"R9\") "
            "(property \"Value\" \"4k7\"))\n"
            "(sheet (uuid \"a\") (property \"Sheetfile\" \"./root.kicad_sch\"))\n"
            "(sheet (uuid \"b\") (property \"Sheetfile\" \"self.kicad_sch\")))\n";
        if (!write(dir.filePath("sheet.kicad_sch"), sheet) ||
            !write(dir.filePath("self.kicad_sch"), QByteArray(sheet).replace("./root", "./self")))
            std::abort();
        return dir;
    }();
    return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    check(tq::bom::readPartsList(bytes));
    const QString path = folder().filePath(QStringLiteral("root.kicad_sch"));
    if (!write(path, bytes))
        std::abort();
    check(tq::bom::readPartsListFile(path));
    return 0;
}
