// SPDX-License-Identifier: Apache-2.0
// Entering the screenshot screen in the window at 1080p and 4K (SDL's software renderer,
// offscreen): the longest frame from the scene's load until its picture is written, and how
// long writing the picture takes on the thread that does it. The same entry into the videos
// screen, which takes no picture, shows what the scene change alone costs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/app_setup.h"
#include "app/scene_list.h"
#include "platform/core/application.h"
#include "platform/sdl/sdl_services.h"
#include "platform/sdl/window_app.h"
#include "platform/testing/harness.h"
#include "app/modules.h"

using namespace quorin;
namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;

namespace {

double ms_since(Steady::time_point t) { return std::chrono::duration<double, std::milli>(Steady::now() - t).count(); }

void BM_ScreenEntry(benchmark::State& state, const std::string& scene) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    const fs::path dir = fs::temp_directory_path() / ("quorin-bench-shot-" + std::to_string(getpid()));
    fs::create_directories(dir);
    {
        app::Options options;
        options.data_dir = dir.string();
        Harness h(app::modules(options, headless_front_end()), app::build_list(), 3);
        sdl::WindowApp window(h.engine(), sdl::WindowOptions{width, height, false, "bench"});
        const fs::path shot = dir / "Screenshot.png";
        double longest = 0, written_after = 0;
        int over_20ms = 0, frames = 0;
        for (auto _ : state) {
            h.load("menu");
            for (int i = 0; i < 5; ++i) window.frame(1.0 / 60);
            fs::remove(shot);
            const Steady::time_point entered = Steady::now();
            h.load(scene);
            // Frames at 60 a second until the picture is on disk (or half a second without one).
            const bool shoots = scene == "screenshot";
            while (shoots ? !fs::exists(shot) && ms_since(entered) < 30'000 : ms_since(entered) < 500) {
                const Steady::time_point t = Steady::now();
                window.frame(1.0 / 60);
                const double ms = ms_since(t);
                longest = std::max(longest, ms);
                over_20ms += ms > 20;
                ++frames;
                if (ms < 1000.0 / 60) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(1000.0 / 60 - ms));
            }
            written_after += ms_since(entered);
        }
        state.counters["longest_frame_ms"] = longest;
        state.counters["frames_over_20ms"] = over_20ms;
        state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
        state.counters["written_after_ms"] = benchmark::Counter(written_after, benchmark::Counter::kAvgIterations);
    }
    fs::remove_all(dir);
}
BENCHMARK_CAPTURE(BM_ScreenEntry, screenshot, std::string("screenshot"))
    ->Args({1920, 1080})->Args({3840, 2160})->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ScreenEntry, videos, std::string("videos"))
    ->Args({1920, 1080})->Args({3840, 2160})->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// Encoding and writing one picture of the screen: what the frame used to wait for.
void BM_WritePicture(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 24 & 0x3f);
    const fs::path file = fs::temp_directory_path() / ("quorin-bench-picture-" + std::to_string(getpid()) + ".png");
    for (auto _ : state) {
        std::string error;
        if (!sdl::save_picture(file, rgba.data(), width, height, width * 4, error)) state.SkipWithError(error.c_str());
    }
    fs::remove(file);
}
BENCHMARK(BM_WritePicture)->Args({1920, 1080})->Args({3840, 2160})->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
