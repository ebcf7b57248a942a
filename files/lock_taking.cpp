// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "files/lock_taking.h"

#include <QElapsedTimer>
#include <QLockFile>
#include <QRandomGenerator>
#include <QThread>

namespace tq::files {

namespace {

// However often the holders change: a lock this busy for this long is not being let go.
constexpr int kLongestWaitMs = 60000;

}  // namespace

bool takeLock(QLockFile& lock, int patienceMs)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    QElapsedTimer sameHolder;
    sameHolder.start();
    qint64 holder = -1;
    for (;;) {
        if (lock.tryLock(0))
            return true;
        if (lock.error() != QLockFile::LockFailedError || patienceMs <= 0)
            return false;
        qint64 pid = 0;
        QString host, program;
        if (lock.getLockInfo(&pid, &host, &program) && pid != holder) {
            holder = pid;
            sameHolder.restart();
        }
        if (sameHolder.elapsed() >= patienceMs || sinceStart.elapsed() >= kLongestWaitMs)
            return false;
        // A few milliseconds, unevenly, so that waiters do not try in step.
        QThread::usleep(1000 + QRandomGenerator::global()->bounded(4000));
    }
}

}  // namespace tq::files
