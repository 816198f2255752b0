// SPDX-License-Identifier: Apache-2.0
#include "bench/app_launcher.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "tests/e2e/window_xserver.h"

namespace bench {

// Runs a program with its output going into a pipe, which a reader thread drains until end of
// file. That thread passes on each line and sets first_frame_ under the mutex, waking
// wait_first_frame. If the pipe cannot be made, no process or reader is started and running()
// stays false.
AppLauncher::AppLauncher(const std::string& program, const std::vector<std::string>& args,
                         std::function<void(const char* line)> on_line)
    : on_line_(std::move(on_line)) {
    int fds[2];
    if (pipe(fds) != 0) return;
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    started_ = Clock::now();
    pid_ = window_test::spawn(all, {}, fds[1]);
    // The child must hold the only write end; otherwise the reader would never see end of file and
    // the destructor's join would hang.
    close(fds[1]);
    reader_ = std::thread([this, fd = fds[0]] { read_output(fd); });
}

AppLauncher::~AppLauncher() {
    // Stopping comes first, since it ends the output the reader is waiting on.
    window_test::stop(pid_);
    if (reader_.joinable()) reader_.join();
}

void AppLauncher::read_output(int fd) {
    FILE* in = fdopen(fd, "r");
    if (!in) {
        close(fd);
        return;
    }
    char line[512];
    while (std::fgets(line, sizeof line, in)) {
        if (on_line_) on_line_(line);
        if (std::strstr(line, "first frame drawn")) {
            std::lock_guard lock(mutex_);
            first_frame_ = true;
            drawn_.notify_all();
        }
    }
    std::fclose(in);
}

bool AppLauncher::wait_first_frame(double seconds) {
    std::unique_lock lock(mutex_);
    // Counted from the launch, so time already spent shortens the wait.
    const auto until = started_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    return drawn_.wait_until(lock, until, [this] { return first_frame_; });
}

double AppLauncher::cpu_seconds() const {
    double total = 0;
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid_) + "/task", ec)) {
        std::ifstream in(task.path() / "schedstat");
        double ns = 0;
        // The first field is nanoseconds on the CPU; a thread that has just ended cannot be read
        // and is skipped.
        if (in >> ns) total += ns / 1e9;
    }
    return total;
}

}  // namespace bench
