// SPDX-License-Identifier: Apache-2.0
// The on-screen keyboard: making and showing it, showing it again, and what it adds to a frame
// of a keyboard exercise (the engine step, and the step with a full redraw on SDL's software
// renderer, offscreen), hidden and shown.
#include <benchmark/benchmark.h>

#include "app/scene_list.h"
#include "platform/sdl/window_app.h"
#include "platform/testing/harness.h"
#include "platform/ui/on_screen_keyboard.h"
#include "tests/support/app_harness.h"

using namespace quorin;

namespace {
constexpr const char* kScene = "Initialization2";

// The first request in a scene: the keyboard is made, laid out and shown.
void BM_KeyboardFirstShow(benchmark::State& state) {
    quorin::test_support::AppHarness h(1);
    for (auto _ : state) {
        state.PauseTiming();
        h.load(kScene);
        state.ResumeTiming();
        show_on_screen_keyboard(h.engine());
    }
}

// Later requests: shown and hidden again.
void BM_KeyboardShowAgain(benchmark::State& state) {
    quorin::test_support::AppHarness h(1);
    h.load(kScene);
    show_on_screen_keyboard(h.engine());
    for (auto _ : state) {
        hide_on_screen_keyboard(h.engine());
        show_on_screen_keyboard(h.engine());
    }
}

const char* const kStates[] = {"never asked for", "shown", "shown and hidden again"};

// One frame step with the keyboard never asked for (0), shown over a focused blank (1), or
// shown and hidden again (2).
void BM_FrameStep(benchmark::State& state) {
    quorin::test_support::AppHarness h(1);
    h.load(kScene);
    if (state.range(0)) h.tap("Bot8");
    if (state.range(0) == 2) h.tap("Key_Done");
    state.SetLabel(kStates[state.range(0)]);
    for (auto _ : state) h.engine().step(Harness::kFrame);
}

// The same with a full redraw at 1920x1080.
void BM_FrameAndDraw(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    quorin::test_support::AppHarness h(1);
    sdl::WindowApp window(h.engine(), sdl::WindowOptions{1920, 1080, false, "bench"});
    h.load(kScene);
    if (state.range(0)) h.tap("Bot8");
    for (int i = 0; i < 10; ++i) window.frame(1.0 / 60);
    state.SetLabel(std::string(state.range(0) ? "shown, " : "hidden, ") + window.renderer_name());
    for (auto _ : state) {
        h.engine().step(1.0 / 60);
        window.draw(true);
    }
}
}  // namespace

BENCHMARK(BM_KeyboardFirstShow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyboardShowAgain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameStep)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameAndDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
