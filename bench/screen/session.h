// SPDX-License-Identifier: Apache-2.0
#pragma once
// One app in its full-screen window on a private X server of a given size, and the taps the
// screen benchmark makes on it. Where to tap is asked of a driver run with the same seed and
// screen (`where`): the layout and the deals are the same.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/screen/app_process.h"
#include "bench/screen/report.h"
#include "bench/screen/x_screen.h"
#include "tests/e2e/driver_process.h"
#include "tests/e2e/window_xserver.h"

namespace screen_bench {

struct Point {
    int x = 0, y = 0;
};

// The centre of the object's `screen_rect` in the driver; nothing when it is not shown.
std::optional<Point> where(DriverProcess& driver, const std::string& object);

class Session {
public:
    Session(int width, int height);
    bool ok() const { return error_.empty() && x_ && x_->ok(); }
    std::string error() const { return error_.empty() && x_ ? x_->error() : error_; }
    XScreen& screen() { return *x_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Starts the app on `scene` with `seed`, full screen, and waits until its screen is still.
    bool start(const std::string& scene, int seed);
    void stop() { app_.reset(); }
    AppProcess& app() { return *app_; }

    // A tap (press and release sent together) at `p`, after the pointer rested there; the
    // screen is recorded until it has been still for `quiet` (at most `limit`).
    struct Tapped {
        Clock::time_point sent;
        Answer answer;
    };
    Tapped tap(Point p, std::chrono::milliseconds quiet = std::chrono::milliseconds(300),
               std::chrono::milliseconds limit = std::chrono::milliseconds(3000));
    // Changes inside the rectangle (x, y, w, h) are not counted by the taps that follow.
    void ignore(int x, int y, int w, int h) { ignore_ = {x, y, w, h}; }
    // A press at `p` held for `hold`, then the release; the answer is the press's.
    Tapped press(Point p, std::chrono::milliseconds hold);
    // A drag from `from` along `path` (one point every display period), then the release;
    // the time the first move was sent.
    Clock::time_point drag(Point from, const std::vector<Point>& path);
    void wait_still(std::chrono::milliseconds quiet = std::chrono::milliseconds(250)) {
        x_->wait_still(quiet, std::chrono::milliseconds(4000));
    }

private:
    int width_, height_;
    std::unique_ptr<window_test::XServer> server_;
    std::unique_ptr<XScreen> x_;
    std::unique_ptr<AppProcess> app_;
    std::string error_;
    std::array<int, 4> ignore_{0, 0, 0, 0};
};

}  // namespace screen_bench
