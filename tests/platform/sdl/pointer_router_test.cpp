// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include "app/scene_list.h"
#include "platform/core/camera.h"
#include "platform/ui/pointer_router.h"
#include "platform/testing/harness.h"
#include "platform/ui/button.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "tests/support/app_harness.h"

using namespace quorin;

namespace {
// Adds a named child, places it and gives it an Image, then returns the child itself, so a caller
// can hang a control on it in the same expression. The size given here is the area the tests aim
// at.
SceneObject& box(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size) {
    SceneObject& o = parent.add_child(name);
    o.transform().place(pos, size);
    o.add<Image>();
    return o;
}

// Lays the controls out in canvas units with room between them, so a point inside one is not
// inside another. Tile is 150 wide, so a point 200 units from its centre is well outside it; Seek
// is 800 wide, which gives the slider test round fractions. Moving or resizing a box changes what
// the offsets passed to px() mean.
void build_controls(Scene& scene) {
    SceneObject& canvas = scene.create_canvas();
    box(canvas, "Left", {-500, 0}, {200, 200}).add<Button>();
    box(canvas, "Right", {500, 0}, {200, 200}).add<Button>();
    SceneObject& off = box(canvas, "Off", {0, 300}, {200, 200});
    off.add<Button>().interactable = false;
    SceneObject& tile = box(canvas, "Tile", {0, -300}, {150, 150});
    auto& t = tile.add<EventTrigger>();
    t.begin_drag.add([] {}, "begin");
    SceneObject& field = box(canvas, "Field", {-500, -350}, {300, 120});
    auto& input = field.add<InputField>();
    // The field writes what it holds into this child, which the typing test finds by its path
    // Field/Text.
    input.text_component = field.add_child("Text").add<Text>();
    SceneObject& locked = box(canvas, "Locked", {500, -350}, {300, 120});
    locked.add<InputField>().interactable = false;
    box(canvas, "Seek", {0, 100}, {800, 60}).add<Slider>();
}

// Loads the controls scene and records what its controls report, as words in the order they
// arrive. The router works on the harness's engine, so h has to be declared before it: members are
// built in that order and destroyed in the reverse one. The menu is the first scene of the list,
// index 0, where the escape test expects to land.
struct Router : ::testing::Test {
    Harness h{{{"menu", [](Scene& s) { s.create_canvas(); }}, {"controls", build_controls}}, 1};
    PointerRouter router{h.engine()};
    std::vector<std::string> events;

    void SetUp() override {
        ASSERT_TRUE(h.load("controls"));
        // Off gets a listener like the others, so that a click it should not make would show up in
        // events. The captured n points at a string literal and stays valid for as long as the
        // listener.
        for (const char* n : {"Left", "Right", "Off"})
            h.get<Button>(n).on_click.add([this, n] { events.push_back(std::string("click ") + n); }, "probe");
        auto& t = h.get<EventTrigger>("Tile");
        using K = EventTrigger::Kind;
        for (auto [k, name] : {std::pair{K::enter, "enter"}, {K::exit, "exit"}, {K::down, "down"}, {K::up, "up"},
                               {K::click, "click"}, {K::begin_drag, "begin"}, {K::drag, "drag"}, {K::end_drag, "end"}})
            t.event(k).add([this, name = std::string(name)] { events.push_back(name); }, "probe");
        auto& f = h.get<InputField>("Field");
        f.on_end_edit.add([this](std::string text) { events.push_back("end edit " + text); }, "probe");
    }
    // Screen pixels of a point given in canvas units.
    Vec2 px(const std::string& name, Vec2 d = {}) {
        // An object's position is in world units, and 108 canvas units make one of them: an offset
        // of 200 units adds 200 / 108, about 1.85, before the camera turns the sum into screen
        // pixels.
        Vec3 w = h.object(name).transform().position();
        Vec3 s = Camera::world_to_screen(h.engine().screen(), {w.x + d.x / 108, w.y + d.y / 108, 0});
        return {s.x, s.y};
    }
    // Posts the calls to the engine and runs one frame, so their effects can be checked on return.
    // Calls inside one lambda share a frame; separate input() calls fall in successive frames.
    void input(std::function<void()> fn) {
        h.engine().post_input(std::move(fn));
        h.frame();
    }
};
}  // namespace

TEST_F(Router, PressAndReleaseOnOneButtonClicksIt) {
    input([&] { router.down(px("Left"), false); });
    EXPECT_TRUE(h.get<Button>("Left").pressed()) << "pressed look while held";
    input([&] { router.up(px("Left"), false); });
    EXPECT_FALSE(h.get<Button>("Left").pressed());
    EXPECT_EQ(events, std::vector<std::string>{"click Left"});
    // Selection outlasts the press: the button stays the selected object after the pointer is up.
    EXPECT_EQ(h.engine().selected(), &h.object("Left"));
}

TEST_F(Router, ReleasingElsewhereOrOnADisabledButtonClicksNothing) {
    // Down, move and up all arrive within one frame here, so the router has to keep their order
    // and compare where the press began with where it ended.
    input([&] {
        router.down(px("Left"), false);
        router.move(px("Right"), false);
        router.up(px("Right"), false);
    });
    input([&] {
        router.down(px("Off"), false);
        router.up(px("Off"), false);
    });
    EXPECT_FALSE(h.get<Button>("Off").pressed());
    EXPECT_TRUE(events.empty());
}

