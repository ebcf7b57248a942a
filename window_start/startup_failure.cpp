// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "window_start/startup_failure.h"

#include <QList>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace tq::start {

namespace {

// One message kept back while the guard is held, with what is needed to pass it on later.
struct HeldMessage {
    QtMsgType type;
    QString category;
    QString text;
};

QList<HeldMessage>& heldMessages()
{
    // A single list, built on first use, is shared by the message handler and release().
    static QList<HeldMessage> messages;
    return messages;
}

// Qt's own reason, one line: the first warning it gave while failing (the platform plugin's
// words), else the fatal message. Control characters from the environment become blanks.
QString toolkitReason(const QString& fatal)
{
    QString reason = fatal;
    for (const HeldMessage& message : std::as_const(heldMessages())) {
        // Fatal messages are never added to the list, so this finds the first warning or critical
        // message, if there is one.
        if (message.type != QtDebugMsg && message.type != QtInfoMsg) {
            reason = message.text;
            break;
        }
    }
    // Only the first line of the message is kept, trimmed of surrounding blanks.
    reason = reason.section(QLatin1Char('\n'), 0, 0).trimmed();
    for (QChar& c : reason) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    }
    return reason;
}

void holdOrFail(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        // Every message that is not fatal, debug and info included, is held back silently until
        // release().
        heldMessages().append({type, QString::fromLatin1(context.category ? context.category : ""), text});
        return;
    }
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    const QString reason = toolkitReason(text);
    // The display message is used when neither variable is set, or when the toolkit's reason says
    // it could not connect. Any other failure prints the reason itself.
    if ((display.isEmpty() && wayland.isEmpty()) || reason.contains(QLatin1String("could not connect to display"))) {
        const QByteArray where = display.isEmpty() && wayland.isEmpty()
                                     ? QByteArrayLiteral("DISPLAY und WAYLAND_DISPLAY sind leer")
                                     : "DISPLAY=" + display + ", WAYLAND_DISPLAY=" + wayland;
        std::fprintf(stderr,
                     "tarvo-quarnel: Keine grafische Anzeige erreichbar (%s); ohne Fenster: tarvo-quarnel --help\n",
                     where.constData());
    } else {
        std::fprintf(stderr, "tarvo-quarnel: Die grafische Oberfläche lässt sich nicht starten: %s\n",
                     reason.toLocal8Bit().constData());
    }
    // std::_Exit does not flush stdio buffers, so the line has to be flushed first.
    std::fflush(stderr);
    // The toolkit is half set up; leave without running any more of it.
    std::_Exit(1);
}

}  // namespace

// The handler in place before is kept, so that release() can put it back.
StartupFailureGuard::StartupFailureGuard() : previous_(qInstallMessageHandler(holdOrFail)) {}

StartupFailureGuard::~StartupFailureGuard() { release(); }

void StartupFailureGuard::release()
{
    // held_ makes release() run once, so the destructor's call after an explicit release does
    // nothing.
    if (!held_)
        return;
    held_ = false;
    // The earlier handler is restored before replaying, so the held messages pass through it.
    qInstallMessageHandler(previous_);
    for (const HeldMessage& message : std::as_const(heldMessages())) {
        const QByteArray category = message.category.toLatin1();
        // The replayed messages have no file, line or function. The category is null when none was
        // recorded.
        const QMessageLogContext context(nullptr, 0, nullptr, category.isEmpty() ? nullptr : category.constData());
        qt_message_output(message.type, context, message.text);
    }
    // Clearing the list lets a later guard start with nothing held.
    heldMessages().clear();
}

}  // namespace tq::start
