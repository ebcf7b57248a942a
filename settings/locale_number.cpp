// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "settings/locale_number.h"

#include <QLocale>

#include <cmath>
#include <utility>

namespace tq::settings {

namespace {

constexpr int kSignificantDigits = 7;

}  // namespace

QString numberToText(double v)
{
    const auto single = static_cast<double>(static_cast<float>(v));
    // Whole numbers (every position is whole twips) in ASCII digits with an ASCII minus: some
    // locales write native digits and bidi marks that other locales, and even their own
    // reading back, do not take.
    if (std::nearbyint(single) == single && std::abs(single) < 1e15)
        return QString::number(static_cast<qlonglong>(single));
    // A fraction keeps the locale's decimal separator, with ASCII digits around it.
    QString text = QLocale::c().toString(single, 'g', kSignificantDigits);
    return text.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

std::optional<double> textToNumber(const QString& text)
{
    const QLocale locale;
    // What this program or a person may have written in any locale: ASCII, the user's locale,
    // native digits, a Unicode minus, bidi marks around it.
    QString plain;
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Format || c.isSpace())
            continue;
        if (c.category() == QChar::Number_DecimalDigit)
            plain += QLatin1Char(static_cast<char>('0' + c.digitValue()));
        else if (c == QChar(0x2212))
            plain += QLatin1Char('-');
        else
            plain += c;
    }
    const QString decimalPoint = locale.decimalPoint();
    const QString withPoint = QString(plain).replace(decimalPoint, QStringLiteral("."));
    bool ok = false;
    float value = 0.0f;
    for (const auto& [reader, candidate] :
         {std::pair{QLocale::c(), withPoint}, {locale, text.trimmed()}, {locale, plain}, {QLocale::c(), plain}}) {
        value = reader.toFloat(candidate, &ok);
        if (ok)
            break;
    }
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double numberOrDefault(const QString& text, const NumberKey& key)
{
    const auto value = textToNumber(text);
    if (!value || *value < key.min || *value > key.max)
        return key.defaultValue;
    return *value;
}

}  // namespace tq::settings
