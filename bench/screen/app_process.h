// SPDX-License-Identifier: Apache-2.0
#pragma once
// The real app in its window, started by the screen benchmark, with its frame trace read on a
// thread of its own (so the app never waits on a full pipe).
#include <sys/types.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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
    ~AppProcess();
    AppProcess(const AppProcess&) = delete;
    AppProcess& operator=(const AppProcess&) = delete;

    bool running() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    Clock::time_point started() const { return started_; }
    // Waits for the app's own line after its first present.
    bool wait_first_frame(double seconds);
    std::vector<Frame> frames() const;
    // CPU time of all its threads so far, in seconds.
    double cpu_seconds() const;

private:
    void read_output(int fd);

    pid_t pid_ = -1;
    Clock::time_point started_;
    std::thread reader_;
    mutable std::mutex mutex_;
    std::vector<Frame> frames_;
    std::atomic<bool> first_frame_{false};
};

}  // namespace screen_bench
