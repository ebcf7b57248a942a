// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "ui/frm_info.h"

#include "drawing/twips.h"
#include "ui/clickable_label.h"
#include "ui/look.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace tq::ui {

using drawing::px;
using drawing::twipsRect;

namespace {

const char kContactAddress[] = "tarvo.quarnel@example.org";

const char kFreewareNotice[] = "Das Programm ist Freeware und darf  daher frei kopiert und weitergereicht werden. ";

const char kUsageText[] =
    "Zur Bedienung des Programmes können Sie, alternativ zur Maus, auch die Tasten 0 bis 9 sowie S und G "
    "benutzen. Zum einfachen löschen der Eingabe kann die \"Rücktaste\" verwendet werden. Viel erfolg beim "
    "Löten...  Mit freundlichen Grüßen, Jarno Kellwitz.";

// Each frame is a box with a sunken border, named so that findChild can reach it by name.
QFrame* createFrame(QWidget* parent, const QRect& geometry, const char* name)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame->setGeometry(geometry);
    return frame;
}

QLabel* createLabel(QWidget* parent, const QRect& geometry, const char* name, const QString& text,
                    Qt::Alignment alignment, const QColor& colour)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // Plain text, so the texts show as written rather than being read as markup; word wrap breaks
    // them within the given geometry.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setAlignment(alignment);
    label->setWordWrap(true);
    label->setGeometry(geometry);
    setTextColour(label, colour);
    return label;
}

}  // namespace

// CustomizeWindowHint with only WindowTitleHint gives a title bar without the usual window
// buttons.
frmInfo::frmInfo(QWidget* owner) : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setUpFixedWindow(this, "frmInfo", QStringLiteral(" Info ..."), QSize(px(3885), px(3795)));

    // Created back to front within each container.
    Frame1 = createFrame(this, twipsRect(90, 30, 3705, 3675), "Frame1");
    // Children that have no cursor of their own show the arrow set here.
    Frame1->setCursor(Qt::ArrowCursor);

    Frame5 = createFrame(Frame1, twipsRect(150, 1530, 3405, 1425), "Frame5");
    Label2 = createLabel(Frame5, twipsRect(90, 150, 3255, 1215), "Label2", QString::fromUtf8(kUsageText),
                         Qt::AlignHCenter | Qt::AlignTop, QColor(0x00, 0x80, 0x00));

    Frame4 = createFrame(Frame1, twipsRect(150, 870, 3405, 645), "Frame4");
    Label1 = createLabel(Frame4, twipsRect(60, 150, 3285, 435), "Label1", QString::fromUtf8(kFreewareNotice),
                         Qt::AlignHCenter | Qt::AlignTop, QColor(0xC0, 0x00, 0x00));

    Frame2 = createFrame(Frame1, twipsRect(150, 150, 675, 705), "Frame2");
    Picture1 = new ClickableLabel(Frame2);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(twipsRect(90, 135, 480, 480));
    // The icon is drawn at the dialog's device pixel ratio, so the 32 by 32 image stays sharp on
    // scaled screens.
    Picture1->setPixmap(programIcon().pixmap(QSize(32, 32), devicePixelRatio()));
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // StrongFocus puts the picture in the tab chain, ahead of cOk.
    Picture1->setFocusPolicy(Qt::StrongFocus);
    Picture1->setCursor(pointer(Pointer::WhiteArrow));
    Picture1->setAccessibleName(QStringLiteral("Programmsymbol"));
    Picture1->setAccessibleDescription(QStringLiteral("Klick wechselt zwischen Version und E-Mail-Adresse"));
    connect(Picture1, &ClickableLabel::clicked, this, &frmInfo::Picture1_Click);

    Frame3 = createFrame(Frame1, twipsRect(930, 150, 2625, 705), "Frame3");
    LN = createLabel(Frame3, twipsRect(60, 90, 2445, 405), "LN", QStringLiteral("Tarvo Quarnel"),
                     Qt::AlignRight | Qt::AlignTop, QColor(0x00, 0x00, 0x80));
    LN->setFont(layoutFont("Comic Sans MS", 11.25, true));
    LV = createLabel(Frame3, twipsRect(60, 405, 2445, 255), "LV", QStringLiteral("?"), Qt::AlignRight | Qt::AlignTop,
                     QColor(0x00, 0x00, 0xC0));
    LV->setFont(layoutFont("Arial", 9));

    cOk = new QPushButton(QStringLiteral("&OK"), this);
    cOk->setObjectName(QStringLiteral("cOk"));
    cOk->setGeometry(twipsRect(240, 3090, 3375, 465));
    cOk->setDefault(true);
    cOk->setCursor(pointer(Pointer::Hand));
    // The default and the cancel button at once: Enter clicks it as default, and Esc rejects the
    // dialog, which hides it just the same.
    connect(cOk, &QPushButton::clicked, this, &QDialog::accept);

    setTabOrder(Picture1, cOk);
    // This only sets ContactLine; LV keeps "?" until the owner writes the version line into it.
    Form_Load();
}

void frmInfo::setVisible(bool visible)
{
    // Centre on the owner's client area ourselves: Qt's own placement guesses the size of window
    // frames and is off by that guess where there is no window manager.
    if (visible && parentWidget()) {
        // The owner may be any widget; its top-level window's geometry is the client area to
        // centre on.
        const QWidget* owner = parentWidget()->window();
        QRect area(QPoint(0, 0), size());
        area.moveCenter(owner->geometry().center());
        // A main window near the screen's edge must not push the info window off it.
        if (const QScreen* screen = owner->screen()) {
            const QRect free = screen->availableGeometry();
            // The upper bound is the last left edge that keeps the window inside the free area.
            // std::max keeps that bound at or above free.left, so a window wider than the area
            // sits at its left edge. Example: the free area spans x 0 to 1023, the dialog is 259
            // wide, and centring gives left 900; the bound is 1024 - 259 = 765, so left becomes
            // 765.
            area.moveLeft(std::clamp(area.left(), free.left(), std::max(free.left(), free.right() + 1 - area.width())));
            area.moveTop(std::clamp(area.top(), free.top(), std::max(free.top(), free.bottom() + 1 - area.height())));
        }
        // The geometry is set before the base call, so the window first appears at this place.
        setGeometry(area);
    }
    QDialog::setVisible(visible);
}

void frmInfo::Form_Load() { ContactLine = QStringLiteral("eMail: ") + QString::fromLatin1(kContactAddress); }

void frmInfo::Picture1_Click()
{
    // XOR flips the flag between 0 and 1 on each click.
    InfoToggle ^= 1;
    if (InfoToggle == 1) {
        // The first click saves what LV shows, normally the version line, and the next click puts
        // that saved text back.
        SavedLine = LV->text();
        LV->setText(ContactLine);
    } else {
        LV->setText(SavedLine);
    }
}

}  // namespace tq::ui

#include "moc_frm_info.cpp"
