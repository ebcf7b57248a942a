// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QGuiApplication>
#include <QTest>

#include <cstdio>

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

// main() of a test that runs the real program in its own X server: starts Xvfb, points the
// program and this test at it, then runs the test class.
template <class Test>
int runTestUnderXvfb(int argc, char* argv[])
{
    XvfbServer xvfb;
    if (!xvfb.start()) {
        std::fprintf(stderr, "could not start Xvfb\n");
        return 1;
    }
    qputenv("DISPLAY", xvfb.display());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}
