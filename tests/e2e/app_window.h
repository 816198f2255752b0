// SPDX-License-Identifier: Apache-2.0
#pragma once
// The app in its real window on a private X server, driven from outside as a user would
// (xdotool) and seen through screenshots of the X screen (ImageMagick).
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "window_xserver.h"

namespace window_test {

// Waits up to `seconds` for `ready`, checking every 100 ms.
inline bool wait_for(const std::function<bool()>& ready, double seconds = 15) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (ready()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return ready();
}

// Screenshots of the X screen into `file` until one shows what `ready` looks for (the app
// redraws in its own time after a resize or a click); the last one is kept, and checked by the
// caller.
inline std::filesystem::path shot_until(const std::filesystem::path& file,
                                        const std::function<bool(const std::filesystem::path&)>& ready) {
    wait_for([&] {
        output_of("import -window root '" + file.string() + "'");
        return std::filesystem::exists(file) && ready(file);
    }, 20);
    return file;
}

class AppWindow {
public:
    static constexpr int kWidth = 1280, kHeight = 720;  // the app's default window fills the X screen

    // Empty when every program the tests need is installed, else what is missing.
    static std::string missing_programs() {
        for (const char* p : {"Xvfb", "xdotool", "import", "convert"})
            if (!have(p)) return std::string(p) + " is not installed (scripts/setup.sh installs it)";
        return {};
    }

    AppWindow() : x_(std::make_unique<XServer>(kWidth, kHeight)) {
        if (!x_->display.empty()) setenv("DISPLAY", x_->display.c_str(), 1);
    }
    ~AppWindow() { close(); }
    AppWindow(const AppWindow&) = delete;
    AppWindow& operator=(const AppWindow&) = delete;

    bool has_display() const { return !x_->display.empty(); }

    // Starts the app and waits for its first drawn frame; its output goes to `log`. False (with
    // `error`) when it never showed its window.
    bool start(const std::string& program, const std::vector<std::string>& args, const std::filesystem::path& log,
               std::string& error) {
        close();
        setenv("QUORIN_TRACE_STARTUP", "1", 1);
        std::vector<std::string> all{program};
        all.insert(all.end(), args.begin(), args.end());
        pid_ = spawn(all, log.string());
        if (pid_ <= 0) return error = "cannot start " + program, false;
        const bool drawn = wait_for([&] {
            std::ifstream in(log);
            std::string text((std::istreambuf_iterator<char>(in)), {});
            return text.find("first frame drawn") != std::string::npos;
        }, 20);
        if (!drawn) return error = "the window never drew its first frame", false;
        window_ = output_of("xdotool search --sync --onlyvisible --name 'Quorin ABC' 2>/dev/null | head -n1");
        while (!window_.empty() && (window_.back() == '\n' || window_.back() == ' ')) window_.pop_back();
        if (window_.empty()) return error = "no window named Quorin ABC", false;
        output_of("xdotool windowmove " + window_ + " 0 0");
        return true;
    }
    void close() { stop(pid_); }

    void click(std::pair<int, int> p) const {
        output_of("xdotool mousemove --window " + window_ + " " + std::to_string(p.first) + " " +
                  std::to_string(p.second) + " click 1");
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    // The whole X screen as a PNG file.
    static bool shot(const std::filesystem::path& file) {
        output_of("import -window root '" + file.string() + "'");
        return std::filesystem::exists(file);
    }
    // Where the window shows a world point (10 world units from bottom to top of the window).
    static std::pair<int, int> pixel(double x, double y) {
        return {static_cast<int>(kWidth / 2 + x * kHeight / 10), static_cast<int>(kHeight / 2 - y * kHeight / 10)};
    }

private:
    std::unique_ptr<XServer> x_;
    pid_t pid_ = -1;
    std::string window_;
};

}  // namespace window_test
