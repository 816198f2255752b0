// SPDX-License-Identifier: Apache-2.0
// The window front end: frame time of every scene at 1920x1080 on SDL's software renderer (in
// this process, offscreen). Start-up, memory and idle use of the real program: startup_bench.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/scene_list.h"
#include "platform/sdl/window_app.h"
#include "platform/testing/harness.h"
#include "scenes/exercise_table.h"
#include "tests/support/app_harness.h"

using namespace quorin;

namespace {

// One frame step and a redraw of the scene, forced even when nothing changed.
void BM_Frame1080p(benchmark::State& state, std::string scene) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    quorin::test_support::AppHarness h(3);
    sdl::WindowApp window(h.engine(), sdl::WindowOptions{1920, 1080, false, "bench"});
    if (!h.load(scene)) {
        state.SkipWithError("no such scene");
        return;
    }
    for (int i = 0; i < 10; ++i) window.frame(1.0 / 60);
    state.SetLabel(window.renderer_name());
    for (auto _ : state) {
        h.engine().step(1.0 / 60);
        window.draw(true);
    }
}

// From the menu to the first drawn frame of an exercise, as after a tap on its card: the scene
// built and started, its pictures decoded (a fresh window each time, so none are cached), and
// the frame drawn; in a window of width x height.
void BM_SceneChange(benchmark::State& state, std::string scene, int width, int height) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    for (auto _ : state) {
        // Only the tap to the first frame is timed: not the menu before it, nor the teardown.
        state.PauseTiming();
        auto h = std::make_unique<quorin::test_support::AppHarness>(3);
        auto window = std::make_unique<sdl::WindowApp>(h->engine(), sdl::WindowOptions{width, height, false, "bench"});
        if (!h->load("menu")) {
            state.SkipWithError("no menu");
            return;
        }
        for (int i = 0; i < 10; ++i) window->frame(1.0 / 60);
        state.ResumeTiming();
        if (!h->load(scene)) {
            state.SkipWithError("no such scene");
            return;
        }
        window->frame(1.0 / 60);
        state.PauseTiming();
        window.reset();
        h.reset();
        state.ResumeTiming();
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (const SceneEntry& e : app::build_list())
        benchmark::RegisterBenchmark(("BM_Frame1080p/" + e.name).c_str(), BM_Frame1080p, e.name)
            ->Unit(benchmark::kMillisecond);
    for (std::pair<int, int> size : {std::pair{1280, 720}, {1920, 1080}})
        for (const auto& e : scenes::exercise_table())
            benchmark::RegisterBenchmark(
                ("BM_SceneChange" + std::to_string(size.second) + "p/" + std::string(e.name)).c_str(),
                [scene = std::string(e.name), size](benchmark::State& s) {
                    BM_SceneChange(s, scene, size.first, size.second);
                })
                ->Iterations(5)
                ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
