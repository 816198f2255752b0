// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include "platform/core/engine.h"

using namespace quorin;

namespace {
// Checks the layout arithmetic from screen to canvas to world. The screen or room decides the
// canvas size, anchors, pivot and offsets place a rectangle inside its parent, and the canvas
// scale of 1/108 turns canvas units into world units. The fixture loads an empty scene and creates
// its canvas; a test that loads again must fetch a new canvas, as the old pointer belongs to the
// previous scene.
struct Layout : ::testing::Test {
    Engine engine;
    SceneObject* canvas = nullptr;
    void SetUp() override {
        engine.set_build_list({{"t", [](Scene&) {}}});
        engine.load_scene_now(0);
        canvas = &engine.scene()->create_canvas();
    }
};
void expect_vec(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
}
}  // namespace

TEST_F(Layout, TheCanvasFollowsAScreenSetNow) {
    engine.set_screen(1440, 1080);
    expect_vec(canvas->transform().size(), {1440, 1080});
    EXPECT_FLOAT_EQ(engine.canvas_width(), 1440);
    // At this scale the canvas height of 1080 units is 10 world units.
    EXPECT_FLOAT_EQ(canvas->transform().lossy_scale().x, 1.0f / 108);
}

TEST_F(Layout, ASceneKeepsTheShapeItWasBuiltForInAWindowsRoomAndTheNextTakesTheRooms) {
    expect_vec(canvas->transform().size(), {1920, 1080});
    // A 4:3 room under a 16:9 scene: the scene is shown whole, 1440 pixels wide.
    engine.set_room(1440, 1080);
    EXPECT_FLOAT_EQ(engine.canvas_width(), 1920);
    // The scene keeps 16:9, so a width of 1440 allows a height of 1440 * 9 / 16 = 810.
    EXPECT_EQ(engine.screen(), (ScreenSize{1440, 810}));
    expect_vec(canvas->transform().size(), {1920, 1080});

    ASSERT_TRUE(engine.load_scene_now(0));
    canvas = &engine.scene()->create_canvas();
    // The newly loaded scene takes the 4:3 shape of the room, so its canvas is 1440 wide and no
    // longer 1920.
    EXPECT_FLOAT_EQ(engine.canvas_width(), 1440);
    EXPECT_EQ(engine.screen(), (ScreenSize{1440, 1080}));
    expect_vec(canvas->transform().size(), {1440, 1080});
    EXPECT_FLOAT_EQ(canvas->transform().lossy_scale().x, 1.0f / 108);
}

// The tighter side decides: in 2340x1080 a 4:3 shape is limited by the height, giving 1080 * 4 / 3
// = 1440. For 1x1 at 2.4 the height would be about 0.42 and is raised to 1.
TEST(FitShape, TheLargestSizeOfTheShapeInTheRoom) {
    struct Case {
        ScreenSize room;
        float aspect;
        ScreenSize want;
    } cases[] = {
        {{1920, 1080}, 16.0f / 9, {1920, 1080}},  // the same shape fills it
        {{1440, 1080}, 16.0f / 9, {1440, 810}},   // wider: bars above and below
        {{2340, 1080}, 4.0f / 3, {1440, 1080}},   // narrower: bars at the sides
        {{1, 1}, 2.4f, {1, 1}},                   // never below one pixel
        {{800, 600}, 0, {800, 600}},              // no shape: the room
    };
    for (const Case& c : cases) EXPECT_EQ(fit_shape(c.room, c.aspect), c.want) << c.room.width << "x" << c.room.height;
}

// The first row of fields is what a case sets, the second what it expects. The cases are filled by
// position, so the field order matters.
struct AnchorCase {
    Vec2 anchor_min, anchor_max, pivot, anchored, size_delta;
    Vec2 local, size, offset_min, offset_max;
};

// Worked for the top-left case: the anchor lies at (-960, 540) from the canvas centre, and adding
// (110, -110) gives (-850, 430). Half the size of 140 is 70, so the offsets run from (40, -180) to
// (180, -40). When stretched, the size is the anchor span times the parent size plus the size
// delta.
TEST_F(Layout, AnchorsPivotAndOffsets) {
    const AnchorCase cases[] = {
        // centred: the pivot sits at the anchored position
        {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 20}, {100, 50}, {10, 20}, {100, 50}, {-40, -5}, {60, 45}},
        // top-left corner anchor, pivot centre
        {{0, 1}, {0, 1}, {.5f, .5f}, {110, -110}, {140, 140}, {-850, 430}, {140, 140}, {40, -180}, {180, -40}},
        // stretched over the whole canvas
        {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0}, {1920, 1080}, {0, 0}, {0, 0}},
        // bottom-left pivot
        {{.5f, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, {200, 100}, {0, 0}, {200, 100}, {0, 0}, {200, 100}},
    };
    for (const auto& c : cases) {
        SceneObject& o = canvas->add_child("o");
        Transform& t = o.transform();
        t.set_anchors(c.anchor_min, c.anchor_max);
        t.set_pivot(c.pivot);
        t.set_anchored_position(c.anchored);
        t.set_size_delta(c.size_delta);
        Vec3 lp = t.local_position();
        expect_vec({lp.x, lp.y}, c.local);
        expect_vec(t.size(), c.size);
        expect_vec(t.offset_min(), c.offset_min);
        expect_vec(t.offset_max(), c.offset_max);
        // Setting the offsets back reproduces the same rectangle.
        Vec2 omin = t.offset_min(), omax = t.offset_max();
        // Spoils the size first, so that the two offset setters have to restore both size and
        // position themselves.
        t.set_size_delta({1, 1});
        t.set_offset_min(omin);
        t.set_offset_max(omax);
        expect_vec(t.size_delta(), c.size_delta);
        expect_vec(t.anchored_position(), c.anchored);
    }
}

TEST_F(Layout, WorldPositionIsCanvasUnitsOver108) {
    SceneObject& a = canvas->add_child("a");
    a.transform().place({216, -108}, {10, 10});
    Vec3 w = a.transform().position();
    EXPECT_NEAR(w.x, 2, 1e-5);
    EXPECT_NEAR(w.y, -1, 1e-5);
    a.transform().set_position({-1, 0.5f, 0});
    // The way back multiplies by 108: -1 becomes -108 and 0.5 becomes 54.
    expect_vec(a.transform().anchored_position(), {-108, 54});
}

TEST_F(Layout, FlatParentScaleKeepsTheChildCoordinate) {
    SceneObject& banner = canvas->add_child("banner");
    // With an x scale of 0, every child x lands on the same world x, so no local x can be worked
    // out from a world position.
    banner.transform().set_local_scale({0, 1, 0});
    SceneObject& star = banner.add_child("star");
    star.transform().place({50, 50}, {10, 10});
    star.transform().set_position({1, 1, 0});
    EXPECT_FLOAT_EQ(star.transform().anchored_position().x, 50);  // x cannot be solved: kept
    EXPECT_NEAR(star.transform().anchored_position().y, 108, 1e-3);
}
