// Keyboard fill-in scenes: building and starting each, one frame step of each, and the frame
// step of an alphabetical run with every blank but the last filled (the longest check).
#include <benchmark/benchmark.h>

#include "app/scene_list.h"
#include "exercises/keyboard/alphabet_sequence.h"
#include "platform/testing/harness.h"
#include "platform/ui/input_field.h"

using namespace quorin;

namespace {
const char* const kScenes[] = {
    "Initialization2",         "Initialization2_AtoZ",    "InItialization_6_2", "Initialization_1_3_AtoZ",
    "LetterInitialization3",   "Initialization_3_1",      "Initialization_3_1_AtoZ", "Initialization_3_3",
    "Initialization_4_3",      "Initialization_3_3_AtoZ", "Initialization_6_4",
};

Harness& harness() {
    static Harness h(app::build_list(), 1);
    return h;
}

void BM_KeyboardBuildAndStart(benchmark::State& state, const char* scene) {
    Harness& h = harness();
    const int index = h.engine().scene_index(scene);
    for (auto _ : state) h.engine().load_scene_now(index);
}

void BM_KeyboardFrameStep(benchmark::State& state, const char* scene) {
    Harness& h = harness();
    h.engine().load_scene_now(h.engine().scene_index(scene));
    for (auto _ : state) h.engine().step(Harness::kFrame);
}

void BM_SequenceFrameStepNearlySolved(benchmark::State& state) {
    Harness h(app::build_list(), 1);
    h.load("Initialization2");
    auto& ctl = h.get<Initialization2>("Controller");
    auto given = [](const std::vector<int>& g, int n) { return n == g[0] || n == g[1]; };
    int last = 8;
    while (given(ctl.RandomNumber2, last)) --last;
    for (int n = 1; n <= 8; ++n) {
        if (!given(ctl.RandomNumber, n)) h.get<InputField>("Top" + std::to_string(n)).set_text(std::string(1, char(64 + n)));
        if (!given(ctl.RandomNumber2, n) && n != last)
            h.get<InputField>("Bot" + std::to_string(n)).set_text(std::string(1, char(96 + n)));
    }
    for (auto _ : state) h.engine().step(Harness::kFrame);
}

const int registered = [] {
    for (const char* s : kScenes) {
        benchmark::RegisterBenchmark((std::string("BM_KeyboardBuildAndStart/") + s).c_str(), BM_KeyboardBuildAndStart, s);
        benchmark::RegisterBenchmark((std::string("BM_KeyboardFrameStep/") + s).c_str(), BM_KeyboardFrameStep, s);
    }
    return 0;
}();
}  // namespace

BENCHMARK(BM_SequenceFrameStepNearlySolved);
