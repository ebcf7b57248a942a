// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside bom/.

// The S-expressions KiCad writes its schematics in: lists in brackets of atoms and quoted strings.

#include "core/outcome.h"

#include <QByteArray>

#include <string>
#include <string_view>
#include <vector>

namespace tq::bom {

class ReadingStop;

struct SExpression {
    std::string atom;  // an atom or a string, unquoted; empty for a list
    std::vector<SExpression> items;
    bool isList = false;
    int line = 0;

    // The first item of a list: its name ("symbol", "property").
    std::string_view name() const
    {
        return isList && !items.empty() && !items[0].isList ? std::string_view(items[0].atom) : std::string_view();
    }
    // The atom at `index` of a list, or empty.
    std::string_view text(std::size_t index) const
    {
        return isList && index < items.size() && !items[index].isList ? std::string_view(items[index].atom)
                                                                      : std::string_view();
    }
    // The first list item named `name`, or none.
    const SExpression* find(std::string_view name) const;
    // `(property "Reference" "R1" ...)`: the text of the property named so, or empty.
    std::string_view property(std::string_view key) const;
};

// Parses one S-expression, and refuses with one German line what is none: brackets that do not
// close, a string that does not end, nesting deeper than any schematic has.
Outcome<SExpression> parseSExpression(const QByteArray& text, const ReadingStop* stop = nullptr);

}  // namespace tq::bom
