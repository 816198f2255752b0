// SPDX-License-Identifier: Apache-2.0
#include "bench/screen/app_process.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/e2e/window_xserver.h"

namespace screen_bench {

AppProcess::AppProcess(const std::string& program, const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0) return;
    setenv("QUORIN_TRACE_FRAMES", "1", 1);
    setenv("QUORIN_TRACE_STARTUP", "1", 1);
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    started_ = Clock::now();
    pid_ = window_test::spawn(all, {}, fds[1]);
    close(fds[1]);
    reader_ = std::thread([this, fd = fds[0]] { read_output(fd); });
}

AppProcess::~AppProcess() {
    window_test::stop(pid_);
    if (reader_.joinable()) reader_.join();
}

void AppProcess::read_output(int fd) {
    FILE* in = fdopen(fd, "r");
    if (!in) return;
    char line[512];
    while (std::fgets(line, sizeof line, in)) {
        long long begin = 0, step = 0, draw = 0, cpu = -1000;
        int presented = 0, input = 0, scene = -1;
        if (std::sscanf(line, "quorin-abc: frame %lld %lld %lld %d %d %d %lld", &begin, &step, &draw, &presented,
                        &input, &scene, &cpu) >= 6) {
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
        } else if (std::strstr(line, "first frame drawn")) {
            first_frame_ = true;
        }
    }
    std::fclose(in);
}

bool AppProcess::wait_first_frame(double seconds) {
    const auto until = started_ + std::chrono::duration<double>(seconds);
    while (!first_frame_ && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return first_frame_;
}

std::vector<Frame> AppProcess::frames() const {
    std::lock_guard lock(mutex_);
    return frames_;
}

double AppProcess::cpu_seconds() const {
    double total = 0;
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid_) + "/task", ec)) {
        std::ifstream in(task.path() / "schedstat");
        double ns = 0;
        if (in >> ns) total += ns / 1e9;
    }
    return total;
}

}  // namespace screen_bench
