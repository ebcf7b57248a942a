// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside ui/.

#include <QObject>
#include <QString>

#include <chrono>
#include <thread>

namespace tq::ui {

// Reads the clipboard's text for a paste without ever blocking the window. Under X11 the text comes
// from another program, which may be stopped or hung: the toolkit would wait for it seconds on end
// with the window frozen, so the text is asked for on a thread and connection of its own, and given
// up after kPatience. What this program owns, or what another platform holds, is read at once.
class ClipboardTextReader : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kPatience{500};

    explicit ClipboardTextReader(qsizetype maxBytes, QObject* parent = nullptr);
    ~ClipboardTextReader() override;

    // Asks for the text; textRead follows, at once when the text is at hand, else from the event
    // loop within kPatience. A request while one is under way is dropped.
    void request();

signals:
    // The clipboard's text; empty when it held none, or none in time, or more than maxBytes.
    void textRead(const QString& text);

private:
    qsizetype maxBytes_;
    std::thread worker_;
};

}  // namespace tq::ui
