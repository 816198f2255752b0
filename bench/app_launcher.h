// SPDX-License-Identifier: Apache-2.0
#pragma once
// The real app started by a benchmark, its standard output and error read line by line on a
// thread of its own (so it never waits on a full pipe), and what the system counts of it.
#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace bench {

class AppLauncher {
public:
    using Clock = std::chrono::steady_clock;
    // Starts `program` with `args`; every line it writes goes to `on_line` (on the reader's thread).
    AppLauncher(const std::string& program, const std::vector<std::string>& args,
                std::function<void(const char* line)> on_line = {});
    ~AppLauncher();  // stops it
    AppLauncher(const AppLauncher&) = delete;
    AppLauncher& operator=(const AppLauncher&) = delete;

    bool running() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    Clock::time_point started() const { return started_; }
    // Waits, at most `seconds` from the start, for the app's line after its first drawn frame.
    bool wait_first_frame(double seconds);
    // CPU time of all its threads so far, in seconds (the scheduler's count: finer than ticks).
    double cpu_seconds() const;

private:
    void read_output(int fd);

    pid_t pid_ = -1;
    Clock::time_point started_;
    std::function<void(const char*)> on_line_;
    std::thread reader_;
    std::mutex mutex_;
    std::condition_variable drawn_;
    bool first_frame_ = false;
};

}  // namespace bench
