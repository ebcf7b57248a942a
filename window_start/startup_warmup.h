// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside window_start/.

#include <thread>

namespace tq::start {

// Start-up work that needs no display runs on a second core while the toolkit connects to the
// display: loading the font configuration, and decoding the icon and pointer images. Start it
// first; wait() before the windows are built (the destructor waits too).
class StartupWarmup {
public:
    StartupWarmup();
    ~StartupWarmup();
    void wait();

    StartupWarmup(const StartupWarmup&) = delete;
    StartupWarmup& operator=(const StartupWarmup&) = delete;

private:
    std::thread thread_;
};

}  // namespace tq::start
