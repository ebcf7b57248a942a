// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "list_controller.h"

#include "frm_list.h"
#include "list_placement.h"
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

// Of several files only the first opens; the others are named (the first few), so that none is
// missed.
QString notOpenedNote(const QStringList& files)
{
    if (files.size() < 2)
        return {};
    constexpr qsizetype kNamed = 3;
    QStringList names;
    for (const QString& file : files.mid(1, kNamed))
        names << QString::fromStdString(quotedName(QFileInfo(file).fileName().toStdString()));
    const qsizetype unnamed = files.size() - 1 - names.size();
    const QString comma = QStringLiteral(", ");
    QString notOpened;
    if (unnamed > 0)
        notOpened = names.join(comma) + QStringLiteral(" und %1 weitere").arg(unnamed);
    else if (names.size() == 1)
        notOpened = names.first();
    else
        notOpened = names.mid(0, names.size() - 1).join(comma) + QStringLiteral(" und ") + names.last();
    // In one pass: a file name may hold "%1" itself.
    return QStringLiteral("Nur die erste von %1 abgelegten Dateien wird geöffnet, nicht %2.")
        .arg(QString::number(files.size()), notOpened);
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

bool ListController::openList(const QString& path) { return openWithNote(path, {}); }

bool ListController::openFirst(const QStringList& files)
{
    return !files.isEmpty() && openWithNote(files.first(), notOpenedNote(files));
}

bool ListController::openWithNote(const QString& path, const QString& note)
{
    const auto bytes = bom::readListFile(path);
    const auto list = bytes ? bom::readPartsList(*bytes.value) : Outcome<PartsList>::failure(bytes.error);
    if (!list) {
        // The whole name (it is the user's own file), centred on the window it concerns.
        QWidget* over = window_ && window_->isVisible() ? static_cast<QWidget*>(window_.data()) : decoder_.decoder;
        QString text = QString::fromStdString(quotedName(QFileInfo(path).fileName().toStdString()) + ": " + list.error);
        if (!note.isEmpty())
            text += QStringLiteral("\n\n") + note;
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Stückliste"), text, QMessageBox::Ok, over);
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
        connect(window_, &frmList::listDropped, this, &ListController::openFirst);
        connect(window_, &frmList::unshowableChosen, this, [this] { decoder_.showNothing(); });
        connect(window_, &frmList::infoWanted, this, [this] { decoder_.showInfo(); });
    }
    window_->showList(path, *bytes.value, *list.value);
    window_->setNote(note);
    // Where the user left it last time; else beside the decoder, as large as the list needs.
    if (!window_->isVisible() && !window_->restorePlace() && decoder_.decoder && decoder_.decoder->screen()) {
        const QRect available = decoder_.decoder->screen()->availableGeometry();
        window_->resize(fittedSize(window_->firstSize(fittedSize(available.size(), available)), available));
        // Placed by its frame, whose title bar and borders are not known before it is shown: they
        // are the decoder's, from the same desktop.
        const QSize frame = decoder_.decoder->frameGeometry().size() - decoder_.decoder->size();
        window_->move(placeBeside(window_->size() + frame, decoder_.decoder->frameGeometry(), available));
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
    return true;
}

}  // namespace tq::list

#include "moc_list_controller.cpp"
