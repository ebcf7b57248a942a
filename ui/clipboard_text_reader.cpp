// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "ui/clipboard_text_reader.h"

#include "ui/x11_selection.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tq::ui {

ClipboardTextReader::ClipboardTextReader(qsizetype maxBytes, QObject* parent) : QObject(parent), maxBytes_(maxBytes) {}

ClipboardTextReader::~ClipboardTextReader()
{
    // At most kPatience: the worker gives up by then.
    if (worker_.joinable())
        worker_.join();
}

void ClipboardTextReader::request()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Off X11, or when this program owns the clipboard, textRead is emitted before request
    // returns.
    if (QGuiApplication::platformName() != QLatin1String("xcb") || clipboard->ownsClipboard()) {
        emit textRead(clipboard->text());
        return;
    }
    // A thread not yet joined means a read is still under way; this request is dropped and gets no
    // textRead.
    if (worker_.joinable())
        return;
    const QByteArray display = qgetenv("DISPLAY");
    // display and maxBytes are copied into the thread, so it does not read the members while it
    // runs.
    worker_ = std::thread([this, display, maxBytes = static_cast<std::size_t>(maxBytes_)] {
        const auto text = readX11Clipboard(display.constData(), kPatience, maxBytes);
        const QString read = text ? QString::fromStdString(*text) : QString();
        QMetaObject::invokeMethod(
            this,
            [this, read] {
                // Joining here, on the object's own thread, leaves worker_ free for the next
                // request.
                worker_.join();
                emit textRead(read);
            },
            Qt::QueuedConnection);
    });
}

}  // namespace tq::ui

#include "moc_clipboard_text_reader.cpp"
