// SPDX-License-Identifier: Apache-2.0
// Recording a judged answer on the frame thread, and opening the progress screen over a long
// history.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "app/app_setup.h"
#include "app/scene_list.h"
#include "frame/judgement.h"
#include "platform/core/application.h"
#include "platform/device/device_services.h"
#include "platform/testing/harness.h"
#include "tests/support/app_modules.h"
#include "progress/answer_store.h"
#include "progress/progress_recorder.h"

using namespace quorin;
namespace fs = std::filesystem;

namespace {
fs::path fresh_dir(const char* what) {
    fs::path dir = fs::temp_directory_path() / (std::string("quorin-bench-") + what + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// One judgement as a controller raises it: the frame's event, the app's wiring, the queue.
void BM_RecordAnswer(benchmark::State& state) {
    const fs::path dir = fresh_dir("record");
    {
        Harness h(test_support::app_modules(dir), app::build_list(), 1);
        h.load("Initialization_1_1_AtoZ");
        for (auto _ : state) frame::judged(h.engine(), frame::Verdict::wrong, "b", "d");
        progress::recorder(h.engine())->writer().flush();  // after the timed loop
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_RecordAnswer);

// Building the progress screen (its figures read from the store) with 100,000 answers kept.
void BM_OpenProgressScreen(benchmark::State& state) {
    const fs::path dir = fresh_dir("screen");
    {
        progress::AnswerStore store(dir / progress::kStoreFile);
        std::vector<progress::Answer> batch;
        const std::int64_t now_ms = 1'773'100'800'000;
        const char* families[] = {"match", "choice", "keying", "true_false"};
        for (int i = 0; i < static_cast<int>(state.range(0)); ++i) {
            const std::string asked(1, static_cast<char>((i % 2 ? 'a' : 'A') + i % 26));
            const bool right = i % 5 != 0;
            const std::string given = right ? asked : std::string(1, static_cast<char>('a' + (i * 7) % 26));
            batch.push_back({"", "Initialization_1_1_AtoZ", families[i % 4], asked, given, i % 97 == 0 ? "won" : right ? "right" : "wrong",
                             3.5, now_ms - static_cast<std::int64_t>(i) * 20'000, 8 * 3600});
        }
        store.insert(batch);
    }
    Harness h(test_support::app_modules(dir), app::build_list(), 1);
    const int progress_scene = h.engine().scene_index("progress");
    for (auto _ : state) h.engine().load_scene_now(progress_scene);
    if (progress::summary(h.engine()).answers != state.range(0)) state.SkipWithError("the history was not read");
    fs::remove_all(dir);
}
BENCHMARK(BM_OpenProgressScreen)->Arg(100'000)->Unit(benchmark::kMillisecond);
}  // namespace
