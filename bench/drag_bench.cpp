// Build and start of both letter-arranging scenes, an idle frame step, a frame step with a drag
// in progress (the tile crossing in and out of a slot, overlap detection included) and the
// overlap detection of one frame on its own.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/testing/harness.h"
#include "platform/ui/collider2d.h"
#include "platform/ui/event_trigger.h"
#include "scenes/drop_game_scenes.h"

using namespace quorin;

namespace {
std::vector<SceneEntry> scenes() {
    return {{"menu", [](Scene&) {}},
            {"DropGame", scenes::build_DropGame},
            {"DropGame_AtoZ", scenes::build_DropGame_AtoZ}};
}

Harness& harness() {
    static Harness h(scenes(), 1);
    return h;
}

void each_scene(benchmark::internal::Benchmark* b) { b->Arg(1)->Arg(2); }

void BM_BuildAndStart(benchmark::State& state) {
    Harness& h = harness();
    const int index = static_cast<int>(state.range(0));
    state.SetLabel(h.engine().build_list()[index].name);
    for (auto _ : state) h.engine().load_scene_now(index);
}

void BM_FrameStepIdle(benchmark::State& state) {
    Harness& h = harness();
    const int index = static_cast<int>(state.range(0));
    state.SetLabel(h.engine().build_list()[index].name);
    h.engine().load_scene_now(index);
    for (auto _ : state) h.engine().step(Harness::kFrame);
}

// Tile5 held by a finger that moves onto Blue5 and off it on alternate frames.
void BM_FrameStepDragging(benchmark::State& state) {
    Harness& h = harness();
    const int index = static_cast<int>(state.range(0));
    state.SetLabel(h.engine().build_list()[index].name);
    Engine& e = h.engine();
    e.load_scene_now(index);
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
    Harness& h = harness();
    h.engine().load_scene_now(1);
    for (auto _ : state) detect_overlaps_2d(h.engine());
}
}  // namespace

BENCHMARK(BM_BuildAndStart)->Apply(each_scene)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameStepIdle)->Apply(each_scene)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameStepDragging)->Apply(each_scene)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OverlapDetection)->Unit(benchmark::kMicrosecond);
