// SPDX-License-Identifier: Apache-2.0
#pragma once
// The real app in its window, started by the screen benchmark, with its frame trace read as it
// writes it.
#include <sys/types.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "bench/app_launcher.h"
#include "bench/screen/x_screen.h"

namespace screen_bench {

// One frame of the app's loop, from its trace line.
struct Frame {
    Clock::time_point begin;
    double step_ms = 0, draw_ms = 0;  // the frame's work on the main thread: step, then drawing and present
    double cpu_ms = -1;               // the main thread's CPU time in the frame (-1: not traced)
    bool presented = false, input = false;
    int scene = -1;
    double busy_ms() const { return step_ms + draw_ms; }
    Clock::time_point end() const {
        return begin + std::chrono::microseconds(static_cast<long long>((step_ms + draw_ms) * 1000));
    }
};

class AppProcess {
public:
    // Starts the program with `args`, its frame trace on.
    AppProcess(const std::string& program, const std::vector<std::string>& args);

    bool running() const { return app_->running(); }
    pid_t pid() const { return app_->pid(); }
    Clock::time_point started() const { return app_->started(); }
    // Waits for the app's own line after its first present.
    bool wait_first_frame(double seconds) { return app_->wait_first_frame(seconds); }
    std::vector<Frame> frames() const;
    // CPU time of all its threads so far, in seconds.
    double cpu_seconds() const { return app_->cpu_seconds(); }

private:
    void read_line(const char* line);

    mutable std::mutex mutex_;
    std::vector<Frame> frames_;
    std::unique_ptr<bench::AppLauncher> app_;  // last: its reader stops before the frames go
};

}  // namespace screen_bench
