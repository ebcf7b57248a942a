// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "list_controller.h"

#include "frm_list.h"
#include "frm_main.h"
#include "parts_list.h"
#include "quoted_text.h"
#include "text_file.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace tq::list {

namespace {

QString askForList(QWidget* parent)
{
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Stückliste öffnen"), QString(),
                                        QStringLiteral("Stücklisten (*.csv *.txt *.tsv *.xml);;Alle Dateien (*)"));
}

}  // namespace

ListController::ListController(ui::frmMain& decoder, TickStore& ticks)
    : chooseFile(askForList), decoder_(decoder), ticks_(ticks)
{
    connect(&decoder_, &ui::frmMain::partsListWanted, this, &ListController::chooseList);
    connect(&decoder_, &ui::frmMain::partsListDropped, this, &ListController::openList);
}

ListController::~ListController() { delete window_.data(); }

frmList* ListController::listWindow() const { return window_.data(); }

void ListController::chooseList()
{
    const QString path = chooseFile(&decoder_);
    if (!path.isEmpty())
        openList(path);
}

bool ListController::openList(const QString& path)
{
    const auto bytes = bom::readListFile(path);
    const auto list = bytes ? bom::readPartsList(*bytes.value) : Outcome<bom::PartsList>::failure(bytes.error);
    if (!list) {
        QMessageBox::warning(&decoder_, QStringLiteral("Stückliste"),
                             QString::fromStdString(quotedText(QFileInfo(path).fileName().toStdString()) + ": " +
                                                    list.error));
        return false;
    }
    if (!window_) {
        window_ = new frmList(ticks_);
        connect(window_, &frmList::resistorChosen, &decoder_, &ui::frmMain::enterBands);
        connect(window_, &frmList::resistorActivated, &decoder_, [this](const BandCode& code) {
            decoder_.enterBands(code);
            decoder_.raise();
            decoder_.activateWindow();
        });
    }
    window_->showList(path, *bytes.value, *list.value);
    window_->show();
    window_->raise();
    window_->activateWindow();
    return true;
}

}  // namespace tq::list
