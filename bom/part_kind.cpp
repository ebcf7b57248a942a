// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "bom/part_kind.h"

#include "bom/cell_pattern.h"
#include "bom/reading_limits.h"
#include "bom/vocabulary.h"

#include "core/package_codes.h"
#include "core/quoted_text.h"
#include "core/value_cell.h"
#include "core/value_notation.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace tq::bom {

namespace {

// Short words and the footprints of common trimmer and potentiometer series, as whole words in a
// footprint or description, also between underscores ("RV09", "Bourns 3296W", "Piher PT10",
// "Murata PVZ3A", "Alps RM065", "RES-ADJ_3314J"; a value of 3296 Ω is none).
const QRegularExpression& notFixedResistorPattern()
{
    static const QRegularExpression pattern =
        cellPattern(QStringLiteral("(?<![a-z0-9])(cds|adj|rv09|rk09\\w*|ptv09\\w*|pt(6|10|15)\\w*|ca(6|9)\\w*|"
                                   "(3296|3299|3314|3361|3362|3386|3266|3306)[a-z]?|t7y[ab]\\w*|"
                                   "pvz\\w*|pvg\\w*|pv3[2-7]\\w*|rm-?06\\w*|tc33\\w*)(?![a-z0-9])"),
                    QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

QString referencePrefix(const QString& references)
{
    static const QRegularExpression prefix = cellPattern(QStringLiteral("^\\s*+([A-Za-z_]++)\\d"));
    const auto match = prefix.match(references);
    return match.hasMatch() ? match.captured(1).toUpper() : QString();
}

// "RIN1", "RFB2", "RG": an R with letters that name no other part (RV, RT, RN, RL, ...), with or
// without a number.
bool namedLikeAResistor(const QString& references)
{
    static const QRegularExpression named = cellPattern(QStringLiteral("^\\s*+R([A-Z]{1,4})(\\d*+)(?=$|[\\s,;/+-])"),
                                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression otherPart =
        cellPattern(QStringLiteral("^(V|VR|T|TH|N|NW|A|P|L|LY|Y|E|EF|EG|X|TRIM|POT|VAR|NET|ES|ESET|ST|UN)$"),
                    QRegularExpression::CaseInsensitiveOption);
    const auto match = named.match(references);
    return match.hasMatch() && !otherPart.match(match.captured(1)).hasMatch();
}

// A value cell that reads as a resistance and says so by more than a bare number: "15k", "2.7 5%",
// "470 Ohm".
bool valueSaysOhms(const RawPart& part)
{
    static const QRegularExpression bareNumber = cellPattern(QStringLiteral("^\\s*+[\\d.,]++\\s*+$"));
    return !part.value.trimmed().isEmpty() && !bareNumber.match(part.value).hasMatch() && valueReading(part);
}

// A value cell that begins as one and cannot be read ("2.7?" where a code page lost the Ω), so
// that the row is reported rather than counted among the other parts.
bool triesToSayOhms(const RawPart& part)
{
    static const QRegularExpression number = cellPattern(QStringLiteral("^\\s*+\\d"));
    static const QRegularExpression length =
        cellPattern(QStringLiteral("^\\s*+[\\d.,]++\\s*+(mm|cm|mil)\\b"), QRegularExpression::CaseInsensitiveOption);
    return number.match(part.value).hasMatch() && !startsWithOtherPartsValue(part.value.toStdString()) &&
           !length.match(part.value).hasMatch() && !valueReading(part);
}

// Whether a row's footprint and other cells make it something other than a fixed resistor. Rows
// of a list share a few footprints and descriptions: each is searched once per thread (a reading
// runs in the list window's worker), in a cache that starts again when it grows large.
bool describesOtherPart(const QString& described)
{
    constexpr qsizetype kCachedTexts = 4096;
    thread_local QHash<QString, bool> seen;
    if (const auto found = seen.constFind(described); found != seen.cend())
        return *found;
    const bool other = saysOtherKind(described) || notFixedResistorPattern().match(described).hasMatch();
    if (seen.size() >= kCachedTexts)
        seen.clear();
    seen.insert(described, other);
    return other;
}

// What the kind of a part is told by: the beginning of a cell. No part's value, footprint or
// description runs longer, and a cell of megabytes is searched for dozens of words.
QString told(const QString& cell)
{
    constexpr qsizetype kLongestTold = 64 * 1024;
    return cell.size() <= kLongestTold ? cell : cell.left(kLongestTold);
}

}  // namespace

namespace {

bool judgedFixedResistor(const RawPart& part)
{
    const QString prefix = referencePrefix(part.references);
    // The footprint and description, and then the value too, each made once.
    const QString described = told(part.footprint) + QLatin1Char(' ') + told(part.description);
    const QString value = told(part.value);
    if (saysOtherKind(value) || describesOtherPart(described))
        return false;
    // Potentiometer values carry their taper letter: "B10k", "A1M", "10kB", "100K LIN".
    static const QRegularExpression taper =
        cellPattern(QStringLiteral("^\\s*+[ABC]\\d|^\\s*+\\d++[.,]?+\\d*+\\s*+[kKM]?+\\s*+[ABC]\\s*+$|"
                                   "\\b(LIN|LOG)\\b"),
                    QRegularExpression::CaseInsensitiveOption);
    if (taper.match(part.value).hasMatch())
        return false;
    // An R reference is a resistor whatever its value says; a value that is none is reported. Other
    // designators (RFB1, RPROG1, BR01) are when the row says so.
    if (prefix == QLatin1String("R"))
        return true;
    // Without one, capacitances, inductances and other parts' values are no resistors, whatever
    // the package is called.
    if (startsWithOtherPartsValue(part.value.toStdString()))
        return false;
    if (namedLikeAResistor(part.references) && (valueSaysOhms(part) || triesToSayOhms(part)))
        return true;
    static const QRegularExpression saysResistor = cellPattern(
        QStringLiteral("widerstand|resistor|\\bR_(Axial|THT|SMD|0\\d{3}|1\\d{3}|2\\d{3})|Resistor_(SMD|THT)|"
                       // Distributors' words: "RES SMD 3.9K OHM 1% 1/8W 0805", "MF0207 10K".
                       "\\bres\\b|\\b(mf|cf|mo)") +
            oneOf(kLeadedBodyCodes) + QStringLiteral("\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return saysResistor.match(described + QLatin1Char(' ') + told(part.value)).hasMatch();
}

}  // namespace

bool isFixedResistor(const RawPart& part)
{
    if (!part.fixedResistor)
        part.fixedResistor = judgedFixedResistor(part);
    return *part.fixedResistor;
}

PackageSeen packageOf(const RawPart& part)
{
    // Plain searches: this runs for every resistor, and a pattern engine is slow on long footprints.
    const QString text =
        (told(part.footprint) + QLatin1Char(' ') + told(part.description) + QLatin1Char(' ') + told(part.value))
            .toUpper();
    const auto standsAlone = [&text](qsizetype at, qsizetype length, bool (*joins)(QChar)) {
        return (at == 0 || !joins(text[at - 1])) && (at + length == text.size() || !joins(text[at + length]));
    };
    const auto found = [&text, &standsAlone](QLatin1StringView word, bool (*joins)(QChar)) {
        for (qsizetype at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + 1)) {
            if (standsAlone(at, word.size(), joins))
                return true;
        }
        return false;
    };
    const auto letterOrDigit = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    const auto digit = [](QChar c) { return c.isDigit(); };
    const auto view = [](std::string_view code) {
        return QLatin1StringView(code.data(), static_cast<qsizetype>(code.size()));
    };
    for (std::string_view code : kChipPackageCodes) {
        if (found(view(code), digit))
            return {std::string(code), true};
    }
    if (found(QLatin1StringView("SMD"), letterOrDigit) || found(QLatin1StringView("SMT"), letterOrDigit))
        return {"SMD", true};
    for (std::string_view code : kLeadedBodyCodes) {
        if (found(view(code), digit))
            return {std::string(code), false};
    }
    return {};
}

bool isSurfaceMount(const RawPart& part) { return packageOf(part).surfaceMount; }

bool valueSaysDoNotPopulate(const QString& value)
{
    return isName(TradeRole::NotFittedAlone, value) || marksNotFitted(value.toStdString());
}

Outcome<QStringList> readReferences(const QString& cell)
{
    using Result = Outcome<QStringList>;
    // The ways people write a range, made one: "R1 - R10", "R11–R20", "R21 to R30", "R80..R89".
    // A range begins where a word begins, so that a run of digits is tried once, not from each of them.
    static const QRegularExpression rangeForms =
        cellPattern(QStringLiteral("(?<![A-Za-z_\\d])([A-Za-z_]*+\\d++)\\s*+(?:-|\u2013|\u2014|\\.\\.|\\bto\\b|"
                                   "\\bbis\\b)\\s*+(?=[A-Za-z_]*+\\d)"),
                    QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression range = cellPattern(QStringLiteral("^([A-Za-z_]++)(\\d++)-(?:\\1)?(\\d+)$"));
    static const QRegularExpression separators = cellPattern(QStringLiteral("[,;/+\\s]++"));
    QStringList references;
    QSet<QString> seen;
    const auto add = [&](const QString& reference) {
        if (!seen.contains(reference)) {
            seen.insert(reference);
            references << reference;
        }
    };
    // More designators than a board has parts (repeats counted) are not split out one by one.
    qsizetype words = 0;
    bool inWord = false;
    for (QChar c : cell) {
        const bool separator = c == u',' || c == u';' || c == u'/' || c == u'+' || c.isSpace();
        words += !separator && !inWord ? 1 : 0;
        inWord = !separator;
    }
    if (words > kMostReferences)
        return Result::failure("Die Zelle nennt mehr als 100.000 Referenzen; so viele Teile trägt keine Platine");
    const QString written = QString(cell).replace(rangeForms, QStringLiteral("\\1-"));
    for (const QString& item : written.split(separators, Qt::SkipEmptyParts)) {
        const auto match = range.match(item);
        if (!match.hasMatch()) {
            add(item);
            continue;
        }
        bool firstOk = false, lastOk = false;
        const qlonglong first = match.captured(2).toLongLong(&firstOk);
        const qlonglong last = match.captured(3).toLongLong(&lastOk);
        if (!firstOk || !lastOk || last < first || last - first >= kLargestRange)
            return Result::failure("Der Bereich " + quotedText(item.toStdString()) +
                                   " ist verkehrt herum oder länger als 10.000 Teile");
        for (qlonglong n = first; n <= last; ++n)
            add(match.captured(1) + QString::number(n));
    }
    return Result::success(std::move(references));
}

QStringList expandReferences(const QString& cell)
{
    auto references = readReferences(cell);
    return references ? std::move(*references.value) : QStringList();
}

}  // namespace tq::bom
