// The window front end: steady frame time of every scene at 1920x1080 on SDL's software
// renderer (in this process, offscreen), and for the real program under its own X server: cold
// start to the first drawn menu frame, peak resident memory and CPU use while idle.
#include <benchmark/benchmark.h>

#include <poll.h>

#include <fstream>
#include <sstream>

#include "app/scene_list.h"
#include "platform/sdl/window_app.h"
#include "platform/testing/harness.h"
#include "tests/e2e/window_xserver.h"

using namespace quorin;
using namespace window_test;

namespace {
using Clock = std::chrono::steady_clock;

// One frame step and a full redraw of the scene, as when everything on screen moves.
void BM_Frame1080p(benchmark::State& state, std::string scene) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    Harness h(app::build_list(), 3);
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

XServer& xserver() {
    static XServer x(1920, 1080);
    return x;
}

struct App {
    pid_t pid = -1;
    int out = -1;
    explicit App(std::vector<std::string> extra) {
        int fds[2];
        if (pipe(fds) != 0) return;
        std::vector<std::string> args{QUORIN_APP};
        args.insert(args.end(), extra.begin(), extra.end());
        pid = spawn(args, {}, fds[1]);
        close(fds[1]);
        out = fds[0];
    }
    ~App() {
        stop(pid);
        if (out >= 0) close(out);
    }
    // Waits for the app's line announcing its first drawn frame.
    bool wait_first_frame(double timeout_s) {
        std::string seen;
        auto until = Clock::now() + std::chrono::duration<double>(timeout_s);
        while (Clock::now() < until) {
            pollfd p{out, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            char buf[4096];
            ssize_t n = read(out, buf, sizeof buf);
            if (n <= 0) return false;
            seen.append(buf, static_cast<std::size_t>(n));
            if (seen.find("first frame drawn") != std::string::npos) return true;
        }
        return false;
    }
    long status_kb(const std::string& key) const {
        std::ifstream in("/proc/" + std::to_string(pid) + "/status");
        std::string line;
        while (std::getline(in, line))
            if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1));
        return -1;
    }
    double cpu_seconds() const {
        std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
        std::string all((std::istreambuf_iterator<char>(in)), {});
        std::istringstream rest(all.substr(all.rfind(')') + 2));
        std::string field;
        long ticks = 0;
        for (int i = 3; i <= 15 && rest >> field; ++i)
            if (i == 14 || i == 15) ticks += std::stol(field);  // utime + stime
        return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
};

bool prepare_display(benchmark::State& state) {
    if (!have("Xvfb")) {
        state.SkipWithError("Xvfb is not installed");
        return false;
    }
    if (xserver().display.empty()) {
        state.SkipWithError("Xvfb did not start");
        return false;
    }
    setenv("DISPLAY", xserver().display.c_str(), 1);
    setenv("QUORIN_TRACE_STARTUP", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return true;
}

void BM_ColdStartToFirstMenuFrame(benchmark::State& state) {
    if (!prepare_display(state)) return;
    for (auto _ : state) {
        auto t0 = Clock::now();
        App app({"--scene", "menu", "--seed", "1"});
        bool drawn = app.wait_first_frame(20);
        auto t1 = Clock::now();
        if (!drawn) {
            state.SkipWithError("no first frame");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
}

// Peak resident memory after showing the scene for two seconds.
void BM_PeakResidentMemory(benchmark::State& state, std::string scene) {
    if (!prepare_display(state)) return;
    for (auto _ : state) {
        App app({"--scene", scene, "--seed", "1"});
        if (!app.wait_first_frame(20)) {
            state.SkipWithError("no first frame");
            return;
        }
        std::this_thread::sleep_for(std::chrono::seconds(2));
        state.counters["peak_rss_MB"] = static_cast<double>(app.status_kb("VmHWM")) / 1024.0;
        state.SetIterationTime(2);
    }
}

// CPU share of the app sitting on the menu with nothing to do.
void BM_IdleCpu(benchmark::State& state) {
    if (!prepare_display(state)) return;
    for (auto _ : state) {
        App app({"--scene", "menu", "--seed", "1"});
        if (!app.wait_first_frame(20)) {
            state.SkipWithError("no first frame");
            return;
        }
        std::this_thread::sleep_for(std::chrono::seconds(2));
        double c0 = app.cpu_seconds();
        auto t0 = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(5));
        double used = app.cpu_seconds() - c0;
        double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        state.counters["cpu_percent"] = 100.0 * used / wall;
        state.SetIterationTime(wall);
    }
}
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (const SceneEntry& e : app::build_list())
        benchmark::RegisterBenchmark(("BM_Frame1080p/" + e.name).c_str(), BM_Frame1080p, e.name)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ColdStartToFirstMenuFrame", BM_ColdStartToFirstMenuFrame)
        ->UseManualTime()
        ->Iterations(5)
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond);
    for (const char* scene : {"menu", "Initialization_1_1_AtoZ"})
        benchmark::RegisterBenchmark((std::string("BM_PeakResidentMemory/") + scene).c_str(), BM_PeakResidentMemory,
                                     std::string(scene))
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(3);
    benchmark::RegisterBenchmark("BM_IdleCpu", BM_IdleCpu)->UseManualTime()->Iterations(1)->Repetitions(3);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
