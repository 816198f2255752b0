// SPDX-License-Identifier: Apache-2.0
#include "bench/screen/app_process.h"

#include <cstdio>
#include <cstdlib>

namespace screen_bench {

// Starts the app with tracing on and turns its frame lines into Frame records. The variables are
// set before the launch because the child takes its environment from this process. The launcher
// hands lines to read_line, which appends under the mutex, and frames() copies under the same one.
AppProcess::AppProcess(const std::string& program, const std::vector<std::string>& args) {
    setenv("QUORIN_TRACE_FRAMES", "1", 1);
    setenv("QUORIN_TRACE_STARTUP", "1", 1);
    app_ = std::make_unique<bench::AppLauncher>(program, args, [this](const char* line) { read_line(line); });
}

void AppProcess::read_line(const char* line) {
    long long begin = 0, step = 0, draw = 0, cpu = -1000;
    int presented = 0, input = 0, scene = -1;
    // The CPU field may be missing: six fields are enough, and cpu then keeps -1000, which becomes
    // the -1 ms that means untraced.
    if (std::sscanf(line, "quorin-abc: frame %lld %lld %lld %d %d %d %lld", &begin, &step, &draw, &presented, &input,
                    &scene, &cpu) < 6)
        return;
    Frame f;
    f.begin = Clock::time_point(std::chrono::microseconds(begin));
    f.step_ms = static_cast<double>(step) / 1000.0;
    f.draw_ms = static_cast<double>(draw) / 1000.0;
    f.presented = presented != 0;
    f.input = input != 0;
    f.scene = scene;
    f.cpu_ms = static_cast<double>(cpu) / 1000.0;
    std::lock_guard lock(mutex_);
    frames_.push_back(f);
}

std::vector<Frame> AppProcess::frames() const {
    std::lock_guard lock(mutex_);
    return frames_;
}

}  // namespace screen_bench
