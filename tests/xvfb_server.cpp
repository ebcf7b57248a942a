// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "tests/xvfb_server.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

bool XvfbServer::start(int width, int height)
{
    // The child reports its display number to the parent through this pipe.
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    pid_ = fork();
    if (pid_ < 0)
        return false;
    if (pid_ == 0) {
        close(fds[0]);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        const std::string fd = std::to_string(fds[1]);
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        // With -displayfd, Xvfb picks a free display and writes its number, ended by a newline, to
        // the pipe's write end; -noreset keeps it from resetting when its last client leaves.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
               static_cast<char*>(nullptr));
        // Reached only when exec fails; the parent then reads end of file and returns false.
        _exit(127);
    }
    // The parent keeps only the read end, so read returns 0 once the child has exited.
    close(fds[1]);
    // Xvfb writes the display number once it accepts connections.
    char buffer[32] = {};
    ssize_t got = 0;
    while (got < static_cast<ssize_t>(sizeof buffer) - 1) {
        const ssize_t n = read(fds[0], buffer + got, sizeof buffer - 1 - got);
        if (n <= 0)
            break;
        got += n;
        if (buffer[got - 1] == '\n')
            break;
    }
    close(fds[0]);
    const int number = std::atoi(buffer);
    // Output such as "1\n" yields ":1"; empty or non-digit output fails, but pid_ is still set, so
    // the destructor still stops and reaps the child.
    if (got <= 0 || buffer[0] < '0' || buffer[0] > '9')
        return false;
    display_ = ":" + QByteArray::number(number);
    return true;
}

XvfbServer::~XvfbServer()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}
