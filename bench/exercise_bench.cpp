// SPDX-License-Identifier: Apache-2.0
// The heaviest moments of single exercises, beyond the per-scene build and frame benchmarks of
// scene_bench.cpp: the word hunt's 108-cell deal and a whole word hunt, a frame with a tile being
// dragged (overlaps included), overlap detection alone, and the longest alphabetical-run check.
#include <benchmark/benchmark.h>

#include "app/scene_list.h"
#include "exercises/click/word_hunt.h"
#include "exercises/keyboard/alphabet_sequence.h"
#include "platform/testing/harness.h"
#include "platform/ui/collider2d.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/input_field.h"
#include "tests/support/app_harness.h"

using namespace quorin;
using namespace quorin::click;
using namespace quorin::keyboard;

namespace {
void BM_WordHuntDeal(benchmark::State& state) {
    quorin::test_support::AppHarness h(1);
    h.load("Initialization_5_1");
    auto& ctl = h.get<Initialization_5_1>("Controller");
    for (auto _ : state) {
        ctl.key = 0;
        ctl.initGame();
    }
}

// All eight words tapped letter by letter, the win, and the reload three seconds later.
void BM_WordHuntWholeGame(benchmark::State& state) {
    quorin::test_support::AppHarness h(2);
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

// Tile5 held by a finger that moves onto Blue5 and off it on alternate frames.
void BM_FrameStepDragging(benchmark::State& state, const char* scene) {
    quorin::test_support::AppHarness h(1);
    h.load(scene);
    Engine& e = h.engine();
    Ref<EventTrigger> trigger(h.get<EventTrigger>("Tile5"));
    const ScreenSize screen = e.screen();
    const Vec3 on = Camera::world_to_screen(screen, h.object("Blue5").transform().position());
    const Vec3 off = Camera::world_to_screen(screen, h.object("Orange5").transform().position());
    e.post_input([&] {
        e.pointer().touch_count = 1;
        e.pointer().touch_position = {off.x, off.y};
        trigger->deliver(EventTrigger::Kind::begin_drag);
    });
    e.step(Harness::kFrame);
    bool over = false;
    for (auto _ : state) {
        over = !over;
        const Vec3 p = over ? on : off;
        e.post_input([&, p] {
            e.pointer().touch_position = {p.x, p.y};
            trigger->deliver(EventTrigger::Kind::drag);
        });
        e.step(Harness::kFrame);
    }
    e.pointer().touch_count = 0;
}

void BM_OverlapDetection(benchmark::State& state) {
    quorin::test_support::AppHarness h(1);
    h.load("DropGame");
    for (auto _ : state) detect_overlaps_2d(h.engine());
}

void BM_SequenceFrameStepNearlySolved(benchmark::State& state) {
    quorin::test_support::AppHarness h(1);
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
}  // namespace

BENCHMARK(BM_WordHuntDeal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WordHuntWholeGame)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FrameStepDragging, DropGame, "DropGame")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FrameStepDragging, DropGame_AtoZ, "DropGame_AtoZ")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OverlapDetection)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SequenceFrameStepNearlySolved)->Unit(benchmark::kMicrosecond);
