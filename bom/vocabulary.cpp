// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "bom/vocabulary.h"

#include "bom/cell_pattern.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <map>

namespace tq::bom {

namespace {

// The length is passed with the data, since a string_view need not end in a NUL.
QString wordText(std::string_view word) { return QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size())); }

// The role's words as one pattern: a word stands between non-letters unless a "*" lets it go on,
// and a blank in it stands for any run of separators.
QString patternOf(TradeRole role)
{
    // Worked example: an unstarred word "ldr" becomes "(?<!\p{L})ldr(?!\p{L})". That is why
    // "Feldregler" misses it (a letter stands before it) while "NTC10k" still holds "ntc" (a digit
    // after it is no letter).
    QStringList alternatives;
    for (std::string_view word : tradeWords(role)) {
        QString text = wordText(word);
        const bool openStart = text.startsWith(QLatin1Char('*'));
        const bool openEnd = text.endsWith(QLatin1Char('*'));
        if (openStart)
            text.remove(0, 1);
        if (openEnd)
            text.chop(1);
        QStringList pieces;
        // SkipEmptyParts keeps doubled, leading or trailing blanks from making empty pieces, which
        // would join as two separator runs in a row.
        for (const QString& piece : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            pieces << QRegularExpression::escape(piece);
        alternatives << (openStart ? QString() : QStringLiteral("(?<!\\p{L})")) +
                            pieces.join(QStringLiteral("[^\\p{L}\\p{N}]++")) +
                            (openEnd ? QString() : QStringLiteral("(?!\\p{L})"));
    }
    // The group is non-capturing so the whole alternation can be embedded in larger patterns, as
    // saysOtherKind does.
    return QStringLiteral("(?:") + alternatives.join(QLatin1Char('|')) + QLatin1Char(')');
}

// Only the six roles listed here have a pattern; for any other role at() throws std::out_of_range.
const QRegularExpression& patternFor(TradeRole role)
{
    // Made once for the roles searched in texts, before any reader's thread asks.
    static const auto patterns = [] {
        std::map<TradeRole, QRegularExpression> made;
        for (TradeRole r : {TradeRole::NotFitted, TradeRole::BuiltValueColumn, TradeRole::ReplacedValueColumn,
                            TradeRole::NeverValueColumn, TradeRole::NotKindColumn, TradeRole::OtherPart})
            made.emplace(r, cellPattern(patternOf(r), QRegularExpression::CaseInsensitiveOption |
                                                          QRegularExpression::UseUnicodePropertiesOption));
        return made;
    }();
    return patterns.at(role);
}

// Each word maps to its place in tradeWords, so the first word ranks 0. A word listed twice keeps
// its later place, because insert replaces. Roles left out of the list get the empty table, so
// nameRank gives -1 for them.
const QHash<QString, int>& ranks(TradeRole role)
{
    static const auto made = [] {
        std::map<TradeRole, QHash<QString, int>> all;
        for (TradeRole r : {TradeRole::NotFitted, TradeRole::NotFittedAlone, TradeRole::Fitted, TradeRole::No,
                            TradeRole::ReferenceColumn, TradeRole::ValueColumn, TradeRole::DescriptionColumn,
                            TradeRole::QuantityColumn, TradeRole::ToleranceColumn, TradeRole::FootprintColumn,
                            TradeRole::OtherColumn}) {
            QHash<QString, int>& rank = all[r];
            int i = 0;
            for (std::string_view word : tradeWords(r))
                rank.insert(wordText(word), i++);
        }
        return all;
    }();
    static const QHash<QString, int> none;
    const auto found = made.find(role);
    return found == made.end() ? none : found->second;
}

}  // namespace

// The 80 characters are cut before trimming, so leading blanks count toward them. The second trim
// also turns "Value :" into "value".
QString normalisedName(QStringView name)
{
    // No name is longer; a megabyte cell in a row tried as the header is not lowered whole.
    constexpr qsizetype kLongestName = 80;
    QString normal = name.left(kLongestName).trimmed().toString().toLower();
    if (normal.endsWith(QLatin1Char(':')))
        normal.chop(1);
    return normal.trimmed();
}

int nameRank(TradeRole role, QStringView name)
{
    // This role matches by prefix in list order, not by the longest start. A name that begins with
    // the role's third word ranks 2, whatever follows it.
    if (role == TradeRole::ValueColumnStart) {
        const QString normal = normalisedName(name);
        int i = 0;
        for (std::string_view start : tradeWords(role)) {
            if (normal.startsWith(wordText(start)))
                return i;
            ++i;
        }
        return -1;
    }
    // Every other role needs the normalised name to equal a word exactly.
    return ranks(role).value(normalisedName(name), -1);
}

// Only roles built in patternFor may be asked here.
bool holdsWord(TradeRole role, QStringView text) { return patternFor(role).match(text).hasMatch(); }

bool saysOtherKind(QStringView text)
{
    // The Purpose pattern is built here, since patternFor does not make it. It is anchored at the
    // end of the text before a found word, and the "++" asks for at least one separator, so a
    // Purpose word glued to the found word does not excuse it.
    static const QRegularExpression purposeBefore = cellPattern(
        QStringLiteral("(?<!\\p{L})") + patternOf(TradeRole::Purpose) + QStringLiteral("[^\\p{L}\\p{N}]++$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    // Each occurrence is judged on its own. The first one not preceded by a Purpose word decides
    // true; when every one is preceded, the answer is false.
    auto matches = patternFor(TradeRole::OtherPart).globalMatch(text);
    while (matches.hasNext()) {
        const auto match = matches.next();
        if (!purposeBefore.match(text.left(match.capturedStart())).hasMatch())
            return true;
    }
    return false;
}

}  // namespace tq::bom
