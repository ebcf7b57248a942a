// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "list_window/pending_saves.h"

namespace tq::list {

PendingSaves::PendingSaves(int retryMs)
{
    retry_.setSingleShot(true);
    retry_.setInterval(retryMs);
    connect(&retry_, &QTimer::timeout, this, [this] { saveWaiting(false); });
}

PendingSaves::~PendingSaves()
{
    // The window closes: its last changes may wait for the file a little rather than be lost;
    // nobody is left to tell.
    blockSignals(true);
    if (!waiting_.empty())
        saveWaiting(true);
}

void PendingSaves::add(Save save)
{
    waiting_.push_back(std::move(save));
    // Behind changes still waiting, so that they are saved in the order they were made.
    if (waiting_.size() == 1)
        saveWaiting(false);
}

void PendingSaves::saveWaiting(bool wait)
{
    const QString before = waitingFor_;
    while (!waiting_.empty()) {
        const Result result = waiting_.front()(wait);
        if (result.busy && !wait) {
            waitingFor_ = QString::fromStdString(result.error);
            retry_.start();
            if (waitingFor_ != before)
                emit waitingChanged();
            return;
        }
        waiting_.pop_front();
        if (!result.error.empty())
            emit failed(QString::fromStdString(result.error));
    }
    waitingFor_.clear();
    if (!before.isEmpty())
        emit waitingChanged();
}

}  // namespace tq::list
