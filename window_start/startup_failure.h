// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside window_start/.

#include <QtGlobal>

namespace tq::start {

// While it is held, the toolkit's fatal start-up failure (no display it can reach, no platform
// plugin) becomes one German line on standard error and exit status 1, instead of an abort and
// a core dump; the toolkit's own warnings about it are held back. Release it once the
// application object stands: held-back warnings of a start that worked are passed on then.
class StartupFailureGuard {
public:
    StartupFailureGuard();
    ~StartupFailureGuard();
    void release();

    StartupFailureGuard(const StartupFailureGuard&) = delete;
    StartupFailureGuard& operator=(const StartupFailureGuard&) = delete;

private:
    QtMessageHandler previous_ = nullptr;
    bool held_ = true;
};

}  // namespace tq::start
