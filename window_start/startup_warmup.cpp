// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "window_start/startup_warmup.h"

#include "ui/look.h"

#include <fontconfig/fontconfig.h>

namespace tq::start {

StartupWarmup::StartupWarmup()
    : thread_([] {
          // The toolkit reads the same font configuration when it first needs a font, and finds
          // it ready; the icon and pointers are decoded from their compiled-in XPM text.
          FcInit();
          ui::decodeImages();
      })
{
}

StartupWarmup::~StartupWarmup() { wait(); }

void StartupWarmup::wait()
{
    if (thread_.joinable())
        thread_.join();
}

}  // namespace tq::start
