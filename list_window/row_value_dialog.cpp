// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "list_window/row_value_dialog.h"

#include "core/value_notation.h"
#include "resistor_list/list_summary.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace tq::list {

// Built and run modally here; the lambdas capture locals by reference, which holds because they
// only run inside exec(). OK returns the current row's line and key with the trimmed text, which
// may be empty.
std::optional<RowCorrection> askForRowValue(QWidget* parent, const std::vector<UnreadableRow>& rows,
                                            const std::vector<RowCorrection>& typed)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("rowValue"));
    dialog.setWindowTitle(QStringLiteral("Wert eintragen"));
    auto* row = new QComboBox(&dialog);
    row->setObjectName(QStringLiteral("row"));
    for (const UnreadableRow& unreadable : rows)
        row->addItem(QString::fromStdString(unreadableRowText(unreadable)));
    auto* value = new QLineEdit(&dialog);
    value->setObjectName(QStringLiteral("value"));
    value->setPlaceholderText(QStringLiteral("z. B. 4k7 1%; leer: nichts eintragen"));
    auto* why = new QLabel(&dialog);
    why->setObjectName(QStringLiteral("why"));
    why->setWordWrap(true);
    // The earlier typed value for the row at `index`, matched by line and correction key; empty
    // when none was typed. The index must be in range.
    const auto typedFor = [&](int index) {
        const UnreadableRow& chosen = rows[static_cast<std::size_t>(index)];
        const auto found = std::find_if(typed.begin(), typed.end(), [&chosen](const RowCorrection& c) {
            return c.line == chosen.line && c.cell == correctionKey(chosen);
        });
        return found == typed.end() ? QString() : QString::fromStdString(found->value);
    };
    // Switching rows shows that row's earlier value and clears the message of the last failed
    // check.
    QObject::connect(row, &QComboBox::currentIndexChanged, &dialog, [&](int index) {
        value->setText(typedFor(index));
        why->clear();
    });
    // Filled by hand for the first row: the combo box took index 0 while items were added, before
    // this connection existed, so the handler never ran for it.
    value->setText(rows.empty() ? QString() : typedFor(0));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        // Read as the decoder reads a pasted value: a value it cannot read is said, not kept.
        const QString text = value->text().trimmed();
        // Empty text skips the check and closes, returning an empty value.
        if (!text.isEmpty()) {
            if (const auto read = readResistance(text.toStdString(), ValueDialect::Typed); !read) {
                // The reader's reason is shown and the dialog stays open.
                why->setText(QString::fromStdString(read.error));
                return;
            }
        }
        dialog.accept();
    });
    auto* layout = new QFormLayout(&dialog);
    layout->addRow(QStringLiteral("&Zeile:"), row);
    layout->addRow(QStringLiteral("&Wert:"), value);
    layout->addRow(why);
    layout->addRow(buttons);
    // With no rows there is nothing to choose, so no dialog is shown.
    if (rows.empty() || dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const UnreadableRow& chosen = rows[static_cast<std::size_t>(row->currentIndex())];
    return RowCorrection{chosen.line, correctionKey(chosen), value->text().trimmed().toStdString()};
}

}  // namespace tq::list
