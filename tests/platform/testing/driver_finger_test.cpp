// SPDX-License-Identifier: Apache-2.0
// touch, slide and screen_rect: the driver's finger meets what a finger on the window meets.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "platform/core/scene.h"
#include "platform/testing/driver.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "tests/support/scene_box.h"

using namespace quorin;
using nlohmann::json;

namespace {

using test_support::box;

// Back and Under lie below a panel that starts closed (zero scale) and whose veil covers the
// whole canvas once it opens; a slider sits under the veil too; a scroll view holds Far.
void build(Scene& scene) {
    SceneObject& canvas = scene.create_canvas();
    box(canvas, "Background", {0, 0}, {1920, 1080}).add<Image>().raycast_target = false;
    box(canvas, "Back", {-600, 0}, {200, 200}).add<Button>();
    box(canvas, "Under", {300, 0}, {100, 100}).add<Button>();
    Slider& volume = box(canvas, "Volume", {0, 300}, {800, 40}).add<Slider>();
    volume.max_value = 10;
    SceneObject& view = box(canvas, "View", {0, -400}, {400, 200});
    auto& scroll = view.add<ScrollView>();
    SceneObject& content = box(view, "Content", {0, 0}, {800, 200});
    scroll.content = &content;
    box(content, "Far", {300, 0}, {100, 100}).add<Button>();
    SceneObject& panel = box(canvas, "Panel", {0, 0}, {10, 10});
    panel.transform().set_local_scale({0, 0, 0});
    box(panel, "Veil", {0, 0}, {1920, 1080}).add<Image>();
    box(panel, "Inside", {300, 0}, {100, 100}).add<Button>();
}

struct DriverFinger : ::testing::Test {
    Harness h{{{"finger", build}}, 1};
    Driver d{h};
    std::map<std::string, int> clicks;
    void SetUp() override {
        ASSERT_TRUE(h.load("finger"));
        for (const char* name : {"Back", "Under", "Inside", "Far"})
            h.get<Button>(name).on_click.add([this, name] { ++clicks[name]; }, "count");
    }
    void open_panel() { h.object("Panel").transform().set_local_scale({1, 1, 1}); }
    json run(const std::string& line) {
        json a = d.handle(line);
        EXPECT_TRUE(a.value("ok", false)) << line << ": " << a.dump();
        return a;
    }
};

void expect_rect(const json& got, std::array<double, 4> want) {
    ASSERT_TRUE(got.is_array() && got.size() == 4) << got.dump();
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(got[i].get<double>(), want[i], 0.01) << got.dump();
}

}  // namespace

TEST_F(DriverFinger, TouchReachesWhatIsOnTopAndAClosedPanelBlocksNothing) {
    EXPECT_EQ(run("touch 300 0")["object"], "Under");
    EXPECT_EQ(clicks["Under"], 1);
    open_panel();
    // The open panel's child lies over Under, and its veil over Back.
    EXPECT_EQ(run("touch 300 0")["object"], "Inside");
    EXPECT_EQ(run("touch -600 0")["object"], "Veil");
    EXPECT_EQ(clicks["Inside"], 1);
    EXPECT_EQ(clicks["Under"], 1);
    EXPECT_EQ(clicks["Back"], 0);
    // tap still reaches the button itself, as it always did.
    EXPECT_EQ(run("tap Back")["delivered"], true);
    EXPECT_EQ(clicks["Back"], 1);
}

TEST_F(DriverFinger, TouchPhasesClickOnlyWhenTheFingerLiftsWithoutDragging) {
    run("touch down -600 0");
    EXPECT_EQ(clicks["Back"], 0);
    EXPECT_TRUE(h.get<Button>("Back").pressed());
    run("touch up -600 0");
    EXPECT_EQ(clicks["Back"], 1);
    run("touch down -600 0");
    run("touch move -600 300");  // far enough to be a drag
    run("touch up -600 0");
    EXPECT_EQ(clicks["Back"], 1);
}

