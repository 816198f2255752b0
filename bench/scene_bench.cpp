// SPDX-License-Identifier: Apache-2.0
// Building and starting each scene, one frame step of each, and whole pair-matching cycles.
#include <benchmark/benchmark.h>

#include <map>

#include "app/scene_list.h"
#include "exercises/click/initialization_1_1_atoz.h"
#include "exercises/click/lesson1_pair_matching.h"
#include "platform/testing/harness.h"
#include "platform/ui/text.h"
#include "tests/support/app_harness.h"

using namespace quorin;
using namespace quorin::click;

namespace {
// Registers Google Benchmark cases that load scenes, step frames and play pair-matching games
// through the app's engine. The two per-scene benchmarks share this one harness, built on first
// use, and each puts its own scene in place by index before measuring or as the thing measured.
// The two cycle benchmarks build a harness of their own, so the scene left by another benchmark
// does not reach them. Their loops play on from the deal in place, so each pass has to end with a
// new one.
Harness& harness() {
    static quorin::test_support::AppHarness h(1);
    return h;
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
    // Loaded outside the timed loop, so only the steps count; the scene runs on from one step to
    // the next.
    h.engine().load_scene_now(index);
    for (auto _ : state) h.engine().step(Harness::kFrame);
}

// Runs at registration, and each index comes back as range(0). The bodies use it on the engine's
// own build_list(), so both lists must agree in length and order.
void all_scenes(benchmark::internal::Benchmark* b) {
    for (std::size_t i = 0; i < app::build_list().size(); ++i) b->Arg(static_cast<int>(i));
}

// Deal, four pairs, win, three seconds of frames, reload.
void BM_PairMatchingCycle_AtoZ(benchmark::State& state) {
    quorin::test_support::AppHarness h(2);
    h.load("Initialization_1_1_AtoZ");
    for (auto _ : state) {
        // Fetched again on each pass, because the reload at the end of the last one may have
        // replaced the controller.
        auto& ctl = h.get<Initialization_1_1_AtoZ>("Controller");
        std::vector<std::string> smalls;
        // Read before the first tap, so the taps follow the deal as it stood: a RandomPick[0] of 3
        // pairs Upper1 with Lower3.
        for (int i = 0; i < 4; ++i) smalls.push_back("Lower" + std::to_string(ctl.RandomPick[i]));
        for (int i = 0; i < 4; ++i) {
            h.tap("Upper" + std::to_string(i + 1));
            h.tap(smalls[i]);
        }
        h.wait(3);
    }
}

void BM_PairMatchingCycle_Lesson1(benchmark::State& state) {
    quorin::test_support::AppHarness h(2);
    h.load("GameController");
    for (auto _ : state) {
        for (char c = 'a'; c <= 'd'; ++c) {
            std::string q;
            for (int n = 1; n <= 9; ++n) {
                SceneObject* o = h.resolve("Q" + std::to_string(n));  // matched letters are gone
                if (o && o->require<Text>().text() == std::string(1, c)) q = o->name();
            }
            // Capitals lie 32 below small letters in ASCII: 'a' (97) gives 'A' (65), hence
            // ButtonA.
            h.tap(std::string("Button") + static_cast<char>(c - 32));
            h.tap(q);
        }
        h.wait(3);
    }
}
}  // namespace

BENCHMARK(BM_BuildAndStart)->Apply(all_scenes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameStep)->Apply(all_scenes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PairMatchingCycle_AtoZ)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PairMatchingCycle_Lesson1)->Unit(benchmark::kMillisecond);
