// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "locale_number.h"

#include <QLocale>

#include <cmath>

namespace tq::settings {

namespace {

constexpr int kSignificantDigits = 7;

}  // namespace

QString numberToText(double v)
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale.toString(static_cast<double>(static_cast<float>(v)), 'g', kSignificantDigits);
}

std::optional<double> textToNumber(const QString& text)
{
    bool ok = false;
    const float value = QLocale().toFloat(text.trimmed(), &ok);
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
