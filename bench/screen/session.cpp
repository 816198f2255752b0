// SPDX-License-Identifier: Apache-2.0
#include "bench/screen/session.h"

#include <thread>

namespace screen_bench {

// Runs the app on a private X server, sends it pointer input and times what changes on the screen.
// The constructor brings up the server and points DISPLAY at it, start() launches the app there,
// and tap, press and drag then act on that screen. Taps and presses follow one pattern: rest the
// pointer, take a picture, send the input, record, and compare through answer_of. The points come
// from this function, which takes the middle of a rectangle given as x, y, width, height: 100, 50,
// 40, 20 gives (120, 60).
std::optional<Point> where(DriverProcess& driver, const std::string& object) {
    nlohmann::json r = driver.cmd({"get", object})["screen_rect"];
    if (!r.is_array() || r.size() != 4) return std::nullopt;
    return Point{static_cast<int>(r[0].get<double>() + r[2].get<double>() / 2),
                 static_cast<int>(r[1].get<double>() + r[3].get<double>() / 2)};
}

// On failure error_ is set and x_ stays null, so ok() must be checked before the screen is used.
Session::Session(int width, int height) : width_(width), height_(height) {
    if (!window_test::have("Xvfb")) {
        error_ = "Xvfb is not installed (scripts/setup.sh installs it)";
        return;
    }
    server_ = std::make_unique<window_test::XServer>(width, height);
    if (server_->display.empty()) {
        error_ = "Xvfb did not start";
        return;
    }
    // Set in this process so that apps started later inherit it.
    setenv("DISPLAY", server_->display.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    x_ = std::make_unique<XScreen>(server_->display);
}

bool Session::start(const std::string& scene, int seed) {
    // The old app goes before the new one starts, and the ignored rectangle is cleared with it, so
    // ignore() has to be called after start().
    app_.reset();
    ignore_ = {0, 0, 0, 0};
    x_->settle();
    app_ = std::make_unique<AppProcess>(QUORIN_APP, std::vector<std::string>{"--scene", scene, "--seed",
                                                                             std::to_string(seed), "--fullscreen"});
    if (!app_->wait_first_frame(20)) return false;
    // The window may show its first frame before it covers the screen: wait for it to settle.
    wait_still(std::chrono::milliseconds(400));
    return true;
}

Session::Tapped Session::tap(Point p, std::chrono::milliseconds quiet, std::chrono::milliseconds limit) {
    x_->move(p.x, p.y);
    x_->flush();
    // Lets any change caused by the pointer's arrival finish, so that it is part of the picture
    // before and not of the answer.
    x_->wait_still(std::chrono::milliseconds(120), std::chrono::milliseconds(1000));
    Picture before = x_->grab();
    const int* ignore = ignore_[2] > 0 ? ignore_.data() : nullptr;
    // Blanked here and passed to record as well, so both sides of the comparison leave out the
    // same area. A width of 0 means no rectangle.
    if (ignore) before.blank(ignore[0], ignore[1], ignore[2], ignore[3]);
    x_->settle();
    x_->press();
    x_->release();
    Tapped t;
    t.sent = x_->flush();
    auto updates = x_->record(before, t.sent + limit, quiet, ignore);
    t.answer = answer_of(before, updates, t.sent);
    return t;
}

Session::Tapped Session::press(Point p, std::chrono::milliseconds hold) {
    x_->move(p.x, p.y);
    x_->flush();
    x_->wait_still(std::chrono::milliseconds(120), std::chrono::milliseconds(1000));
    Picture before = x_->grab();
    x_->settle();
    x_->press();
    Tapped t;
    t.sent = x_->flush();
    // The hold serves as both the limit and the quiet time, so a still screen does not cut the
    // recording short. The release comes after it and stays out of the answer.
    auto updates = x_->record(before, t.sent + hold, hold);
    t.answer = answer_of(before, updates, t.sent);
    x_->release();
    x_->flush();
    return t;
}

Clock::time_point Session::drag(Point from, const std::vector<Point>& path) {
    x_->move(from.x, from.y);
    x_->flush();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    x_->press();
    x_->flush();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto period = std::chrono::microseconds(16667);
    const auto t0 = Clock::now();
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Each point is due at a fixed time from t0, so delays do not add up: point 60 is due
        // 1.00002 s after the start.
        std::this_thread::sleep_until(t0 + period * static_cast<int>(i));
        x_->move(path[i].x, path[i].y);
        x_->flush();
    }
    // Gives the last point its own period before the button goes up.
    std::this_thread::sleep_for(period);
    x_->release();
    x_->flush();
    return t0;
}

}  // namespace screen_bench
