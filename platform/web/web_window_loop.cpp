// SPDX-License-Identifier: Apache-2.0
// The frame loop in the browser: the page calls one frame per animation frame (at the display's
// rate, paused while the tab is hidden). run() never returns: it leaves main by unwinding the
// stack without destroying what is on it, so the engine and this window live on between
// frames. Idle frames cost little: a frame that changes nothing draws nothing.
#include <emscripten.h>

#include <algorithm>
#include <chrono>

#include "platform/core/engine.h"
#include "platform/sdl/window_app.h"
#include "platform/web/page_api.h"

namespace quorin::sdl {

namespace {

struct Loop {
    WindowApp* app = nullptr;
    std::chrono::steady_clock::time_point last;
};

void one_frame(void* arg) {
    Loop& loop = *static_cast<Loop*>(arg);
    const auto now = std::chrono::steady_clock::now();
    const double dt = std::min(WindowApp::kLongestFrame, std::chrono::duration<double>(now - loop.last).count());
    loop.last = now;
    const bool more = loop.app->frame(dt);
    web::note_frame(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - now).count());
    if (!more) emscripten_cancel_main_loop();
}

}  // namespace

void WindowApp::run() {
    web::expose_engine(engine_);
    static Loop loop;
    loop.app = this;
    loop.last = std::chrono::steady_clock::now();
    // 0 frames a second: the browser's animation frames.
    emscripten_set_main_loop_arg(one_frame, &loop, 0, true);
}

}  // namespace quorin::sdl
