// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <chrono>

namespace quorin::sdl {

// With QUORIN_TRACE_FRAMES set, one line a frame on standard error for the screen benchmark, on
// the monotonic clock it reads its own events on: when the frame began, its step and its
// drawing (with the present) in microseconds, whether it presented, whether it handled input,
// the scene, and the frame's CPU time on this thread.
class FrameTrace {
public:
    FrameTrace();
    bool on() const { return on_; }
    void begin();
    void stepped() { stepped_ = std::chrono::steady_clock::now(); }
    void end(bool presented, bool input, int scene) const;

private:
    bool on_ = false;
    std::chrono::steady_clock::time_point begin_, stepped_;
    long long cpu_us_ = 0;
};

}  // namespace quorin::sdl
