// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#pragma once

// Not for use outside bom/.

#include <atomic>

namespace tq::bom {

// The stop flag of the list being read on this thread, so that the reader's long loops (over lines,
// rows, cells) end soon after a window cancels the reading or the program ends, without every
// function taking the flag. What they return then is incomplete; readPartsList() says kCancelled.
class ReadingStop {
public:
    explicit ReadingStop(const std::atomic<bool>* stop);
    ~ReadingStop();
    ReadingStop(const ReadingStop&) = delete;
    ReadingStop& operator=(const ReadingStop&) = delete;

private:
    const std::atomic<bool>* outer_;
};

// Whether the reading on this thread is to stop.
bool stopWanted();

}  // namespace tq::bom
