// SPDX-License-Identifier: Apache-2.0
// Export and forgetting of 300,000 answers from the progress screen: the longest frame while
// the work runs (it runs off the frame thread), how long the work takes, and opening the store
// (with its whole-file check) at start.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/app_setup.h"
#include "app/scene_list.h"
#include "platform/core/application.h"
#include "platform/device/device_services.h"
#include "platform/testing/harness.h"
#include "platform/ui/text.h"
#include "progress/answer_store.h"
#include "progress/progress_recorder.h"
#include "tests/support/app_modules.h"

using namespace quorin;
namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;

namespace {

// Times export, forgetting and store opening over a long made-up answer history. For the first
// two, App writes the history to disk and starts the app on its progress screen; the benchmark
// taps a button, and run_frames steps the engine at 60 frames a second until the job ends, noting
// the slowest step. Each benchmark then checks the outcome on the screen or in the summary. The
// store benchmark uses the same history without the app.
double ms_since(Steady::time_point t) { return std::chrono::duration<double, std::milli>(Steady::now() - t).count(); }

fs::path history(int answers) {
    const fs::path dir = fs::temp_directory_path() / ("quorin-bench-jobs-" + std::to_string(getpid()));
    // The directory is the same for every call in this process, so a second history wipes the
    // first. Only one may be in use at a time.
    fs::remove_all(dir);
    fs::create_directories(dir);
    progress::AnswerStore store(dir / progress::kStoreFile);
    std::vector<progress::Answer> batch;
    for (int i = 0; i < answers; ++i) {
        const std::string asked(1, static_cast<char>('a' + i % 26));
        // Every fifth answer is wrong. Times go back 20 s per answer, about 69 days for 300,000.
        // The cast comes before the multiplication because 300,000 * 20,000 is 6,000,000,000, too
        // large for a 32-bit int.
        batch.push_back({"", "Initialization_1_1_AtoZ", "match", asked, i % 5 ? asked : "b", i % 5 ? "right" : "wrong",
                         3.5, 1'773'100'800'000 - static_cast<std::int64_t>(i) * 20'000, 8 * 3600});
    }
    store.insert(batch);
    return dir;
}

// Frames at 60 a second, each timed, until `finished`.
template <typename Finished>
void run_frames(benchmark::State& state, Harness& h, Finished finished) {
    double longest = 0;
    int over_20ms = 0, frames = 0;
    const Steady::time_point start = Steady::now();
    // The end is noticed only between frames, so work_ms can run over by up to about one frame.
    // After 120 s the loop gives up, and the caller's own check has to tell whether the work was
    // done.
    while (!finished() && ms_since(start) < 120'000) {
        const Steady::time_point t = Steady::now();
        h.engine().step(1.0 / 60);
        const double ms = ms_since(t);
        longest = std::max(longest, ms);
        over_20ms += ms > 20;
        ++frames;
        // Sleeps only for what is left of the frame: a 4 ms step sleeps about 12.7 ms, and a step
        // over 16.7 ms is followed at once by the next. The sleep is not part of the frame's
        // measured time.
        if (ms < 1000.0 / 60) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(1000.0 / 60 - ms));
    }
    state.counters["work_ms"] = ms_since(start);
    state.counters["longest_frame_ms"] = longest;
    state.counters["frames_over_20ms"] = over_20ms;
    state.counters["frames"] = frames;
}

struct App {
    fs::path dir;
    // Must stay declared after dir: members are initialised in that order, so the history is
    // complete and its store closed before the app opens it.
    Harness h{test_support::app_modules(dir), app::build_list(), 1};
    explicit App(int answers) : dir(history(answers)) { h.load("progress"); }
    ~App() { fs::remove_all(dir); }
};

void BM_ExportFromTheProgressScreen(benchmark::State& state) {
    App a(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        a.h.tap("Export");
        run_frames(state, a.h, [&] { return !progress::job_running(a.h.engine()); });
    }
    if (a.h.get<Text>("Status").text() != "Saved as progress.csv") state.SkipWithError("not exported");
}
// One iteration only, as run_frames sets its counters afresh on each call and a second run would
// overwrite the first.
BENCHMARK(BM_ExportFromTheProgressScreen)->Arg(300'000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ForgetFromTheProgressScreen(benchmark::State& state) {
    App a(static_cast<int>(state.range(0)));
    const auto before = fs::file_size(a.dir / progress::kStoreFile);
    for (auto _ : state) {
        a.h.tap("Forget");
        a.h.tap("ForgetYes");
        // The job is started by the second tap, and its progress is seen only through job_running,
        // polled once per frame.
        run_frames(state, a.h, [&] { return !progress::job_running(a.h.engine()); });
    }
    a.h.frame();
    if (progress::summary(a.h.engine()).answers != 0) state.SkipWithError("not forgotten");
    state.counters["file_kb_before"] = static_cast<double>(before) / 1024;
    state.counters["file_kb_after"] = static_cast<double>(fs::file_size(a.dir / progress::kStoreFile)) / 1024;
}
// A second iteration would find no answers left to forget.
BENCHMARK(BM_ForgetFromTheProgressScreen)->Arg(300'000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opening the store at start (its tables checked; the app reads the pages later, on the
// writer's thread), and reading every page, as that check does.
void BM_OpenStore(benchmark::State& state) {
    const fs::path dir = history(static_cast<int>(state.range(0)));
    // The second argument picks the check: 0 for the tables alone, 1 for the whole file. The store
    // lives for one pass of the loop, so closing it is timed as well.
    const auto check = state.range(1) ? progress::AnswerStore::Check::whole : progress::AnswerStore::Check::schema;
    for (auto _ : state) progress::AnswerStore store(dir / progress::kStoreFile, progress::AnswerStore::Mode::read_write, check);
    fs::remove_all(dir);
}
BENCHMARK(BM_OpenStore)->Args({300'000, 0})->Args({300'000, 1})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
