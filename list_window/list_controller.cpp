// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "list_window/list_controller.h"

#include "bom/list_formats.h"
#include "bom/parts_list.h"
#include "bom/text_file.h"
#include "core/quoted_text.h"
#include "list_window/frm_list.h"
#include "list_window/list_placement.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>

namespace tq::list {

namespace {

QString askForList(QWidget* parent, const QString& last)
{
    // In the last list's folder with it chosen: Enter opens it again.
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Stückliste öffnen"), last, bom::openDialogFilter());
}

// A read that ends this soon shows no progress and lets no other event in meanwhile; one that
// takes longer keeps the windows answering and, after a moment, shows its progress.
constexpr int kQuickReadMs = 100;
constexpr int kProgressAfterMs = 400;
// How often lists that came while a dialog was open look whether it has closed.
constexpr int kDialogCheckMs = 200;

ListController::ReadList readFromDisk(const QString& path, const QString& valueColumn, const std::atomic<bool>& stop)
{
    auto bytes = bom::readListFile(path, bom::ListSource::RegularFileOnly);
    if (!bytes)
        return {bytes, {Outcome<PartsList>::failure(bytes.error), bom::ReadEnd::Refused}};
    auto list = bom::readPartsList(*bytes.value, bom::ReadOptions(path, valueColumn, &stop));
    return {std::move(bytes), std::move(list)};
}

// Of several files only the first opens; the others are named (the first few), so that none is
// missed. `how` says how they came ("abgelegten Dateien").
QString notOpenedNote(const QStringList& files, const QString& how)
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
    return QStringLiteral("Nur die erste von %1 %2 wird geöffnet, nicht %3.")
        .arg(QString::number(files.size()), how, notOpened);
}

}  // namespace

ListController::ListController(DecoderHooks decoder, TickStore& ticks)
    : chooseFile(askForList), readList(readFromDisk), decoder_(std::move(decoder)), ticks_(ticks)
{
    decoder_.watchEntries(this, [this](const BandCode& entered) {
        for (frmList* window : listWindows()) {
            if (window->isVisible())
                window->showEntry(entered);
        }
    });
}

ListController::~ListController() { qDeleteAll(listWindows()); }

frmList* ListController::listWindow() const { return last_.data(); }

QList<frmList*> ListController::listWindows() const
{
    QList<frmList*> windows;
    for (const QPointer<frmList>& window : windows_) {
        if (window)
            windows << window.data();
    }
    return windows;
}

void ListController::chooseList()
{
    const QStringList recent = recentLists().lists();
    const QString path = chooseFile(decoder_.decoder, recent.isEmpty() ? QString() : recent.first());
    if (!path.isEmpty())
        openList(path);
}

bool ListController::openList(const QString& path) { return openFirst({path}); }

bool ListController::openFirst(const QStringList& files)
{
    return openBatch(files, QStringLiteral("abgelegten Dateien"));
}

bool ListController::openBatch(const QStringList& files, const QString& how)
{
    if (files.isEmpty())
        return false;
    // Nothing changes under an open dialog (a PDF saved as one list's sheet must hold that list):
    // files that come meanwhile, handed over by a second start, wait until it is closed.
    if (busy_ || QApplication::activeModalWidget()) {
        const bool first = waiting_.isEmpty();
        waiting_ += files;
        if (first && !busy_)
            QTimer::singleShot(kDialogCheckMs, this, &ListController::openWaiting);
        return false;
    }
    busy_ = true;
    const bool opened = openWithNote(files.first(), notOpenedNote(files, how));
    busy_ = false;
    // What came meanwhile opens once this call has returned, as one batch.
    if (!waiting_.isEmpty())
        QTimer::singleShot(0, this, &ListController::openWaiting);
    return opened;
}

void ListController::openWaiting()
{
    if (waiting_.isEmpty())
        return;
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(kDialogCheckMs, this, &ListController::openWaiting);
        return;
    }
    openBatch(std::exchange(waiting_, {}), QStringLiteral("Dateien, die auf einmal kamen,"));
}

QWidget* ListController::frontWindow() const
{
    return last_ && last_->isVisible() ? static_cast<QWidget*>(last_.data()) : decoder_.decoder;
}

