// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "bom/odd_package.h"

#include "bom/cell_pattern.h"

#include "core/package_codes.h"

#include <QHash>
#include <QRegularExpression>

namespace tq::bom {

namespace {

// Footprints seen on at least this many other resistors make the list's own packages known.
constexpr int kOthersNeeded = 2;

// A package by its family: "SB_Gen_4" beside the list's "SB_Gen_1" and "SB_Gen_2" is one of the
// same kind, as sizes and pitches are numbered at the end of a name.
QString packageKey(const QString& footprint)
{
    QString key = footprint.trimmed().toLower();
    qsizetype end = key.size();
    while (end > 0 && (key[end - 1].isDigit() || key[end - 1] == u'.' || key[end - 1] == u'_' || key[end - 1] == u'-'))
        --end;
    key.truncate(end);
    return key;
}

}  // namespace

bool isResistorPackage(const QString& footprint)
{
    static const QRegularExpression known = cellPattern(
        QStringLiteral("(^|[^a-z])(r|res|resistor|resistors|widerstand|rc)([^a-z]|$)|(^|[^a-z])r_|res_|_r_|r-(eu|us)|"
                       "(^|[^0-9])") +
            oneOf(kChipPackageCodes) + QStringLiteral("([^0-9]|$)|axial|radial|") + oneOf(kLeadedBodyCodes) +
            QStringLiteral("|melf|din0|"
                           // What says only how it is mounted.
                           "(^|[^a-z])(th|tht|thru|smd|smt)([^a-z]|$)|through.hole"),
        QRegularExpression::CaseInsensitiveOption);
    return known.match(footprint).hasMatch();
}

std::vector<bool> oddPackages(const std::vector<RawPart>& parts, const std::vector<bool>& resistors)
{
    std::vector<bool> odd(parts.size(), false);
    QHash<QString, int> seen;
    int withFootprint = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!resistors[i] || parts[i].footprint.trimmed().isEmpty())
            continue;
        ++seen[packageKey(parts[i].footprint)];
        ++withFootprint;
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!resistors[i] || parts[i].footprint.trimmed().isEmpty())
            continue;
        const int same = seen.value(packageKey(parts[i].footprint));
        odd[i] = same == 1 && withFootprint - same >= kOthersNeeded && !isResistorPackage(parts[i].footprint);
    }
    return odd;
}

}  // namespace tq::bom
