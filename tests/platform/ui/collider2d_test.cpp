// SPDX-License-Identifier: Apache-2.0
#include "platform/ui/collider2d.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/testing/harness.h"

using namespace quorin;

namespace {
// Moves, disables and removes boxes on a canvas and checks which overlap events are heard, by whom
// and in what order. The Ear components write into this one list, which take() hands over and
// empties, so an expectation covers only what happened since the last take. The tests change the
// scene first and then step a frame, after which the events are looked at. The list is shared
// between tests, so the fixture clears it before loading its scene.
std::vector<std::string> heard;

// Writes "<object>[.<tag>] enter|exit <other>" for every overlap event it receives.
class Ear : public Component {
public:
    QUORIN_COMPONENT(Ear)
    explicit Ear(std::string tag = {}, bool throws = false) : tag_(std::move(tag)), throws_(throws) {}
    void on_trigger_enter(Collider2D& other) override { note("enter", other); }
    void on_trigger_exit(Collider2D& other) override { note("exit", other); }

private:
    void note(const char* what, Collider2D& other) {
        // The lookup throws before anything is written, so a throwing Ear leaves no line in the
        // list.
        if (throws_) find("nowhere");
        // With the tag "second" on object a, the line reads "a.second enter b".
        heard.push_back(object().name() + (tag_.empty() ? "" : "." + tag_) + " " + what + " " + other.object().name());
    }
    std::string tag_;
    bool throws_;
};

// Boxes of 108 x 108 canvas units (one world unit) on a canvas: "a" at the centre, "b" and
// "c" far to the right; "c" is not a trigger.
void boxes(Scene& s) {
    SceneObject& canvas = s.create_canvas();
    auto box = [&](const char* name, float x, bool trigger) -> SceneObject& {
        SceneObject& o = canvas.add_child(name);
        o.transform().place({x, 0}, {108, 108});
        o.add<Collider2D>().is_trigger = trigger;
        o.add<Ear>();
        return o;
    };
    // The centres lie 540 apart and the boxes are 108 wide, which leaves gaps of 432, so no
    // overlap exists at the start.
    box("a", 0, true);
    box("b", 540, true);
    box("c", -540, false);
}

struct Colliders : ::testing::Test {
    Harness h{{{"boxes", boxes}, {"other", [](Scene& s) { s.create("x"); }}}};
    void SetUp() override {
        heard.clear();
        ASSERT_TRUE(h.load("boxes"));
        h.frame();
        // Any event here would mean the boxes start out overlapping, and the tests below would
        // count from a wrong state.
        ASSERT_TRUE(heard.empty());
    }
    SceneObject& obj(const char* name) { return h.object(name); }
    void move(const char* name, float x, float y = 0) { obj(name).transform().set_anchored_position({x, y}); }
    std::vector<std::string> take() { return std::exchange(heard, {}); }
};
}  // namespace

TEST(Box2DOverlap, SharedEdgeIsNoOverlap) {
    const Box2D a{{0, 0}, {1, 1}};
    struct Case {
        Box2D b;
        bool overlaps;
    } cases[] = {
        {{{1, 0}, {2, 1}}, false},          // touching on the right
        {{{0, 1}, {1, 2}}, false},          // touching on the top
        {{{0.99f, 0.99f}, {2, 2}}, true},   // a corner inside
        {{{0.25f, 0.25f}, {0.5f, 0.5f}}, true},  // wholly inside
        {{{-2, -2}, {-1, -1}}, false},
    };
    for (const auto& c : cases) {
        // Each case is asked both ways round, because the answer must not depend on which box
        // comes first.
        EXPECT_EQ(a.overlaps(c.b), c.overlaps);
        EXPECT_EQ(c.b.overlaps(a), c.overlaps);
    }
}

TEST_F(Colliders, BoxFollowsTheRectangleInWorldUnits) {
    SceneObject& a = obj("a");
    a.transform().place({108, 54}, {216, 108});
    a.transform().set_pivot({0, 0});
    // With the pivot in the lower left corner, that corner sits at (108, 54). At 108 units to one
    // world unit, x runs from 1 to (108 + 216) / 108 = 3, and y from 0.5 to (54 + 108) / 108 =
    // 1.5.
    Box2D box = a.require<Collider2D>().world_box();
    EXPECT_NEAR(box.min.x, 1.0f, 1e-5);
    EXPECT_NEAR(box.max.x, 3.0f, 1e-5);
    EXPECT_NEAR(box.min.y, 0.5f, 1e-5);
    EXPECT_NEAR(box.max.y, 1.5f, 1e-5);
    // The scale works on the size: a width of 2 becomes 1 and a height of 1 becomes 2.
    a.transform().set_local_scale({0.5f, 2, 1});
    box = a.require<Collider2D>().world_box();
    EXPECT_NEAR(box.max.x - box.min.x, 1.0f, 1e-5);
    EXPECT_NEAR(box.max.y - box.min.y, 2.0f, 1e-5);
}

