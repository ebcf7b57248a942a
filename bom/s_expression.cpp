// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "bom/s_expression.h"

#include "bom/reading_limits.h"
#include "bom/reading_stop.h"

namespace tq::bom {

namespace {

// KiCad nests a dozen deep; a file nesting thousands is built to exhaust the stack.

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Walks the bytes once from at_, counting line_ for its messages; parse builds the whole tree, and
// readAtom reads one atom or quoted string where parse stands. The text is held by reference, so
// the bytes must outlive the parser.
class Parser {
public:
    Parser(const QByteArray& text, const ReadingStop* stop) : text_(text), stop_(stop) {}

    Outcome<SExpression> parse()
    {
        skipSpace();
        // Space before the first bracket is allowed, but an empty text or any other first
        // character is refused.
        if (at_ >= text_.size() || text_[at_] != '(')
            return Outcome<SExpression>::failure("Die Datei beginnt nicht mit „(“");
        // Iterative, with a stack of open lists, so that deep nesting costs no native stack.
        std::vector<SExpression> open;
        while (true) {
            // The stop is asked once per token, so a cancel is seen between items, not inside one
            // long atom.
            if (stopWanted(stop_))
                return Outcome<SExpression>::failure("abgebrochen");
            skipSpace();
            if (at_ >= text_.size())
                return Outcome<SExpression>::failure("Eine Klammer aus Zeile " +
                                                     std::to_string(open.empty() ? line_ : open.back().line) +
                                                     " schließt nie");
            const char c = text_[at_];
            if (c == '(') {
                // Counts the lists still open, the outermost being the first; with
                // kDeepestSchematic open, the next "(" is refused.
                if (static_cast<int>(open.size()) >= kDeepestSchematic)
                    return Outcome<SExpression>::failure(
                        "Die Klammern sind tiefer verschachtelt, als ein Schaltplan es je ist");
                SExpression list;
                list.isList = true;
                list.line = line_;
                open.push_back(std::move(list));
                ++at_;
            } else if (c == ')') {
                if (open.empty())
                    return Outcome<SExpression>::failure("Zeile " + std::to_string(line_) + ": „)“ ohne „(“");
                ++at_;
                // The list is moved out and popped before its parent is known, so that open.back()
                // is then the parent it joins.
                SExpression done = std::move(open.back());
                open.pop_back();
                // Lists are many and short: what their growth reserved would double the tree.
                done.items.shrink_to_fit();
                // Closing the outermost list ends the parse, and only space may follow: "(a)(b)"
                // is refused as text after the last bracket.
                if (open.empty()) {
                    skipSpace();
                    if (at_ < text_.size())
                        return Outcome<SExpression>::failure("Text nach der letzten Klammer in Zeile " +
                                                             std::to_string(line_));
                    return Outcome<SExpression>::success(std::move(done));
                }
                open.back().items.push_back(std::move(done));
            } else if (open.empty()) {
                return Outcome<SExpression>::failure("Text außerhalb der Klammern in Zeile " + std::to_string(line_));
            } else {
                // Anything else begins an atom or string, appended to the innermost list; its
                // error passes on unchanged.
                auto atom = readAtom();
                if (!atom)
                    return Outcome<SExpression>::failure(atom.error);
                open.back().items.push_back(std::move(*atom.value));
            }
        }
    }

private:
    void skipSpace()
    {
        while (at_ < text_.size() && isSpace(text_[at_])) {
            if (text_[at_] == '\n')
                ++line_;
            ++at_;
        }
    }

    Outcome<SExpression> readAtom()
    {
        SExpression atom;
        atom.line = line_;
        // An unquoted atom runs to space or a bracket, which is left for parse: "abc)" gives "abc"
        // with at_ on ")". A quote inside it is kept as a character.
        if (text_[at_] != '"') {
            const qsizetype start = at_;
            while (at_ < text_.size() && !isSpace(text_[at_]) && text_[at_] != '(' && text_[at_] != ')')
                ++at_;
            atom.atom.assign(text_.constData() + start, static_cast<std::size_t>(at_ - start));
            return Outcome<SExpression>::success(std::move(atom));
        }
        // The line of the opening quote is kept for the message, since line_ moves on over
        // newlines in the string.
        const int startLine = line_;
        for (++at_; at_ < text_.size() && text_[at_] != '"'; ++at_) {
            char c = text_[at_];
            if (c == '\n')
                ++line_;
            if (c == '\\' && at_ + 1 < text_.size()) {
                c = text_[++at_];
                c = c == 'n' ? '\n' : c == 't' ? '\t' : c;
            }
            atom.atom.push_back(c);
        }
        if (at_ >= text_.size())
            return Outcome<SExpression>::failure("Ein Text ab Zeile " + std::to_string(startLine) + " endet nie");
        // Steps past the closing quote.
        ++at_;
        return Outcome<SExpression>::success(std::move(atom));
    }

    const QByteArray& text_;
    const ReadingStop* stop_;
    qsizetype at_ = 0;
    int line_ = 1;
};

}  // namespace

// Only a list whose first item is an atom has a name, so atoms and nameless lists never match; the
// first match wins, and the pointer stays valid only while items is unchanged.
const SExpression* SExpression::find(std::string_view wanted) const
{
    for (const SExpression& item : items) {
        if (item.name() == wanted)
            return &item;
    }
    return nullptr;
}

// An empty result is the same for a missing property, one with an empty text, and one whose value
// is a list.
std::string_view SExpression::property(std::string_view key) const
{
    for (const SExpression& item : items) {
        if (item.name() == "property" && item.text(1) == key)
            return item.text(2);
    }
    return {};
}

Outcome<SExpression> parseSExpression(const QByteArray& text, const ReadingStop* stop)
{
    return Parser(text, stop).parse();
}

}  // namespace tq::bom
