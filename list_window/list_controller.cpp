// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "list_controller.h"

#include "frm_list.h"
#include "parts_list.h"
#include "quoted_text.h"
#include "text_file.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>

namespace tq::list {

namespace {

QString askForList(QWidget* parent)
{
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Stückliste öffnen"), QString(),
                                        QStringLiteral("Stücklisten (*.csv *.txt *.tsv *.xml);;Alle Dateien (*)"));
}

// Below the decoder window where the screen has room, else to its right; the window manager
// may still decide otherwise.
void placeBeside(QWidget& window, const QWidget& decoder)
{
    const QScreen* screen = decoder.screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QRect frame = decoder.frameGeometry();
    constexpr int kGap = 8;
    const QRect below(frame.bottomLeft() + QPoint(0, kGap), window.size());
    const QRect right(frame.topRight() + QPoint(kGap, 0), window.size());
    if (available.contains(below))
        window.move(below.topLeft());
    else if (available.contains(right))
        window.move(right.topLeft());
    else
        window.move(available.topLeft() + QPoint(frame.left() - available.left(), std::min(below.top(), available.bottom() - window.height())));
}

}  // namespace

ListController::ListController(DecoderHooks decoder, TickStore& ticks)
    : chooseFile(askForList), decoder_(std::move(decoder)), ticks_(ticks)
{
}

ListController::~ListController() { delete window_.data(); }

frmList* ListController::listWindow() const { return window_.data(); }

void ListController::chooseList()
{
    const QString path = chooseFile(decoder_.decoder);
    if (!path.isEmpty())
        openList(path);
}

bool ListController::openList(const QString& path)
{
    const auto bytes = bom::readListFile(path);
    const auto list = bytes ? bom::readPartsList(*bytes.value) : Outcome<PartsList>::failure(bytes.error);
    if (!list) {
        // The whole name (it is the user's own file), centred on the window it concerns.
        QWidget* over = window_ && window_->isVisible() ? static_cast<QWidget*>(window_.data()) : decoder_.decoder;
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Stückliste"),
                        QString::fromStdString(quotedName(QFileInfo(path).fileName().toStdString()) + ": " + list.error),
                        QMessageBox::Ok, over);
        box.adjustSize();
        if (over)
            box.move(over->frameGeometry().center() - box.rect().center());
        box.exec();
        return false;
    }
    if (!window_) {
        window_ = new frmList(ticks_);
        connect(window_, &frmList::resistorChosen, this, [this](const BandCode& code) { decoder_.show(code); });
        connect(window_, &frmList::resistorActivated, this,
                [this](const BandCode& code) { decoder_.showAndRaise(code); });
        connect(window_, &frmList::openAnotherList, this, &ListController::chooseList);
        connect(window_, &frmList::listDropped, this, &ListController::openList);
        connect(window_, &frmList::unshowableChosen, this, [this] { decoder_.showNothing(); });
        connect(window_, &frmList::infoWanted, this, [this] { decoder_.showInfo(); });
    }
    window_->showList(path, *bytes.value, *list.value);
    if (!window_->isVisible())
        placeBeside(*window_, *decoder_.decoder);
    window_->show();
    window_->raise();
    window_->activateWindow();
    return true;
}

}  // namespace tq::list

#include "moc_list_controller.cpp"
