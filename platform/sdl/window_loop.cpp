// SPDX-License-Identifier: Apache-2.0
// The desktop's frame loop: frames at the display's rate, and sleeps while nothing changes.
#include <algorithm>
#include <chrono>

#include "platform/core/engine.h"
#include "platform/sdl/window_app.h"

namespace quorin::sdl {

namespace {
double seconds_since(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}
}  // namespace

void WindowApp::run() {
    SDL_DisplayMode mode;
    int rate = SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    const double period = 1.0 / rate;
    auto last = std::chrono::steady_clock::now();
    double dt = period;
    while (true) {
        auto t0 = std::chrono::steady_clock::now();
        if (!frame(dt)) break;
        double target = period;
        const bool resting = idle();
        if (resting) {
            // Nothing on screen changes: sleep until the next routine deadline or the end of a
            // sound a routine may be waiting for.
            double until = std::min(engine_.scheduler().next_deadline() - engine_.clock().time(),
                                    mixer_->seconds_until_sound_ends());
            target = std::clamp(until, period, kLongestFrame);
        }
        double left = target - seconds_since(t0);
        if (left > 0.001) {
            int ms = static_cast<int>(left * 1000);
            if (resting) SDL_WaitEventTimeout(nullptr, ms);  // wakes at once for input
            else SDL_Delay(static_cast<Uint32>(ms));
        }
        auto now = std::chrono::steady_clock::now();
        dt = std::min(kLongestFrame, std::chrono::duration<double>(now - last).count());
        last = now;
    }
}

}  // namespace quorin::sdl
