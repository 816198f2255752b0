// SPDX-License-Identifier: Apache-2.0
#pragma once
// The one real-time clock that stamps every input of a recording: created when the recording
// starts, read for each frame and each audio buffer.

#include <chrono>
#include <cstdint>

namespace quorin {

class RealtimeClock {
public:
    RealtimeClock() : start_(std::chrono::steady_clock::now()) {}
    void restart() { start_ = std::chrono::steady_clock::now(); }
    // Nanoseconds since the clock was created or restarted.
    int64_t now_ns() const {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now() - start_)
            .count();
    }

private:
    std::chrono::steady_clock::time_point start_;
};

}  // namespace quorin
