// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// libFuzzer on the parts-list reader: any bytes in, a list or one German reason out, and the
// list grouped as every window and sheet groups it. Built by the preset fuzz (clang); run as
//   build-fuzz/tests/fuzz/fuzz_parts_list -max_total_time=60 CORPUS-FOLDER tests/fixtures/bom
#include "bom/parts_list.h"
#include "resistor_list/value_groups.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto list = tq::bom::readPartsList(bytes);
    if (!list) {
        // A refusal is one line and says why.
        if (list.error.empty() || list.error.find('\n') != std::string::npos)
            std::abort();
        return 0;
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
    return 0;
}
