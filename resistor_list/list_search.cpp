// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "resistor_list/list_search.h"

#include <algorithm>
#include <cctype>

namespace tq {

namespace {

std::string upper(std::string_view text)
{
    // Each byte goes through std::toupper as unsigned char, since a negative char would be
    // undefined behaviour for it.
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return result;
}

// Both ends are stripped of whitespace in place on the view, and an all-blank text becomes empty.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

}  // namespace

// The upper-cased copy serves the reference comparison only; the value is read from the trimmed
// text in the case it was typed.
ListSearch::ListSearch(std::string_view text) : text_(upper(trimmed(text)))
{
    // value_ stays empty when the text reads as no resistance, and then only references can match.
    if (const auto value = readResistance(trimmed(text), ValueDialect::Typed))
        value_ = *value.value;
}

bool ListSearch::matches(const ValueGroup& group) const
{
    // An empty search matches every group, so an empty box shows the whole list.
    if (text_.empty())
        return true;
    // A typed tolerance must equal the group's; without one, any tolerance of the value matches:
    // "4k7" finds 4.7 KΩ 1 % and 5 %, while "4k7 1%" finds only the 1 % group.
    if (value_ && value_->ohms == group.ohms &&
        (!value_->tolerancePercent || value_->tolerancePercent == group.tolerancePercent))
        return true;
    // References are compared whole and without regard to case: "r1" finds R1 but not R12.
    return std::any_of(group.references.begin(), group.references.end(),
                       [this](const std::string& reference) { return upper(reference) == text_; });
}

}  // namespace tq
