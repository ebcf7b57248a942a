// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "bom/fitting.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace tq::bom {

namespace {

constexpr std::array kNotFittedNames{
    "dnp",           "dnf",         "do not populate", "do not place",    "do not fit",     "not fitted",
    "not populated", "no pop",      "nopop",           "nicht bestücken", "nicht bestückt", "unbestückt",
    "ne pas monter", "non montare", "no montar",       "niet plaatsen"};
constexpr std::array kFittedNames{
    "fitted",  "fit",     "populate", "populated", "populate?", "fitted?",   "bestücken", "bestückt", "bestückung",
    "mount",   "mounted", "place",    "placed",    "assemble",  "assembled", "monter",    "monté",    "montare",
    "montato", "montar",  "montado",  "plaatsen",  "geplaatst", "osadit",    "osazeno",   "montować"};
// What a cell says for "no", lower case; in a column of fitted parts also the marks of a part left out.
constexpr std::array kNoWords{"no", "n", "nein", "false", "0", "non", "nee", "nie", "ne", "none"};
constexpr std::array kLeftOutWords{"dnp", "dnf", "nc", "n.b.", "not fitted", "nicht bestückt"};

template <std::size_t N>
bool oneOf(const std::array<const char*, N>& words, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return std::any_of(words.begin(), words.end(), [&utf8](const char* word) { return utf8 == word; });
}

QString normalised(const QString& text)
{
    QString name = text.trimmed().toLower();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name.trimmed();
}

}  // namespace

FittingColumn fittingColumnNamed(const QString& name)
{
    const QString n = normalised(name);
    if (oneOf(kNotFittedNames, n))
        return FittingColumn::NotFitted;
    if (oneOf(kFittedNames, n))
        return FittingColumn::Fitted;
    return FittingColumn::None;
}

bool leftOutBy(FittingColumn column, const QString& cell)
{
    const QString said = normalised(cell);
    if (said.isEmpty())
        return false;
    switch (column) {
    case FittingColumn::None: return false;
    // Anything there but a no: "x", "yes", "DNP", "1".
    case FittingColumn::NotFitted: return !oneOf(kNoWords, said) && said != QLatin1String("-");
    case FittingColumn::Fitted: return oneOf(kNoWords, said) || oneOf(kLeftOutWords, said);
    }
    return false;
}

void takeField(RawPart& part, const QString& name, const QString& text, QStringList& described)
{
    if (name.compare(QLatin1String("Tolerance"), Qt::CaseInsensitive) == 0 ||
        name.compare(QLatin1String("Toleranz"), Qt::CaseInsensitive) == 0)
        part.tolerance = text;
    else if (const FittingColumn fitting = fittingColumnNamed(name); fitting != FittingColumn::None)
        part.doNotPopulate |= leftOutBy(fitting, text);
    else
        described << text;
}

}  // namespace tq::bom