// Follows one drag through all its events. The press gives enter and down; the 4 unit move gives
// nothing; the move to 200 leaves the tile, whose half width is 75, and so gives exit, begin and
// the first drag; the move to 300 gives the second drag; the release gives up and then end.
TEST_F(Router, DragGoesToTheTriggerAsTheFirstTouch) {
    input([&] { router.down(px("Tile"), false); });
    EXPECT_EQ(h.engine().pointer().touch_count, 1) << "the mouse counts as the first touch";
    input([&] { router.move(px("Tile", {4, 0}), false); });  // under the drag threshold
    input([&] { router.move(px("Tile", {200, 50}), false); });
    EXPECT_EQ(h.engine().pointer().touch_position, px("Tile", {200, 50}));
    input([&] { router.move(px("Tile", {300, 50}), false); });
    input([&] { router.up(px("Tile", {300, 50}), false); });
    EXPECT_EQ(h.engine().pointer().touch_count, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "down", "exit", "begin", "drag", "drag", "up", "end"}))
        << "the pointer left the (unmoved) tile; no click after a drag";
}

// A finger has no place on the screen before it touches or after it lifts, so enter comes with the
// press and exit follows the click. A mouse gets the same pair from moving on and off the tile
// with no button down.
TEST_F(Router, AFingerEntersOnTouchAndExitsOnLift) {
    input([&] { router.down(px("Tile"), true); });
    input([&] { router.up(px("Tile"), true); });
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
    events.clear();
    input([&] { router.move(px("Tile"), false); });  // a mouse only hovers
    input([&] { router.move(px("Left"), false); });
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "exit"}));
}

TEST(RouterScenes, HoldingTheInstructionShowsChineseUntilTheFingerLifts) {
    quorin::test_support::AppHarness h(2);
    ASSERT_TRUE(h.load("Initialization_1_1_AtoZ"));
    PointerRouter router(h.engine());
    h.frame();
    Vec3 w = h.object("Instruction").transform().position();
    Vec3 s = Camera::world_to_screen(h.engine().screen(), w);
    // Taken as a copy before the press, since the text of the object is about to change and has to
    // be compared with it twice.
    const std::string english = h.get<Text>("Instruction").text();
    h.engine().post_input([&] { router.down({s.x, s.y}, true); });
    h.frame();
    EXPECT_EQ(h.get<Text>("Instruction").font.name, "Noto Sans CJK TC");
    EXPECT_NE(h.get<Text>("Instruction").text(), english);
    h.engine().post_input([&] { router.up({s.x, s.y}, true); });
    h.frame();
    EXPECT_EQ(h.get<Text>("Instruction").text(), english);
}

// Text goes in commit by commit and comes out by whole characters: after a, é and 字, one backspace
// removes all three bytes of 字 and leaves aé. Removing a single byte would leave broken UTF-8
// behind.
TEST_F(Router, TypingGoesToTheFocusedFieldUntilEnterOrAClickElsewhere) {
    input([&] {
        router.down(px("Field"), false);
        router.up(px("Field"), false);
    });
    ASSERT_EQ(router.focused(), &h.get<InputField>("Field"));
    input([&] { router.text("a"); });
    input([&] { router.text("é"); });  // one UTF-8 commit of an input method
    input([&] { router.text("字"); });
    input([&] { router.backspace(); });
    EXPECT_EQ(h.get<InputField>("Field").text(), "aé");
    EXPECT_EQ(h.get<Text>("Field/Text").text(), "aé");
    input([&] { router.end_edit(); });
    EXPECT_EQ(router.focused(), nullptr);
    input([&] { router.text("x"); });
    EXPECT_EQ(h.get<InputField>("Field").text(), "aé") << "no field, no typing";

    // Focusing the field again keeps its text, so the second end of editing reports aé once more.
    // The press on Left is enough to end it; with no release there, no click is recorded.
    input([&] { router.down(px("Field"), false); });
    input([&] { router.up(px("Field"), false); });
    input([&] { router.down(px("Left"), false); });  // leaving the field ends its editing
    EXPECT_EQ(router.focused(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"end edit aé", "end edit aé"}));
}

TEST_F(Router, ALockedFieldTakesNoFocus) {
    input([&] { router.down(px("Locked"), false); });
    EXPECT_EQ(router.focused(), nullptr);
    input([&] { router.text("a"); });
    EXPECT_EQ(h.get<InputField>("Locked").text(), "");
}

// The value is the pointer's place along the 800 unit width, counted from the left edge at -400:
// -200 gives 200 / 800 = 0.25 and 300 gives 700 / 800 = 0.875. At 900 the pointer is beyond the
// right edge and the value stops at 1, while the slider stays held until the release.
TEST_F(Router, TheSliderFollowsThePointerWhileHeld) {
    auto& seek = h.get<Slider>("Seek");
    input([&] { router.down(px("Seek", {-200, 0}), false); });
    EXPECT_TRUE(seek.held);
    EXPECT_NEAR(seek.value(), 0.25f, 1e-3);
    input([&] { router.move(px("Seek", {300, 0}), false); });
    EXPECT_NEAR(seek.value(), 0.875f, 1e-3);
    input([&] { router.move(px("Seek", {900, 0}), false); });
    EXPECT_FLOAT_EQ(seek.value(), 1);
    input([&] { router.up(px("Seek", {900, 0}), false); });
    EXPECT_FALSE(seek.held);
}

TEST_F(Router, EscapeLeavesAnExerciseForTheMenuOnly) {
    input([&] { router.escape(); });
    EXPECT_EQ(h.engine().active_scene_index(), 0);
    // A second escape, now in the menu, must change nothing.
    input([&] { router.escape(); });
    EXPECT_EQ(h.engine().active_scene_index(), 0);
    EXPECT_EQ(h.engine().scene()->name(), "menu");
}
