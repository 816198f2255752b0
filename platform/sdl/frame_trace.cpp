// SPDX-License-Identifier: Apache-2.0
#include "platform/sdl/frame_trace.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace quorin::sdl {

namespace {
// CPU time of the calling thread: what a frame cost the main thread, whatever else the machine ran.
long long thread_cpu_us() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}
long long us(std::chrono::steady_clock::duration d) {
    return static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(d).count());
}
}  // namespace

FrameTrace::FrameTrace() : on_(std::getenv("QUORIN_TRACE_FRAMES") != nullptr) {}

void FrameTrace::begin() {
    if (!on_) return;
    begin_ = stepped_ = std::chrono::steady_clock::now();
    cpu_us_ = thread_cpu_us();
}

void FrameTrace::end(bool presented, bool input, int scene) const {
    if (!on_) return;
    std::fprintf(stderr, "quorin-abc: frame %lld %lld %lld %d %d %d %lld\n", us(begin_.time_since_epoch()),
                 us(stepped_ - begin_), us(std::chrono::steady_clock::now() - stepped_), presented ? 1 : 0,
                 input ? 1 : 0, scene, thread_cpu_us() - cpu_us_);
    std::fflush(stderr);
}

}  // namespace quorin::sdl