TEST_F(Colliders, BeginAndEndReachBothObjectsOnce) {
    // Boxes 108 wide overlap while their centres are less than 108 apart, so 60 and then 80 keep
    // one overlap going and 130 ends it.
    move("b", 60);
    h.frame();
    EXPECT_EQ(take(), (std::vector<std::string>{"a enter b", "b enter a"}));
    h.frame(3);
    move("b", 80);  // still overlapping
    h.frame();
    EXPECT_TRUE(take().empty());
    move("b", 130);  // apart
    h.frame();
    EXPECT_EQ(take(), (std::vector<std::string>{"a exit b", "b exit a"}));
    h.frame();
    EXPECT_TRUE(take().empty());
}

TEST_F(Colliders, EveryEnabledComponentOfTheObjectHears) {
    obj("a").add<Ear>("second");
    obj("a").add<Ear>("off").set_enabled(false);
    h.frame();  // the new components start
    move("b", 10);
    h.frame();
    // The listeners of a come first, in the order they were added, and then those of b; the
    // disabled one is left out.
    EXPECT_EQ(take(), (std::vector<std::string>{"a enter b", "a.second enter b", "b enter a"}));
}

TEST_F(Colliders, AFailingHandlerIsLoggedAndTheOthersStillHear) {
    obj("a").add<Ear>("bad", true);
    h.frame();
    // Lines logged so far are dropped, so the single line counted below comes from the handler
    // that throws.
    h.engine().log().take();
    move("b", 10);
    h.frame();
    EXPECT_EQ(take(), (std::vector<std::string>{"a enter b", "b enter a"}));
    auto lines = h.engine().log().take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("on_trigger_enter"), std::string::npos);
}

TEST_F(Colliders, TwoSolidCollidersDoNotReportATriggerDoes) {
    obj("a").require<Collider2D>().is_trigger = false;
    move("c", 20);  // a and c, neither a trigger
    h.frame();
    EXPECT_TRUE(take().empty());
    // b is now 20 from a and 40 from c, within reach of both. One trigger in a pair is enough, and
    // a with c stays silent even though those two overlap.
    move("b", -20);  // b (trigger) overlaps both
    h.frame();
    EXPECT_EQ(take(), (std::vector<std::string>{"a enter b", "b enter a", "b enter c", "c enter b"}));
}

TEST_F(Colliders, DisablingOrDeactivatingEndsTheOverlapAndReturningBeginsIt) {
    move("b", 10);
    h.frame();
    take();
    // Only the collider is disabled. The Ear on b stays enabled and still hears the exit, although
    // nothing moved.
    obj("b").require<Collider2D>().set_enabled(false);
    h.frame();
    EXPECT_EQ(take(), (std::vector<std::string>{"a exit b", "b exit a"}));
    obj("b").require<Collider2D>().set_enabled(true);
    h.frame();
    EXPECT_EQ(take(), (std::vector<std::string>{"a enter b", "b enter a"}));
    // The exit reaches the Ear on the deactivated object too, so both sides see a matching end to
    // their enter.
    obj("a").set_active(false);
    h.frame();
    EXPECT_EQ(take(), (std::vector<std::string>{"a exit b", "b exit a"}));
}

TEST_F(Colliders, RemovalEndsTheOverlapOnceAndAReloadForgetsIt) {
    move("b", 10);
    h.frame();
    take();
    obj("b").destroy();
    h.frame();
    // Both lines read the name of b, and one is written by its own Ear, so the destroyed object
    // has to stay alive until its exits are delivered.
    EXPECT_EQ(take(), (std::vector<std::string>{"a exit b", "b exit a"}));
    h.frame();
    EXPECT_TRUE(take().empty());
    // A reload starts from nothing: the old scene's overlaps are forgotten.
    move("c", 10);
    obj("c").require<Collider2D>().is_trigger = true;
    h.frame();
    take();
    // a and c still overlap when the scene is replaced, yet no exit is sent for the old objects.
    ASSERT_TRUE(h.load("boxes"));
    h.frame(2);
    EXPECT_TRUE(take().empty());
    ASSERT_TRUE(h.load("other"));
    h.frame();
    EXPECT_TRUE(take().empty());
}

TEST_F(Colliders, EndsComeBeforeBeginsWithinAFrame) {
    move("b", 10);
    h.frame();
    take();
    // b jumps from a onto c in one frame.
    move("a", 1000);
    move("c", 0);
    // b keeps its x of 10 here; its partner changes because a leaves and c arrives at 0 within the
    // same frame.
    move("b", 10);
    obj("c").require<Collider2D>().is_trigger = true;
    h.frame();
    EXPECT_EQ(take(), (std::vector<std::string>{"a exit b", "b exit a", "b enter c", "c enter b"}));
}

TEST(CollidersWithoutOverlaps, AnEngineWithoutTheSystemSaysSo) {
    // A bare Engine has no modules, unlike the harness, so nothing works out overlaps in it.
    Engine engine;
    engine.set_build_list({{"boxes", boxes}});
    ASSERT_TRUE(engine.load_scene_now(0));
    auto lines = engine.log().take();
    ASSERT_EQ(lines.size(), 3u);  // one per collider
    // The load succeeds all the same; each collider logs a line that names the module it needs.
    EXPECT_NE(lines[0].find("Collider2D.on_create"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("overlaps_2d_module"), std::string::npos) << lines[0];
    EXPECT_TRUE(engine.frame_systems().empty());
}
