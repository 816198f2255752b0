// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include "app/scene_list.h"
#include "platform/audio/audio_system.h"
#include "platform/sdl/canvas_view.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/pointer_router.h"
#include "platform/testing/harness.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "tests/support/scene_box.h"
#include "tests/support/app_harness.h"

using namespace quorin;
using namespace quorin::sdl;

namespace {
// Canvas units to world units.
Vec2 at(float x, float y) { return {x / 108.0f, y / 108.0f}; }

using test_support::box;

// Lays out the scene for the hit tests. Positions are the centres of the boxes relative to their
// parent, and a sibling created later lies above the earlier ones, so the order of these calls
// decides what is hit.
void build_layers(Scene& scene) {
    SceneObject& canvas = scene.create_canvas();
    SceneObject& bg = box(canvas, "Background", {0, 0}, {1920, 1080});
    bg.add<Image>().raycast_target = false;
    box(canvas, "Under", {0, 0}, {400, 400}).add<Button>();
    // Covers x from 0 to 200, while Under reaches from -200 to 200.
    box(canvas, "Cover", {100, 0}, {200, 200}).add<Image>();  // blocks the right half of Under
    SceneObject& hidden = box(canvas, "Hidden", {0, 0}, {100, 100});
    hidden.add<Button>();
    // Hidden lies above Cover at the origin, so it would take the hit there if inactive objects
    // were not skipped.
    hidden.set_active(false);
    SceneObject& flat = box(canvas, "Flat", {-150, 0}, {100, 100});
    flat.add<Button>();
    // With no width it cannot be hit, even at its own centre, and Under below it gets the click.
    flat.transform().set_local_scale({0, 1, 1});  // a banner before it grows
    SceneObject& parent = box(canvas, "Parent", {-600, 300}, {200, 200});
    parent.add<Button>();
    box(parent, "Label", {0, 0}, {150, 150}).add<Image>();
    SceneObject& view = box(canvas, "View", {600, -300}, {200, 200});
    auto& scroll = view.add<ScrollView>();
    SceneObject& content = box(view, "Content", {0, 0}, {200, 200});
    scroll.content = &content;
    box(content, "Inside", {0, 0}, {100, 100}).add<Button>();
    // The view shows 100 units above and below its centre. This box spans 150 to 250, so it starts
    // wholly outside.
    box(content, "Outside", {0, 200}, {100, 100}).add<Button>();
}

struct HitTest : ::testing::Test {
    Harness h{{{"layers", build_layers}}, 1};
    void SetUp() override { ASSERT_TRUE(h.load("layers")); }
    // Gives the name of the object hit, or an empty string where there is none.
    std::string hit(Vec2 world) {
        SceneObject* o = hit_test(*h.engine().scene(), world);
        return o ? o->name() : "";
    }
};
}  // namespace

TEST_F(HitTest, FindsTheTopMostTargetAndSkipsWhatCannotBeSeen) {
    EXPECT_EQ(hit(at(-100, 0)), "Under");
    EXPECT_EQ(hit(at(150, 0)), "Cover") << "an image drawn later blocks what lies below it";
    // The origin is exactly on Cover's left edge, so the edge belongs to the box.
    EXPECT_EQ(hit(at(0, 0)), "Cover");
    EXPECT_EQ(hit(at(-150, 150)), "Under") << "the inactive object and the flattened one take nothing";
    EXPECT_EQ(hit(at(-150, 0)), "Under");
    EXPECT_EQ(hit(at(-800, -400)), "") << "the background is no raycast target";
    EXPECT_EQ(hit(at(600, -300)), "Inside");
    // The view's top edge is at -300 + 100 = -200, and this point is the centre of Outside, at
    // -300 + 200. Only the clipping keeps it from being hit.
    EXPECT_EQ(hit(at(600, -100)), "") << "content outside its scroll view is clipped away";
}

TEST_F(HitTest, EventsBubbleToTheNearestReceiver) {
    SceneObject* label = hit_test(*h.engine().scene(), at(-600, 300));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->name(), "Label");
    // Label has an Image but no Button, so the hit stops at it and receiver() climbs to the parent
    // to find the Button.
    ASSERT_NE(receiver<Button>(label), nullptr);
    EXPECT_EQ(receiver<Button>(label)->object().name(), "Parent");
}

TEST_F(HitTest, ScrollingMovesContentForDrawingAndHitting) {
    auto& view = h.get<ScrollView>("View");  // a 200-unit square around (600, -300)
    view.horizontal = false;
    view.vertical = true;
    // Content twice as tall as the view: "Inside" in its middle, "Outside" 200 units higher.
    h.object("Content").transform().set_size_delta({200, 400});
    // The content is 200 units taller than the view, so it can move 100 either way. At 1 its
    // centre drops to -400, which puts Outside at -200, covering -250 to -150 and with it the
    // point at -225.
    view.set_vertical_normalized_position(1);  // the top of the content shows
    EXPECT_EQ(hit(at(600, -225)), "Outside");
    // At 0 the content's centre rises to -200. Inside now covers -250 to -150, and Outside has
    // moved up to 0, out of the view.
    view.set_vertical_normalized_position(0);  // the bottom shows
    EXPECT_EQ(hit(at(600, -225)), "Inside");
    EXPECT_EQ(hit(at(600, -100)), "") << "nothing is hit above the view";
}

// Whatever the window's shape, a click at a button's place on screen reaches that button.
TEST(WindowHitTest, ClicksLandOnTheirButtonsAtAnyWindowSize) {
    // The sizes include windows with bars, such as 800x800 above and below and 3000x1000 at the
    // sides, where window and canvas coordinates differ by an offset.
    for (auto [w, h] : {std::pair{1280, 720}, {800, 800}, {3000, 1000}, {1024, 768}, {64, 36}, {37, 21}}) {
        quorin::test_support::AppHarness harness(3);
        Engine& engine = harness.engine();
        CanvasView view(fit_canvas(w, h));
        // The engine gets the size of the canvas and not of the window, 800x600 for an 800x800
        // window, because window_to_screen() gives pixels within the canvas.
        engine.set_screen(view.screen().width, view.screen().height);
        ASSERT_TRUE(harness.load("Initialization_1_1_AtoZ"));
        PointerRouter router(engine);
        for (const char* name : {"Upper1", "Upper4", "Lower5", "Lower9"}) {
            audio(engine).take_played();
            Vec3 world = harness.object(name).transform().position();
            Vec2 pixel = view.world_to_window(world);  // where the window shows it
            Vec2 screen;
            // Fails if the button's place falls in the bars, where there is no screen point to
            // click.
            ASSERT_TRUE(view.window_to_screen(pixel.x, pixel.y, screen)) << name << " at " << w << "x" << h;
            bool clicked = false;
            Ref<Button> b(harness.get<Button>(name));
            b->on_click.add([&] { clicked = true; }, "probe");
            // The press and release are handed over as input and take effect in the frame run
            // below. The lambda holds screen and router by reference, so both must live until that
            // frame is done.
            engine.post_input([&] {
                router.down(screen, false);
                router.up(screen, false);
            });
            harness.frame();
            EXPECT_TRUE(clicked) << name << " at " << w << "x" << h;
        }
    }
}
