// SPDX-License-Identifier: Apache-2.0
// The real program under its own X server, started afresh for every repetition: time from the
// start to the first drawn frame of a scene, peak resident memory, shared libraries mapped and
// CPU use while nothing moves. Each figure is reported as min, median and max of the runs; the
// machine may be shared, so read the medians.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>

#include "bench/app_launcher.h"
#include "scenes/exercise_table.h"
#include "tests/e2e/window_xserver.h"

using namespace window_test;

namespace {
using Clock = std::chrono::steady_clock;
constexpr int kRuns = 7;

// Started on the first call and kept until the program exits, so the runs share one display and
// its start-up is not part of the measured time.
XServer& xserver() {
    static XServer x(1280, 720);
    return x;
}

// The app's own counts, from /proc.
long status_kb(pid_t pid, const std::string& key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1));
    return -1;
}
std::size_t shared_libraries(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> files;
    std::string line;
    while (std::getline(in, line)) {
        auto slash = line.find('/');
        if (slash == std::string::npos) continue;
        std::string file = line.substr(slash);
        if (file.find(".so") != std::string::npos) files.insert(file);
    }
    return files.size();
}

bool prepare_display(benchmark::State& state) {
    if (!have("Xvfb")) {
        state.SkipWithError("Xvfb is not installed");
        return false;
    }
    if (xserver().display.empty()) {
        state.SkipWithError("Xvfb did not start");
        return false;
    }
    // These must be in the environment before an App is started; the final 1 replaces values that
    // are already set.
    setenv("DISPLAY", xserver().display.c_str(), 1);
    setenv("QUORIN_TRACE_STARTUP", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return true;
}

// The app started on `scene`, once it has drawn its first frame; null, the run skipped, if never.
std::unique_ptr<bench::AppLauncher> start_app(benchmark::State& state, const std::string& scene) {
    auto app = std::make_unique<bench::AppLauncher>(QUORIN_APP, std::vector<std::string>{"--scene", scene, "--seed", "1"});
    if (app->wait_first_frame(20)) return app;
    state.SkipWithError("no first frame");
    return nullptr;
}

// One run per repetition: the time is the first drawn frame; the counters follow.
void BM_Startup(benchmark::State& state, std::string scene) {
    if (!prepare_display(state)) return;
    for (auto _ : state) {
        auto t0 = Clock::now();
        auto app = start_app(state, scene);
        auto t1 = Clock::now();
        if (!app) return;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the sound device opens after
        state.counters["first_frame_ms"] = 1000.0 * std::chrono::duration<double>(t1 - t0).count();
        state.counters["peak_rss_MB"] = static_cast<double>(status_kb(app->pid(), "VmHWM")) / 1024.0;
        state.counters["shared_libs"] = static_cast<double>(shared_libraries(app->pid()));
    }
}

// CPU use once nothing has moved or sounded for a while (the instruction said, the sound device
// asleep), over several seconds.
void BM_Idle(benchmark::State& state, std::string scene) {
    if (!prepare_display(state)) return;
    for (auto _ : state) {
        auto app = start_app(state, scene);
        if (!app) return;
        std::this_thread::sleep_for(std::chrono::seconds(20));
        double c0 = app->cpu_seconds();
        auto w0 = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(5));
        double used = app->cpu_seconds() - c0;
        double wall = std::chrono::duration<double>(Clock::now() - w0).count();
        state.counters["idle_cpu_percent"] = 100.0 * used / wall;
    }
}

// Every exercise once: the peak memory of its first seconds (the instruction said, the deal shown).
void BM_ExercisePeakMemory(benchmark::State& state, std::string scene) {
    if (!prepare_display(state)) return;
    for (auto _ : state) {
        auto app = start_app(state, scene);
        if (!app) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        state.counters["peak_rss_MB"] = static_cast<double>(status_kb(app->pid(), "VmHWM")) / 1024.0;
    }
}

double min_of(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double max_of(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (const char* scene : {"menu", "login", "Initialization_5_1"})
        benchmark::RegisterBenchmark((std::string("BM_Startup/") + scene).c_str(), BM_Startup, std::string(scene))
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(kRuns)
            ->ComputeStatistics("min", min_of)
            ->ComputeStatistics("max", max_of)
            ->DisplayAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond);
    for (const char* scene : {"menu", "Initialization_5_1"})
        benchmark::RegisterBenchmark((std::string("BM_Idle/") + scene).c_str(), BM_Idle, std::string(scene))
            ->Iterations(1)
            ->Repetitions(3)
            ->ComputeStatistics("min", min_of)
            ->ComputeStatistics("max", max_of)
            ->DisplayAggregatesOnly(true)
            ->Unit(benchmark::kMillisecond);
    for (const auto& e : quorin::scenes::exercise_table()) {
        std::string scene(e.name);
        benchmark::RegisterBenchmark(("BM_ExercisePeakMemory/" + scene).c_str(), BM_ExercisePeakMemory, scene)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