TEST_F(DriverFinger, SlideMovesTheSliderWithAFingerUnlessSomethingCoversIt) {
    int changes = 0;
    h.get<Slider>("Volume").on_value_changed.add([&](float) { ++changes; }, "count");
    json a = run("slide Volume 7.5");
    EXPECT_EQ(a["object"], "Volume");
    EXPECT_NEAR(a["value"].get<double>(), 7.5, 0.02);
    EXPECT_GT(changes, 1);  // moved in steps, as a dragging finger does
    EXPECT_FALSE(h.get<Slider>("Volume").held);
    open_panel();
    a = run("slide Volume 2");
    EXPECT_EQ(a["object"], "Veil");
    EXPECT_NEAR(a["value"].get<double>(), 7.5, 0.02);
    EXPECT_FALSE(d.handle("slide Back 1").value("ok", true));
}

TEST_F(DriverFinger, ScreenRectFollowsTheScrollAndItsMask) {
    // Screen 1920x1080: canvas (x, y) is pixel (960 + x, 540 - y), top-left origin.
    expect_rect(run("get Back")["screen_rect"], {260, 440, 200, 200});
    // At the start of the list Far lies beyond the view's right edge: masked away.
    json far = run("get Far")["screen_rect"];
    EXPECT_EQ(far[2].get<double>(), 0);
    EXPECT_EQ(far[3].get<double>(), 0);
    h.get<ScrollView>("View").set_horizontal_normalized_position(1);
    expect_rect(run("get Far")["screen_rect"], {1010, 890, 100, 100});
    EXPECT_EQ(run("touch 100 -400")["object"], "Far");
    EXPECT_EQ(clicks["Far"], 1);
    h.object("View").set_active(false);
    EXPECT_TRUE(run("get Far")["screen_rect"].is_null());
}

TEST_F(DriverFinger, ScreenRectIsSizedByTheScaleOfItsParents) {
    h.object("Panel").transform().set_local_scale({0.5f, 0.5f, 1});
    // Inside sits 300 right of the panel's centre, 100 wide: at half scale 150 right, 50 wide.
    expect_rect(run("get Inside")["screen_rect"], {1085, 515, 50, 50});
    EXPECT_EQ(run("touch 150 0")["object"], "Inside");
    h.object("Panel").transform().set_local_scale({0, 0, 0});
    json closed = run("get Inside")["screen_rect"];
    EXPECT_EQ(closed[2].get<double>(), 0);
    EXPECT_EQ(closed[3].get<double>(), 0);
}

TEST(DriverScreen, AWindowOutsideTheCanvasShapesGetsTheCanvasItShows) {
    Harness h{{{"finger", build}}, 1};
    Driver d{h};
    ASSERT_TRUE(h.load("finger"));
    struct Case {
        int w, h, canvas_w, canvas_h;
    };
    for (const Case& c : {Case{1920, 1080, 1920, 1080}, Case{1024, 768, 1024, 768}, Case{800, 800, 800, 600},
                          Case{2560, 1080, 2560, 1080},
                          Case{3000, 1000, 2400, 1000}}) {
        json a = d.handle("screen " + std::to_string(c.w) + " " + std::to_string(c.h));
        EXPECT_EQ(a["width"], c.w);
        EXPECT_EQ(a["height"], c.h);
        EXPECT_EQ(a["canvas"], json::array({c.canvas_w, c.canvas_h})) << c.w << "x" << c.h;
        EXPECT_EQ(h.engine().screen().width, c.canvas_w);
        EXPECT_EQ(h.engine().screen().height, c.canvas_h);
        // The scene is laid out on that canvas: 1080 canvas units from its top to its bottom, so
        // Back (200 wide, 600 left of the middle) lands where the window draws it.
        const double k = c.canvas_h / 1080.0;
        json back = d.handle("get Back")["screen_rect"];
        ASSERT_TRUE(back.is_array()) << back.dump();
        const std::array<double, 4> want{c.canvas_w / 2.0 - 700 * k, c.canvas_h / 2.0 - 100 * k, 200 * k, 200 * k};
        for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(back[i].get<double>(), want[i], 0.5) << c.w << "x" << c.h;
        EXPECT_EQ(d.handle("touch -600 0")["object"], "Back") << c.w << "x" << c.h;
    }
}
