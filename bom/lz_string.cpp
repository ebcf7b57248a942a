// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "bom/lz_string.h"

#include "bom/reading_stop.h"

#include <array>
#include <vector>

namespace tq::bom {

namespace {

// The Base64 letters in order, so each character's index is its six-bit value. "=" gets 64, which
// has none of the six bits that take reads.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";

// The bits of the text, six per character, the highest first.
class Bits {
public:
    explicit Bits(const QByteArray& text) : text_(text)
    {
        // Every byte outside the alphabet stays -1, which take reports as a stray character.
        values_.fill(-1);
        for (int i = 0; i < 65; ++i)
            values_[static_cast<unsigned char>(kAlphabet[i])] = i;
    }
    // The next `count` bits, the first read as the lowest; -1 past the end or at a stray character.
    int take(int count)
    {
        // Bits are taken from each character highest first (mask 32 down to 1) but placed into the
        // result lowest first. For example, "g" has index 32, binary 100000, so take(2) reads the
        // bits 1 and 0 and gives 1.
        int value = 0;
        for (int power = 0; power < count; ++power) {
            // position_ reaches 0 once all six bits of a character are used, and then the next
            // character is fetched.
            if (position_ == 0) {
                if (index_ >= text_.size())
                    return -1;
                current_ = values_[static_cast<unsigned char>(text_[index_++])];
                if (current_ < 0)
                    return -1;
                position_ = 32;
            }
            const int bit = (current_ & position_) ? 1 : 0;
            position_ >>= 1;
            value |= bit << power;
        }
        return value;
    }

private:
    const QByteArray& text_;
    std::array<int, 256> values_{};
    qsizetype index_ = 0;
    int current_ = 0;
    int position_ = 0;
};

}  // namespace

Outcome<QString> decompressLzStringBase64(const QByteArray& base64, qsizetype limit, const ReadingStop* stop)
{
    using Result = Outcome<QString>;
    const Result broken = Result::failure("Die gepackten Daten der Seite sind beschädigt");
    Bits bits(base64);
    // Codes 0, 1 and 2 mean an 8-bit literal, a 16-bit literal and the end, and are never looked
    // up. These three empty entries only make real entries start at index 3.
    std::vector<QString> dictionary{QString(), QString(), QString()};
    // Codes start 3 bits wide. Each time enlargeIn counts down to zero, it is reset to 2 to the
    // power of the width, and the width grows by one.
    int enlargeIn = 4;
    int width = 3;
    const auto literal = [&bits](int kind) -> int { return bits.take(kind == 0 ? 8 : 16); };

    // The first code is 2 bits wide: 0 or 1 gives a literal, 2 gives an empty text, and 3 or
    // missing bits mean broken data.
    const int first = bits.take(2);
    if (first < 0 || first > 1)
        return first == 2 ? Result::success(QString()) : broken;
    const int code = literal(first);
    if (code < 0)
        return broken;
    QString entry(QChar(static_cast<char16_t>(code)));
    dictionary.push_back(entry);
    QString result = entry;
    QString previous = entry;
    while (true) {
        if (stopWanted(stop))
            return Result::failure("abgebrochen");
        int next = bits.take(width);
        if (next < 0)
            return broken;
        // A literal adds its character as a new entry and is then used as that entry's code. It
        // counts enlargeIn down once here and once more below.
        if (next == 0 || next == 1) {
            const int character = literal(next);
            if (character < 0)
                return broken;
            dictionary.emplace_back(QChar(static_cast<char16_t>(character)));
            next = static_cast<int>(dictionary.size()) - 1;
            if (--enlargeIn == 0) {
                enlargeIn = 1 << width;
                ++width;
            }
        } else if (next == 2) {
            return Result::success(std::move(result));
        }
        // A width of 25 bits is reached only after about 2^24 counts of dictionary growth, so this
        // check also bounds the dictionary's size.
        if (width > 24)
            return broken;
        QString current;
        // A code equal to the dictionary's size names the entry being made right now, the previous
        // entry plus its own first character: after "ab" it gives "aba".
        if (next < static_cast<int>(dictionary.size()))
            current = dictionary[static_cast<std::size_t>(next)];
        else if (next == static_cast<int>(dictionary.size()))
            current = previous + previous.at(0);
        else
            return broken;
        result += current;
        // The limit is checked after each append, so the text can pass it by at most one entry
        // before it is refused.
        if (result.size() > limit)
            return Result::failure("Die gepackten Daten der Seite entpacken sich zu mehr, als eine Stückliste je ist");
        // Each step adds the previous entry plus the first character of the current one.
        dictionary.push_back(previous + current.at(0));
        if (--enlargeIn == 0) {
            enlargeIn = 1 << width;
            ++width;
        }
        previous = current;
    }
}

}  // namespace tq::bom
