// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "list_window/list_help.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tq::list {

namespace {

// Key, what it does.
constexpr const char* kKeys[][2] = {
    {"Leertaste", "Wert abhaken (gefunden) oder das Häkchen wegnehmen"},
    {"+ / −", "ein Stück mehr oder weniger gefunden (3 von 5)"},
    {"Strg+Z / Strg+Umschalt+Z", "Häkchen zurücknehmen / wiederholen"},
    {"Eingabe", "den Wert im Decoder zeigen und ihn nach vorn holen"},
    {"Strg+F", "Wert (in jeder Schreibweise) oder Referenz suchen"},
    {"Strg+1 … Strg+9", "nach der Spalte sortieren, noch einmal: umgekehrt"},
    {"Strg+S / Strg+P", "Sortierblatt als PDF speichern / drucken"},
    {"Strg+O", "weitere Stückliste öffnen (in einem eigenen Fenster)"},
    {"Strg+Umschalt+V", "Vorrat bearbeiten: die eigenen Schubladen mit ihren Stückzahlen"},
    {"Esc", "Fenster schließen; die Häkchen bleiben"},
};

// Builds the help as rich text: fixed paragraphs, then a two-column table with one row per entry
// of kKeys, in that array's order.
QString helpText()
{
    QString keys;
    // Key and description are HTML-escaped before they go in, so a "<" or "&" in either shows as
    // written instead of being read as markup; the two-argument arg fills %1 and %2 in one pass.
    for (const auto& [key, what] : kKeys)
        keys += QStringLiteral("<tr><td style='padding-right:12px'><b>%1</b></td><td>%2</td></tr>")
                    .arg(QString::fromUtf8(key).toHtmlEscaped(), QString::fromUtf8(what).toHtmlEscaped());
    // The key rows go between the opening and closing table tags; the label shows them as a table
    // only because its text format is set to rich text.
    return QStringLiteral(
               "<p>Die Stückliste zeigt jeden Widerstandswert der Liste mit den Farbringen, nach denen Sie suchen, "
               "und warnt vor Fallen (Spiegelzwillinge, leicht verwechselte Farben).</p>"
               "<p><b>Das Teil in der Hand:</b> Geben Sie seine Ringe im Decoder ein (Maus, Tasten oder Strg+V); "
               "die Stückliste wählt seine Zeile oder sagt, dass die Liste den Wert nicht hat und was sie "
               "stattdessen hat.</p>"
               "<p><b>Häkchen</b> werden für jede Liste gespeichert und bleiben nach dem Beenden; wurde die Liste "
               "geändert, werden sie nach dem Wert übernommen. „Häkchen zurücksetzen“ beginnt den nächsten "
               "Bausatz.</p>"
               "<p><b>Vorrat:</b> Mit dem Vorrat abgeglichen sagt die Spalte „Vorrat“ je Wert, was die "
               "Schubladen hergeben: den Wert selbst, einen Nachbarwert oder eine Kombination aus 2 oder 3 "
               "Teilen innerhalb der Toleranz (mit den Ringen jedes Teils), sonst „kaufen“; die Einkaufsliste "
               "sammelt, was fehlt. Auf Wunsch nehmen Häkchen die Teile aus dem Vorrat, Strg+Z legt sie "
               "zurück.</p>"
               "<p><b>Sortierblatt:</b> jeder Wert mit seinen Ringen zum Ausdrucken; „Nur fehlende“ zeigt auch "
               "hier nur, was noch zu suchen ist.</p>"
               "<table>") +
           keys + QStringLiteral("</table>");
}

}  // namespace

// Blocks until the dialog closes. Returns true only when the info button ended it; Close, Esc or
// closing the window give false.
bool showListHelp(QWidget* parent)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("listHelp"));
    dialog.setWindowTitle(QStringLiteral("Hilfe zur Stückliste"));
    auto* text = new QLabel(helpText(), &dialog);
    text->setObjectName(QStringLiteral("helpText"));
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    // The "&" makes Alt+P this button's shortcut; it closes the dialog through its own handler,
    // not through the button box's signals.
    QPushButton* info = buttons->addButton(QStringLiteral("Über das &Programm…"), QDialogButtonBox::HelpRole);
    // The lambda below captures this by reference and sets it. That holds up because exec blocks
    // while the dialog and this variable are still on the stack.
    bool infoWanted = false;
    QObject::connect(info, &QPushButton::clicked, &dialog, [&] {
        infoWanted = true;
        dialog.accept();
    });
    // Close has the reject role, so its click arrives as rejected. Without this connection the
    // Close button would do nothing.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(text);
    layout->addWidget(buttons);
    // Fixed width with the height taken from the size hint, after both widgets are in the layout,
    // so the wrapped text gets a readable line length.
    dialog.resize(560, dialog.sizeHint().height());
    dialog.exec();
    return infoWanted;
}

}  // namespace tq::list
