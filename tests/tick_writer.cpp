// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// A second program that ticks: tick_writer FILE LIST COUNT PREFIX ticks PREFIX1 ... PREFIX<COUNT>
// of LIST one change at a time, as a user in another window would.
// tick_writer --hold LOCK takes the lock file LOCK, says "held" and waits to be ended.
#include "list_store/tick_store.h"

#include <QCoreApplication>
#include <QLockFile>

#include <unistd.h>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--hold")) {
        QLockFile lock(args[2]);
        if (!lock.tryLock(0))
            return 1;
        std::puts("held");
        std::fflush(stdout);
        for (;;)
            pause();
    }
    if (args.size() != 5)
        return 2;
    tq::list::TickStore store(args[1]);
    const int count = args[3].toInt();
    for (int i = 1; i <= count; ++i) {
        if (!store.setTick(args[2], "same content", args[4] + QString::number(i), true)) {
            std::fputs("tick_writer: a tick was not stored\n", stderr);
            return 1;
        }
    }
    return 0;
}
