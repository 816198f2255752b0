// Build and start of the scenes that join items with drawn lines, and one frame step of each.
#include <benchmark/benchmark.h>

#include "platform/testing/harness.h"
#include "scenes/line_matching_scenes.h"
#include "scenes/picture_matching_scenes.h"

using namespace quorin;

namespace {
// Times how long a line-joining scene takes to load and how long one frame of it takes. The
// harness is built from this list and each_scene takes its length, so a benchmark argument is an
// index into it. Entry 0 is an empty menu and is not measured.
std::vector<SceneEntry> scenes() {
    return {{"menu", [](Scene&) {}},
            {"Initialization_1_2_AtoZ", scenes::build_Initialization_1_2_AtoZ},
            {"Initialization_3_2", scenes::build_Initialization_3_2},
            {"LetterInitialization2", scenes::build_LetterInitialization2},
            {"Initialization_6_3", scenes::build_Initialization_6_3},
            {"Initialization_6_3_AtoZ", scenes::build_Initialization_6_3_AtoZ}};
}

Harness& harness() {
    static Harness h(scenes(), 1);
    return h;
}

void each_scene(benchmark::internal::Benchmark* b) {
    // With six entries in the list, the arguments run from 1 to 5.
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
    // Loaded before the timed loop, because the shared harness still holds whichever scene the
    // previous benchmark left.
    h.engine().load_scene_now(index);
    for (auto _ : state) h.engine().step(Harness::kFrame);
}
}  // namespace

BENCHMARK(BM_BuildAndStart)->Apply(each_scene)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameStep)->Apply(each_scene)->Unit(benchmark::kMicrosecond);
