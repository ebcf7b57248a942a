// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Changes a window makes to the ticks and the stock, saved in the order they were made. While
// another program holds a file's lock (for a moment, or for hours when it was stopped with
// Ctrl+Z) the window does not wait: the change is kept and tried again until the file is free, so
// that the window never freezes and no change is lost.

#include <QObject>
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>
#include <string>

namespace tq::list {

class PendingSaves : public QObject {
    Q_OBJECT

public:
    // How one try went: saved (no error), refused for now (busy), or refused for good (error).
    struct Result {
        bool busy = false;
        std::string error;
    };
    // One change; `wait` says whether it may wait for the file's lock (only when the window closes).
    using Save = std::function<Result(bool wait)>;

    explicit PendingSaves(int retryMs = 300);
    // A last try for what still waits, allowed to wait for the lock a while.
    ~PendingSaves() override;

    // Saves at once, or after the changes still waiting.
    void add(Save save);
    // Why changes still wait for their file, empty when none do.
    const QString& waitingFor() const { return waitingFor_; }

signals:
    // What waits changed (a change was kept, or all are saved).
    void waitingChanged();
    // A change that cannot be saved at all, and why.
    void failed(const QString& why);

private:
    void saveWaiting(bool wait);

    std::deque<Save> waiting_;
    QString waitingFor_;
    QTimer retry_;
};

}  // namespace tq::list
