// SPDX-License-Identifier: Apache-2.0
// What a child sees besides the judging: the chosen capital, the focused blank, the idle drag
// tiles' wiggle, and the drag scenes' side panels apart from each other and the top corner.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/scene_list.h"
#include "platform/core/world_rect.h"
#include "platform/testing/harness.h"
#include "platform/ui/button.h"
#include "platform/ui/chosen_mark.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/idle_wiggle.h"
#include "platform/ui/scene_walk.h"
#include "platform/ui/text.h"
#include "tests/support/app_harness.h"

using namespace quorin;

namespace {

// Drives whole app scenes by object name through the app harness and reads back what shows on
// screen: choice marks and their rings, focus frames, scales, drawing order and world rectangles.
// The letters are read from the loaded scene, so the helpers below find the small letter that goes
// with a capital instead of relying on a fixed layout. Marks, frames and rings are checked after a
// tap, with a frame run first where the change may need one. The tile tests measure over time or
// in the middle of a drag, because the effect is gone again once the tile is at rest.
bool chosen(Harness& h, const std::string& ref) { return h.get<ChosenMark>(ref).chosen(); }
bool ring_shown(Harness& h, const std::string& ref) { return h.object(ref + "/Chosen").active_self(); }

// The button among `candidates` showing `text`.
std::string showing(Harness& h, const std::string& text, const std::string& prefix, int from, int to) {
    // Both ends of the range count, and the first match wins.
    for (int k = from; k <= to; ++k)
        if (h.get<Text>(prefix + std::to_string(k)).text() == text) return prefix + std::to_string(k);
    // ADD_FAILURE marks the test failed without leaving the function, which has to return a
    // string; the first candidate is handed back so that the caller still has a name to tap.
    ADD_FAILURE() << "nothing shows " << text;
    return prefix + std::to_string(from);
}
// Turns a capital into its small letter by the ASCII distance of 32, 'A' (65) to 'a' (97), then
// looks for the object showing it. It holds for A to Z and needs a text that is not empty, as
// at(0) throws on an empty one.
std::string small_of(Harness& h, const std::string& capital, const std::string& prefix, int from, int to) {
    return showing(h, std::string(1, static_cast<char>(h.get<Text>(capital).text().at(0) + 32)), prefix, from, to);
}

TEST(ChosenCapital, PairMatchingShowsTheLastTappedCapitalUntilItsPairIsMade) {
    quorin::test_support::AppHarness h(11);
    ASSERT_TRUE(h.load("Initialization_1_1_AtoZ"));
    EXPECT_FALSE(chosen(h, "Upper1"));
    EXPECT_FALSE(ring_shown(h, "Upper1"));
    h.tap("Upper1");
    EXPECT_TRUE(chosen(h, "Upper1"));
    EXPECT_TRUE(ring_shown(h, "Upper1"));
    EXPECT_GT(h.object("Upper1").transform().local_scale().x, 1.0f) << "raised";
    h.tap("Upper2");
    EXPECT_FALSE(chosen(h, "Upper1")) << "another capital takes the choice";
    // Compared exactly: the scale has to return to 1, not just near it, or repeated choosing could
    // leave a capital slightly larger.
    EXPECT_EQ(h.object("Upper1").transform().local_scale().x, 1.0f);
    EXPECT_TRUE(chosen(h, "Upper2"));
    // A wrong small letter leaves the choice; the right one makes the pair (the capital goes).
    const std::string right = small_of(h, "Upper2", "Lower", 1, 9);
    // Both names are looked up before any small letter is tapped, while both capitals are still
    // there to be read. The small letter of Upper1 is certain to be on screen and wrong for
    // Upper2.
    const std::string wrong = small_of(h, "Upper1", "Lower", 1, 9);
    h.tap(wrong);
    EXPECT_TRUE(chosen(h, "Upper2"));
    h.tap(right);
    h.frame();
    // resolve is used here because the object is expected to be missing and the answer wanted is
    // null.
    EXPECT_EQ(h.resolve("Upper2"), nullptr);
    // The choice does not fall back to the capital chosen earlier once the pair is made.
    EXPECT_FALSE(chosen(h, "Upper1"));
}

// Capitals and small letters share one name prefix in this scene: the capital is texts1 and its
// partner is searched among texts6 to texts10. Unlike in pair matching, the capital stays after
// the match, so its mark and ring can still be read and must be off.
TEST(ChosenCapital, LineMatchingUnchoosesOnceTheLineIsDrawn) {
    quorin::test_support::AppHarness h(12);
    ASSERT_TRUE(h.load("Initialization_6_3"));
    h.tap("texts1");
    EXPECT_TRUE(chosen(h, "texts1"));
    h.tap(small_of(h, "texts1", "texts", 6, 10));
    h.frame();
    EXPECT_FALSE(chosen(h, "texts1"));
    EXPECT_FALSE(ring_shown(h, "texts1"));
    EXPECT_EQ(h.object("texts1").child(0).name(), "Line") << "the join keeps its place among the children";
}

// Choosing a second capital moves the choice without any small letter being tapped; the match is
// then made with the second one, its partner being among letterButtons5 to 8.
TEST(ChosenCapital, PictureMatchingUnchoosesOnceItsJoinIsDrawn) {
    quorin::test_support::AppHarness h(5);
    ASSERT_TRUE(h.load("Initialization_3_2"));
    h.tap("letterButtons1");
    EXPECT_TRUE(chosen(h, "letterButtons1"));
    h.tap("letterButtons2");
    EXPECT_FALSE(chosen(h, "letterButtons1"));
    h.tap(small_of(h, "letterButtons2", "letterButtons", 5, 8));
    h.frame();
    EXPECT_FALSE(chosen(h, "letterButtons2"));
}

// Walks the focus from no blank to the first, to the second and back to none. Both frames are
// checked after each tap, so a frame left behind on the old blank fails as well as one missing on
// the new.
TEST(FocusedBlank, IsFramedWhileItHasTheFocus) {
    quorin::test_support::AppHarness h(9);
    ASSERT_TRUE(h.load("Initialization_3_1"));
    EXPECT_FALSE(h.object("Answer0/Focus").active_self());
    h.tap("Answer0");
    h.frame();
    EXPECT_TRUE(h.object("Answer0/Focus").active_self());
    EXPECT_FALSE(h.object("Answer1/Focus").active_self());
    h.tap("Answer1");
    h.frame();
    EXPECT_FALSE(h.object("Answer0/Focus").active_self()) << "the frame follows the focus";
    EXPECT_TRUE(h.object("Answer1/Focus").active_self());
    // Ending the edit takes the focus away without giving it to another blank, so no frame may
    // remain.
    h.endedit("Answer1");
    h.frame();
    EXPECT_FALSE(h.object("Answer1/Focus").active_self());
}

// Tile5 is the one watched, while the drag further down moves Tile6: dragging one tile holds back
// the hint of another.
float tile_scale(Harness& h) { return h.object("Tile5").transform().local_scale().x; }
// Steps frame by frame and keeps the peak, since a wiggle has come and gone by the time a single
// reading at the end is taken. A result of exactly 1 means the tile did not grow in any frame;
// shrinking would go unnoticed.
float biggest_scale_during(Harness& h, double seconds) {
    float most = 0;
    for (double t = 0; t < seconds; t += Harness::kFrame) {
        h.frame();
        most = std::max(most, tile_scale(h));
    }
    return most;
}

TEST(IdleTiles, WiggleAfterFourSecondsWithoutADragAndNotBefore) {
    quorin::test_support::AppHarness h(3);
    ASSERT_TRUE(h.load("DropGame"));
    EXPECT_EQ(biggest_scale_during(h, IdleWiggle::kIdleAfter - 0.1), 1.0f) << "no hint before the wait is over";
    // The two stretches follow on from each other: 0.1 s short of the wait, then 0.3 s more, which
    // ends about 0.2 s past it.
    EXPECT_GT(biggest_scale_during(h, 0.3), 1.0f) << "a hint once it is";
    h.wait(IdleWiggle::kLength);
    EXPECT_EQ(tile_scale(h), 1.0f) << "a short hint, then still again";
    // A drag restarts the wait.
    h.wait(IdleWiggle::kIdleAfter - 1.0);
    // The tile is dragged to where it already lies, so what restarts the wait is the drag itself
    // and not a change of place.
    h.drag("Tile6", h.object("Tile6").transform().position());
    EXPECT_EQ(biggest_scale_during(h, IdleWiggle::kIdleAfter - 0.2), 1.0f);
    EXPECT_GT(biggest_scale_during(h, 0.4), 1.0f);
}

// The order the scene's first canvas is drawn in (and hit in, the last drawn first).
std::vector<std::string> drawn(Harness& h) {
    // Names are collected instead of pointers so that two orders can be compared with == and
    // printed when they differ.
    std::vector<std::string> names;
    const SceneObject* canvas = h.engine().scene()->roots().front();
    walk(*h.engine().scene(), [&](SceneObject& o, const Placement&) {
        // The walk covers the whole scene; climbing to the root keeps just the objects under the
        // first canvas.
        const SceneObject* root = &o;
        while (root->parent()) root = root->parent();
        if (root == canvas) names.push_back(o.name());
    });
    return names;
}

// A tile being dragged is drawn over its neighbours, the panels and the slots, and drops back
// into its place in the order once let go.
TEST(DraggedTile, IsDrawnLastWhileItMovesAndInItsPlaceOnceLetGo) {
    quorin::test_support::AppHarness h(3);
    ASSERT_TRUE(h.load("DropGame"));
    const std::vector<std::string> at_rest = drawn(h);
    // If Tile6 were last at rest, finding it last during the drag would prove nothing.
    ASSERT_NE(at_rest.back(), "Tile6");
    // The drag is sent as single events, with end_drag held back, so that the order can be read
    // while the tile is still in the air.
    ASSERT_TRUE(h.pointer(EventTrigger::Kind::begin_drag, "Tile6"));
    ASSERT_TRUE(h.pointer(EventTrigger::Kind::drag, "Tile6"));
    std::vector<std::string> moving = drawn(h);
    // The tile and its text come last; nothing else changed place.
    auto tile = std::find(moving.begin(), moving.end(), "Tile6");
    ASSERT_NE(tile, moving.end());
    // For each name after the tile, climbs the parents until Tile6 is met. Reaching the root
    // without meeting it means that something else is drawn on top.
    EXPECT_TRUE(std::all_of(std::next(tile), moving.end(), [&](const std::string& n) {
        SceneObject& o = h.object(n);
        for (const SceneObject* p = &o; p; p = p->parent())
            if (p == &h.object("Tile6")) return true;
        return false;
    })) << "only the tile's own parts are drawn after it";
    // The lift must neither drop an object from the drawing nor draw one twice.
    EXPECT_EQ(moving.size(), at_rest.size());
    ASSERT_TRUE(h.pointer(EventTrigger::Kind::end_drag, "Tile6"));
    EXPECT_EQ(drawn(h), at_rest);
}

// The parameter is the screen width; the height is 1080 throughout, so 1440 gives 4:3.
class DropPanels : public ::testing::TestWithParam<int> {};

TEST_P(DropPanels, FacesApartAndClearOfTheMenuButtonAndLabel) {
    for (const char* scene : {"DropGame", "DropGame_AtoZ"}) {
        quorin::test_support::AppHarness h(3);
        // Set before the load, so that the scene is laid out for this shape from the start.
        h.engine().set_screen(GetParam(), 1080);
        ASSERT_TRUE(h.load(scene));
        SCOPED_TRACE(scene);
        const WorldRect left = world_rect(h.object("Left/Face"));
        const WorldRect right = world_rect(h.object("Right/Face"));
        EXPECT_LT(left.max.x, right.min.x) << "no double band";
        for (const char* top : {"Menu", "Instruction"})
            for (const WorldRect& face : {left, right})
                EXPECT_TRUE(intersect(face, world_rect(h.object(top))).empty()) << top;
        // Every holder and slot stays on its own face.
        for (int n = 5; n <= 16; ++n) {
            const WorldRect o = world_rect(h.object("Orange" + std::to_string(n)));
            const WorldRect b = world_rect(h.object("Blue" + std::to_string(n)));
            // The rectangles lie square to the axes, so having both opposite corners inside the
            // face puts the whole holder inside it.
            EXPECT_TRUE(left.contains(o.min) && left.contains(o.max)) << n;
            EXPECT_TRUE(right.contains(b.min) && right.contains(b.max)) << n;
        }
    }
}

// 4:3, 16:9 and 19.5:9.
INSTANTIATE_TEST_SUITE_P(Shapes, DropPanels, ::testing::Values(1440, 1920, 2340));

}  // namespace
