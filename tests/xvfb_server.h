// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>

#include <sys/types.h>

// A private X server for one test run: Xvfb on the first free display, found through -displayfd.
class XvfbServer {
public:
    XvfbServer() = default;
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;
    ~XvfbServer();

    // Starts the server; returns false when it could not be started.
    bool start(int width = 1024, int height = 768);
    // ":N", valid after start().
    QByteArray display() const { return display_; }

private:
    pid_t pid_ = -1;
    QByteArray display_;
};
