// Build and start of the O/X, first-letter, word hunt and row choice scenes, one frame step of
// each, the word hunt's deal of its 108 cells, and a whole word hunt up to its win.
#include <benchmark/benchmark.h>

#include "exercises/click/word_hunt.h"
#include "platform/testing/harness.h"
#include "scenes/first_letter_scenes.h"
#include "scenes/ox_scenes.h"
#include "scenes/row_choice_scenes.h"
#include "scenes/word_hunt_scene.h"

using namespace quorin;

namespace {
std::vector<SceneEntry> scenes() {
    return {{"menu", [](Scene&) {}},
            {"Initailization3", scenes::build_Initailization3},
            {"Initailization3_AtoZ", scenes::build_Initailization3_AtoZ},
            {"Initialization_6_1", scenes::build_Initialization_6_1},
            {"Initialization_6_1_AtoZ", scenes::build_Initialization_6_1_AtoZ},
            {"Initialization_4_2", scenes::build_Initialization_4_2},
            {"Initialization_5_1", scenes::build_Initialization_5_1},
            {"Initialization_4_1", scenes::build_Initialization_4_1},
            {"Initialization_4_1_AtoZ", scenes::build_Initialization_4_1_AtoZ}};
}

Harness& harness() {
    static Harness h(scenes(), 1);
    return h;
}

void each_scene(benchmark::internal::Benchmark* b) {
    for (int i = 1; i < static_cast<int>(scenes().size()); ++i) b->Arg(i);
}

void BM_BuildAndStart(benchmark::State& state) {
    Harness& h = harness();
    const int index = static_cast<int>(state.range(0));
    state.SetLabel(h.engine().build_list()[index].name);
    for (auto _ : state) h.engine().load_scene_now(index);
}

void BM_FrameStep(benchmark::State& state) {
    Harness& h = harness();
    const int index = static_cast<int>(state.range(0));
    state.SetLabel(h.engine().build_list()[index].name);
    h.engine().load_scene_now(index);
    for (auto _ : state) h.engine().step(Harness::kFrame);
}

// One deal of the square: 108 random letters, colours, buttons and the word placed.
void BM_WordHuntDeal(benchmark::State& state) {
    Harness& h = harness();
    h.load("Initialization_5_1");
    auto& ctl = h.get<Initialization_5_1>("Controller");
    for (auto _ : state) {
        ctl.key = 0;
        ctl.initGame();
    }
}

// All eight words tapped letter by letter, the win, and the reload three seconds later.
void BM_WordHuntWholeGame(benchmark::State& state) {
    Harness h(scenes(), 2);
    h.load("Initialization_5_1");
    for (auto _ : state) {
        auto& ctl = h.get<Initialization_5_1>("Controller");
        for (int w = 0; w < Initialization_5_1::kWords; ++w) {
            const int first = ctl.temp + ctl.temp2;
            const int n = ctl.pointer[w];
            for (int i = 0; i < n; ++i) h.tap("Field/#" + std::to_string(first + i));
        }
        h.wait(3);
    }
}
}  // namespace

BENCHMARK(BM_BuildAndStart)->Apply(each_scene)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameStep)->Apply(each_scene)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WordHuntDeal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WordHuntWholeGame)->Unit(benchmark::kMillisecond);
