// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "bom/column_roles.h"

#include "bom/header_columns.h"
#include "bom/reading_limits.h"
#include "bom/vocabulary.h"

#include <algorithm>
#include <limits>

namespace tq::bom {

namespace {

bool valueNamed(const QString& name)
{
    return isName(TradeRole::ValueColumn, name) || isName(TradeRole::ValueColumnStart, name);
}

// Of two value columns, the one a list builds by its name: 1 for the changed or fitted one
// ("Value (modified)", "Wert neu", "Bestückt"), -1 for the one it replaces ("Original value") or
// one that says it is not fitted ("Value (not fitted)", "Value unused").
int builtRank(const QString& name)
{
    if (holdsWord(TradeRole::NotFitted, name))
        return -1;
    return (holdsWord(TradeRole::BuiltValueColumn, name) ? 1 : 0) -
           (holdsWord(TradeRole::ReplacedValueColumn, name) ? 1 : 0);
}

}  // namespace

bool isKnownName(const QString& name)
{
    for (TradeRole role : {TradeRole::ReferenceColumn, TradeRole::ValueColumn, TradeRole::DescriptionColumn,
                           TradeRole::QuantityColumn, TradeRole::ToleranceColumn, TradeRole::FootprintColumn,
                           TradeRole::NotFitted, TradeRole::Fitted, TradeRole::OtherColumn}) {
        if (isName(role, name))
            return true;
    }
    return false;
}

HeaderView::HeaderView(const std::vector<CsvRow>& rows, const CellKinds& kinds, std::size_t headerIndex)
    : kinds_(kinds), headerIndex_(headerIndex)
{
    // Column names compared in lower case, each made once; only the columns roles are looked for in.
    const QStringList& cells = rows[headerIndex].cells;
    for (qsizetype c = 0; c < cells.size() && c < kMaxColumns; ++c) {
        names_.push_back(normalisedName(cells[c]));
        known_.push_back(isKnownName(names_.back()));
    }
    width_ = static_cast<int>(names_.size());
    for (std::size_t r = headerIndex + 1; r < kinds.rowCount() && r < headerIndex + 1 + kSampleRows; ++r)
        width_ = std::max(width_, kinds.width(r));
    for (int c = 0; c < width_; ++c)
        contents_.push_back(contentOf(kinds, headerIndex + 1, c));
}

QString HeaderView::name(int column) const
{
    return column >= 0 && column < static_cast<int>(names_.size()) ? names_[static_cast<std::size_t>(column)]
                                                                   : QString();
}

bool HeaderView::known(int column) const
{
    return column >= 0 && column < static_cast<int>(known_.size()) && known_[static_cast<std::size_t>(column)];
}

int HeaderView::knownCount() const { return static_cast<int>(std::count(known_.begin(), known_.end(), true)); }

const ColumnContent& HeaderView::content(int column) const
{
    static const ColumnContent unknown;
    return column >= 0 && column < static_cast<int>(contents_.size()) ? contents_[static_cast<std::size_t>(column)]
                                                                      : unknown;
}

int HeaderView::designatorsAlone(int column, int beside) const
{
    int alone = 0;
    for (std::size_t r = headerIndex_ + 1; r < kinds_.rowCount() && r < headerIndex_ + 1 + kSampleRows; ++r)
        alone += kinds_.at(r, column).designators && !kinds_.at(r, beside).filled ? 1 : 0;
    return alone;
}

bool HeaderView::headerCellLooksLikeAPart(int column) const
{
    return column >= 0 && (kinds_.at(headerIndex_, column).designators || kinds_.at(headerIndex_, column).writtenValue);
}

int HeaderView::columnNamed(TradeRole role) const
{
    int best = -1;
    int bestRank = std::numeric_limits<int>::max();
    for (int i = 0; i < static_cast<int>(names_.size()); ++i) {
        const int rank = nameRank(role, names_[static_cast<std::size_t>(i)]);
        if (rank >= 0 && rank < bestRank) {
            best = i;
            bestRank = rank;
        }
    }
    return best;
}

// References: mostly designators, mostly different from row to row.
double pickReferences(const HeaderView& view, TableColumns& columns)
{
    double best = 0;
    for (int c = 0; c < view.width(); ++c) {
        const ColumnContent& content = view.content(c);
        const bool named = isName(TradeRole::ReferenceColumn, view.name(c));
        // A column named for something else ("Footprint" full of "R_0805") holds no references.
        if (!named && view.known(c))
            continue;
        // A named column with no rows below (an empty list) still makes the header; there, cells
        // that begin with designators count too.
        const double designators =
            named ? std::max(content.designators, content.leadingDesignators) : content.designators;
        if (designators < (named ? 0.3 : 0.5) && !(named && content.filled == 0))
            continue;
        const double score = designators * content.distinct + (named ? 0.5 : 0);
        if (score > best) {
            best = score;
            columns.references = c;
        }
    }
    return best;
}

void pickQuantity(const HeaderView& view, TableColumns& columns)
{
    columns.quantity = view.columnNamed(TradeRole::QuantityColumn);
    if (columns.quantity >= 0) {
        const ColumnContent& content = view.content(columns.quantity);
        if (content.integers < 0.5 && content.filled > 0)
            columns.quantity = -1;
    }
}

// A second column of designators beside a quantity: the parts of one value on two boards, some
// rows naming parts in one column only. (A "Name" column of "R0603" beside the references is
// filled wherever they are.)
void pickMoreReferences(const HeaderView& view, TableColumns& columns)
{
    for (int c = 0; c < view.width() && columns.references >= 0 && columns.quantity >= 0; ++c) {
        const ColumnContent& content = view.content(c);
        const bool named = isName(TradeRole::ReferenceColumn, view.name(c));
        if (c == columns.references || (!named && view.known(c)) || content.designators < 0.8 ||
            content.distinct < 0.9 || view.designatorsAlone(c, columns.references) < 2)
            continue;
        if (columns.moreReferences < 0 || content.designators > view.content(columns.moreReferences).designators)
            columns.moreReferences = c;
    }
}

// Values: a column named so that holds some part values (a list of chips and connectors has few),
// else one that holds mostly values written with a prefix, unit or letter code (bare numbers are
// as often counts and prices), else a column named so with few values ("0603 10 kΩ resistor" among
// capacitors); the description comes after.
double pickValue(const HeaderView& view, TableColumns& columns)
{
    double best = 0;
    for (int c = 0; c < view.width(); ++c) {
        const ColumnContent& content = view.content(c);
        if (c == columns.references || c == columns.moreReferences || c == columns.quantity || content.counting)
            continue;
        const QString name = view.name(c);
        const int rank = nameRank(TradeRole::ValueColumn, name);
        const bool named = rank >= 0 || isName(TradeRole::ValueColumnStart, name);
        double score = 0;
        if (named && (content.values >= 0.15 || content.filled == 0))
            score = 1.3 + content.values - 0.01 * rank;
        else if (named)
            score = 0.2 + content.values;
        else if (content.writtenValues >= 0.4 && !holdsWord(TradeRole::NeverValueColumn, name) &&
                 !isName(TradeRole::FootprintColumn, name) && !isName(TradeRole::QuantityColumn, name) &&
                 !isName(TradeRole::ToleranceColumn, name))
            score = content.values;
        if (score > best) {
            best = score;
            columns.value = c;
        }
    }
    return best;
}

// A second column named for values: the one a list builds is told by the names alone.
void pickOtherValue(const HeaderView& view, TableColumns& columns)
{
    for (int c = 0; c < view.width() && columns.value >= 0; ++c) {
        const ColumnContent& content = view.content(c);
        if (c == columns.value || !valueNamed(view.name(c)) || !valueNamed(view.name(columns.value)) ||
            content.values < 0.15 || content.counting)
            continue;
        const int built = builtRank(view.name(c)) - builtRank(view.name(columns.value));
        int other = c;
        if (built > 0)
            std::swap(other, columns.value);
        columns.otherValue = other;
        columns.valueColumnUnclear = built == 0;
        return;
    }
}

double pickDescription(const HeaderView& view, TableColumns& columns)
{
    columns.description = view.columnNamed(TradeRole::DescriptionColumn);
    // No column named for a description either: the column of text that holds the most values
    // ("Resistor 4.7K, 1%, 0805" under "Part" beside the designators).
    for (int c = 0; c < view.width() && columns.value < 0 && columns.description < 0; ++c) {
        const ColumnContent& content = view.content(c);
        if (c == columns.references || c == columns.moreReferences || c == columns.quantity ||
            content.designators >= 0.3 || content.writtenValues < 0.1 ||
            holdsWord(TradeRole::NeverValueColumn, view.name(c)) || isName(TradeRole::FootprintColumn, view.name(c)))
            continue;
        columns.description = c;
    }
    if (columns.value >= 0 || columns.description < 0)
        return 0;
    columns.value = columns.description;
    columns.valueFromDescription = true;
    return 0.5;
}

void pickTolerance(const HeaderView& view, TableColumns& columns)
{
    columns.tolerance = view.columnNamed(TradeRole::ToleranceColumn);
    for (int c = 0; c < view.width() && columns.tolerance < 0; ++c) {
        if (c != columns.value && view.content(c).tolerances >= 0.8)
            columns.tolerance = c;
    }
}

void pickFootprint(const HeaderView& view, TableColumns& columns)
{
    columns.footprint = view.columnNamed(TradeRole::FootprintColumn);
}

// The first column whose name says whether a part is fitted, either way round.
void pickFitting(const HeaderView& view, TableColumns& columns)
{
    for (int c = 0; c < view.width(); ++c) {
        columns.fitting = fittingColumnNamed(view.name(c));
        if (columns.fitting != FittingColumn::None) {
            columns.doNotPopulate = c;
            return;
        }
    }
    columns.doNotPopulate = -1;
}

void markTakenByContent(const HeaderView& view, TableColumns& columns)
{
    columns.referencesByContent =
        columns.references >= 0 && !isName(TradeRole::ReferenceColumn, view.name(columns.references));
    columns.valueByContent =
        columns.value >= 0 && !columns.valueFromDescription && !valueNamed(view.name(columns.value));
}

}  // namespace tq::bom
