// SPDX-License-Identifier: Apache-2.0
// Every object a finger can reach on every exercise scene and on the recording, screenshot and
// progress screens is big enough for a small child and clear of the screen edge, on a 4:3, a
// 16:9 and a 19.5:9 screen; the letter grids are the exceptions (see least_of). The instruction
// label, held to hear it in Chinese, and its speaker are targets like any other.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/scene_list.h"
#include "platform/audio/audio_system.h"
#include "platform/core/scene.h"
#include "platform/fsm/variables.h"
#include "platform/core/world_rect.h"
#include "platform/testing/harness.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_fit.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/input_field.h"
#include "platform/ui/on_screen_keyboard.h"
#include "scenes/exercise_table.h"
#include "tests/support/app_harness.h"

using namespace quorin;

namespace {

bool reachable(const SceneObject& o) {
    if (!o.active_in_hierarchy()) return false;
    if (const auto* b = o.get<Button>()) return b->interactable;
    return o.get<InputField>() || o.get<EventTrigger>();
}

void collect(SceneObject& o, std::vector<SceneObject*>& out) {
    if (!o.active_in_hierarchy() || o.transform().local_scale().x == 0) return;
    if (reachable(o)) out.push_back(&o);
    for (SceneObject* c : o.children()) collect(*c, out);
}

// The least width and height of a target. The letter grids are the exceptions to 120: the
// crossword's cells are 100 a side; the word hunt's 12 rows fill the height (90 each) and reach
// its top and bottom edges, and its cells are as wide as they are high on a 4:3 screen and 100
// or wider from 16:10 on.
struct Least {
    float w, h;
    bool to_top_and_bottom = false;
};
Least least_of(const SceneObject& o) {
    if (o.parent() && o.parent()->name() == "Puzzle") return {100, 100};
    if (o.parent() && o.parent()->name() == "Field") {
        const float w = o.engine().canvas_width() >= 1728 ? 100 : 90;
        return {w, kCanvasHeight / 12, true};
    }
    return {120, 120};
}

// A window of that width and 1080 high shows the canvas in the part that fit_canvas gives it:
// the engine's screen is that part.
void show_in_window(Harness& h, int width) {
    const PixelRect canvas = fit_canvas(width, 1080);
    h.engine().set_screen(canvas.w, canvas.h);
}

// A scene as it is looked at: every exercise as it opens, and the screens a child reaches from
// the menu cards that lay out from the width, the recording screen also while it records (the
// stop button, the light and the time) and once a recording can be shared.
struct Shown {
    std::string scene;
    std::string state;  // what was done after it opened, for the messages
    std::function<void(Harness&)> then;
};
std::vector<Shown> shaped_scenes() {
    std::vector<Shown> shown;
    for (const frame::Exercise& row : scenes::exercise_table()) shown.push_back({std::string(row.name), "", {}});
    for (const char* screen : {"recording", "screenshot", "progress"}) shown.push_back({screen, "", {}});
    shown.push_back({"recording", " recording", [](Harness& h) { ASSERT_TRUE(h.tap("WithSound")); }});
    shown.push_back({"recording", " with a recording to share", [](Harness& h) {
                         global_variables(h.engine()).set("SharePath", FsmValue(std::string("kept.mp4")));
                     }});
    return shown;
}

// The harness on `shown` in a window of `width` by 1080, two frames after it was shown.
std::unique_ptr<quorin::test_support::AppHarness> show(const Shown& shown, int width) {
    auto h = std::make_unique<quorin::test_support::AppHarness>(4);
    show_in_window(*h, width);
    EXPECT_TRUE(h->load(shown.scene));
    if (shown.then) shown.then(*h);
    h->frame(2);
    return h;
}

// True when one object lies inside the other's subtree: a blank's frame and its field are one target.
bool related(const SceneObject& a, const SceneObject& b) {
    for (const SceneObject* p = &a; p; p = p->parent())
        if (p == &b) return true;
    for (const SceneObject* p = &b; p; p = p->parent())
        if (p == &a) return true;
    return false;
}

class TouchTargets : public ::testing::TestWithParam<int> {};

TEST_P(TouchTargets, BigEnoughAndClearOfTheEdges) {
    for (const Shown& shown : shaped_scenes()) {
        const std::string name = shown.scene + shown.state;
        auto hp = show(shown, GetParam());
        Harness& h = *hp;
        const float half_w = h.engine().canvas_width() / 2 * kWorldPerCanvas, half_h = kCanvasHeight / 2 * kWorldPerCanvas;
        const float edge = 40 * kWorldPerCanvas;
        std::vector<SceneObject*> targets;
        for (SceneObject* root : h.engine().scene()->roots()) collect(*root, targets);
        ASSERT_FALSE(targets.empty()) << name;
        if (frame::find_exercise(shown.scene)) {
            for (const char* top : {"Instruction", "Speaker"})
                EXPECT_EQ(std::count(targets.begin(), targets.end(), &h.object(top)), 1) << name << " / " << top;
        }
        for (SceneObject* t : targets) {
            SCOPED_TRACE(name + " / " + t->name());
            const WorldRect r = world_rect(*t);
            const Least least = least_of(*t);
            EXPECT_GE((r.max.x - r.min.x) / kWorldPerCanvas + 0.01f, least.w);
            EXPECT_GE((r.max.y - r.min.y) / kWorldPerCanvas + 0.01f, least.h);
            EXPECT_GE(r.min.x, -half_w + edge - 1e-4f);
            EXPECT_LE(r.max.x, half_w - edge + 1e-4f);
            const float top_edge = least.to_top_and_bottom ? 0 : edge;
            EXPECT_GE(r.min.y, -half_h + top_edge - 1e-4f);
            EXPECT_LE(r.max.y, half_h - top_edge + 1e-4f);
        }
    }
}

// Two targets that overlap take each other's taps and hide each other: no scene has any, on any
// shape. The word hunt's cells touch edge to edge, which is not overlapping.
TEST_P(TouchTargets, NoTwoTargetsOverlap) {
    for (const Shown& shown : shaped_scenes()) {
        const std::string name = shown.scene + shown.state;
        auto hp = show(shown, GetParam());
        Harness& h = *hp;
        std::vector<SceneObject*> targets;
        for (SceneObject* root : h.engine().scene()->roots()) collect(*root, targets);
        constexpr float kTouching = 0.5f * kWorldPerCanvas;  // rounding of the layout
        for (std::size_t i = 0; i < targets.size(); ++i)
            for (std::size_t j = i + 1; j < targets.size(); ++j) {
                if (related(*targets[i], *targets[j])) continue;
                const WorldRect both = intersect(world_rect(*targets[i]), world_rect(*targets[j]));
                const bool apart = both.empty() || std::min(both.max.x - both.min.x, both.max.y - both.min.y) < kTouching;
                EXPECT_TRUE(apart) << name << ": " << targets[i]->name() << " and " << targets[j]->name()
                                   << " overlap by " << (both.max.x - both.min.x) / kWorldPerCanvas << " x "
                                   << (both.max.y - both.min.y) / kWorldPerCanvas;
            }
    }
}

// The on-screen keyboard moves the scene up to uncover a low blank; the menu button and the
// speaker move onto the keyboard's strip above its keys, in sight and in reach and over nothing of
// the scene: the speaker says the instruction without ending the typing, the menu button takes the
// child home.
TEST_P(TouchTargets, TheMenuButtonAndSpeakerStayInReachWhileTheKeyboardIsUp) {
    int moved = 0;
    for (const frame::Exercise& row : scenes::exercise_table()) {
        quorin::test_support::AppHarness h(4);
        show_in_window(h, GetParam());
        ASSERT_TRUE(h.load(row.name));
        h.frame(2);
        SceneObject* lowest = nullptr;
        h.engine().scene()->visit([&](SceneObject& o) {
            const InputField* f = o.get<InputField>();
            if (f && f->can_edit() && o.get<EventTrigger>() &&
                (!lowest || world_rect(o).min.y < world_rect(*lowest).min.y))
                lowest = &o;
        });
        if (!lowest) continue;
        SCOPED_TRACE(row.name);
        h.tap(lowest->name());  // a blank takes the press; it has no button for the click
        h.wait(KeyboardSlide::kSeconds);
        OnScreenKeyboard* keyboard = OnScreenKeyboard::find(h.engine());
        ASSERT_TRUE(keyboard && keyboard->shown());
        if (keyboard->shift() > 0) ++moved;
        const WorldRect panel = world_rect(h.object("KeyboardPanel"));
        const float keys_top = world_rect(h.object("Key_A")).max.y;
        const float half_width = h.engine().canvas_width() / 2 * kWorldPerCanvas;
        for (const char* name : {"Menu", "Speaker"}) {
            const WorldRect r = world_rect(h.object(name));
            EXPECT_GE(r.min.y, keys_top) << name;
            EXPECT_LE(r.max.y, panel.max.y) << name;
            EXPECT_GE(r.min.x, -half_width + 40 * kWorldPerCanvas - 1e-4f) << name;
            EXPECT_GE(std::min(r.max.x - r.min.x, r.max.y - r.min.y), 120 * kWorldPerCanvas - 1e-4f) << name;
        }
        audio(h.engine()).take_played();
        ASSERT_TRUE(h.tap("Speaker"));
        EXPECT_FALSE(audio(h.engine()).take_played().empty()) << "the instruction is said";
        EXPECT_TRUE(keyboard->shown()) << "and the typing goes on";
        ASSERT_TRUE(h.tap("Menu"));
        h.frame();
        EXPECT_EQ(h.engine().scene()->name(), "menu");
    }
    EXPECT_GT(moved, 0) << "some scene has a blank the keyboard would cover";
}

// 4:3, 3:2, 16:10, 16:9 and 19.5:9.
INSTANTIATE_TEST_SUITE_P(Screens, TouchTargets, ::testing::Values(1440, 1620, 1728, 1920, 2340));

}  // namespace