ListController::ReadList ListController::readAside(const QString& path)
{
    auto stop = std::make_shared<std::atomic<bool>>(false);
    auto result = std::make_shared<std::optional<ReadList>>();
    // With the value column the user chose for this list.
    QThread* thread = QThread::create(
        [reader = readList, path, stop, result, column = ticks_.valueColumn(QFileInfo(path).absoluteFilePath())] {
            *result = reader(path, column, *stop);
        });
    thread->start();
    if (!thread->wait(kQuickReadMs)) {
        QEventLoop loop;
        connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
        QProgressDialog progress(QString::fromStdString(quotedName(QFileInfo(path).fileName().toStdString())) +
                                     QStringLiteral(" wird gelesen …"),
                                 QStringLiteral("Abbrechen"), 0, 0, frontWindow());
        progress.setWindowTitle(QStringLiteral("Stückliste"));
        // Only a deliberate click or Esc cancels: a Return typed on into the file dialog that has
        // just closed must not.
        auto* cancel = new QPushButton(QStringLiteral("Abbrechen"));
        cancel->setAutoDefault(false);
        progress.setCancelButton(cancel);
        progress.setWindowModality(Qt::WindowModal);
        progress.setAutoReset(false);
        progress.setAutoClose(false);
        progress.hide();
        QTimer::singleShot(kProgressAfterMs, &progress, &QWidget::show);
        // Its button, Esc, or the window closed.
        connect(&progress, &QProgressDialog::canceled, &loop, [stop] { *stop = true; });
        connect(&progress, &QDialog::rejected, &loop, [stop] { *stop = true; });
        if (thread->isRunning())
            loop.exec();
        // Ended by the program ending (the decoder closed, SIGTERM) rather than by the reader: it stops.
        if (thread->isRunning())
            *stop = true;
        thread->wait();
    }
    delete thread;
    if (*stop || !*result)
        return {Outcome<QByteArray>::failure(bom::kCancelled),
                {Outcome<PartsList>::failure(bom::kCancelled), bom::ReadEnd::Cancelled}};
    return std::move(**result);
}

void ListController::showFailure(const QString& path, const std::string& error, const QString& note)
{
    // The whole name (it is the user's own file), centred on the window it concerns.
    QWidget* over = frontWindow();
    QString text = QString::fromStdString(quotedName(QFileInfo(path).fileName().toStdString()) + ": " + error);
    if (!note.isEmpty())
        text += QStringLiteral("\n\n") + note;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Stückliste"), text, QMessageBox::Ok, over);
    box.adjustSize();
    if (over)
        box.move(over->frameGeometry().center() - box.rect().center());
    box.exec();
}

// Beside the ticks, in the list window's own file.
settings::RecentLists ListController::recentLists() const
{
    return settings::RecentLists(QFileInfo(ticks_.fileName()).dir().filePath(QStringLiteral("list-window.ini")));
}

frmList* ListController::windowFor(const QString& path)
{
    const QList<frmList*> windows = listWindows();
    for (frmList* window : windows) {
        if (window->listPath() == path)
            return window;
    }
    for (frmList* window : windows) {
        if (!window->isVisible())
            return window;
    }
    auto* window = new frmList(ticks_);
    windows_.emplace_back(window);
    connect(window, &frmList::resistorChosen, this, [this](const BandCode& code) { decoder_.show(code); });
    connect(window, &frmList::resistorActivated, this, [this](const BandCode& code) { decoder_.showAndRaise(code); });
    connect(window, &frmList::openAnotherList, this, &ListController::chooseList);
    connect(window, &frmList::listDropped, this, &ListController::openFirst);
    connect(window, &frmList::unshowableChosen, this, [this] { decoder_.showNothing(); });
    connect(window, &frmList::infoWanted, this, [this] { decoder_.showInfo(); });
    window->recentLists = [this] { return recentLists().lists(); };
    connect(window, &frmList::listWanted, this, &ListController::openList);
    return window;
}

void ListController::place(frmList* window)
{
    QList<frmList*> shown;
    for (frmList* other : listWindows()) {
        if (other != window && other->isVisible())
            shown << other;
    }
    // A second list beside the first, never in its place.
    if (!shown.isEmpty()) {
        const frmList* previous = last_ && last_->isVisible() ? last_.data() : shown.last();
        const QRect available = previous->screen()->availableGeometry();
        window->resize(previous->size());
        const int titleBar = previous->geometry().top() - previous->frameGeometry().top();
        window->move(cascadedFrom(previous->frameGeometry(), std::max(titleBar, 24), available));
        return;
    }
    // Where the user left it last time; else beside the decoder, as large as the list needs.
    if (window->restorePlace() || !decoder_.decoder || !decoder_.decoder->screen())
        return;
    // Placed by its frame, whose title bar and borders are not known before it is shown: they
    // are the decoder's, from the same desktop.
    window->placeBeside(decoder_.decoder->frameGeometry(),
                        decoder_.decoder->frameGeometry().size() - decoder_.decoder->size(),
                        decoder_.decoder->screen()->availableGeometry());
}

bool ListController::openWithNote(const QString& path, const QString& note)
{
    const ReadList read = readAside(path);
    const Outcome<QByteArray>& bytes = read.bytes;
    const bom::ListRead& list = read.list;
    if (!list) {
        // A read the user cancelled needs no message.
        if (list.end != bom::ReadEnd::Cancelled)
            showFailure(path, list.error, note);
        return false;
    }
    frmList* window = windowFor(QFileInfo(path).absoluteFilePath());
    window->showList(path, *bytes.value, *list.value);
    window->setNote(note);
    if (!window->isVisible())
        place(window);
    last_ = window;
    recentLists().add(QFileInfo(path).absoluteFilePath());
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

}  // namespace tq::list

#include "moc_list_controller.cpp"
