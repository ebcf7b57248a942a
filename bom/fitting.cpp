// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "bom/fitting.h"

#include "bom/vocabulary.h"

#include <QStringList>

namespace tq::bom {

FittingColumn fittingColumnNamed(const QString& name)
{
    if (isName(TradeRole::NotFitted, name))
        return FittingColumn::NotFitted;
    if (isName(TradeRole::Fitted, name))
        return FittingColumn::Fitted;
    return FittingColumn::None;
}

bool leftOutBy(FittingColumn column, const QString& cell)
{
    const QString said = normalisedName(cell);
    if (said.isEmpty())
        return false;
    switch (column) {
    case FittingColumn::None: return false;
    // Anything there but a no: "x", "yes", "DNP", "1".
    case FittingColumn::NotFitted: return !isName(TradeRole::No, said) && said != QLatin1String("-");
    // A no, or any mark of a part left out: "DNI", "unbestückt", "NC".
    case FittingColumn::Fitted:
        return isName(TradeRole::No, said) || isName(TradeRole::NotFitted, said) ||
               isName(TradeRole::NotFittedAlone, said);
    }
    return false;
}

void takeField(RawPart& part, const QString& name, const QString& text, QStringList& described)
{
    if (isName(TradeRole::ToleranceColumn, name))
        part.tolerance = text;
    else if (const FittingColumn fitting = fittingColumnNamed(name); fitting != FittingColumn::None)
        part.doNotPopulate |= leftOutBy(fitting, text);
    else
        described << text;
}

}  // namespace tq::bom
