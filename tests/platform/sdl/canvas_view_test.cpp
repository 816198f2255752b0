// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include "platform/sdl/canvas_view.h"

using namespace quorin;
using namespace quorin::sdl;

TEST(FitCanvas, FillsOrLetterboxesEveryWindowShape) {
    struct Case {
        int w, h;
        PixelRect want;
    } cases[] = {
        {1280, 720, {0, 0, 1280, 720}},     // 16:9 fills
        {1920, 1080, {0, 0, 1920, 1080}},
        {2520, 1080, {0, 0, 2520, 1080}},   // wider: the canvas widens (21:9 < 2.4)
        {800, 800, {0, 100, 800, 600}},     // square: bars above and below (4:3 between them)
        {1024, 768, {0, 0, 1024, 768}},     // 4:3 fills: the canvas narrows
        {2340, 1080, {0, 0, 2340, 1080}},   // 19.5:9 fills
        {3000, 1000, {300, 0, 2400, 1000}}, // very wide: bars left and right
        {37, 21, {0, 0, 37, 21}},           // tiny
        {1, 1, {0, 0, 1, 1}},
        {0, 0, {0, 0, 1, 1}},               // minimised: never an empty canvas
        {5, 900, {0, 448, 5, 4}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fit_canvas(c.w, c.h), c.want) << c.w << "x" << c.h;
    }
}

TEST(CanvasView, MapsWorldAndWindowBothWays) {
    CanvasView v(fit_canvas(800, 800));  // viewport 800x600 at y 100
    EXPECT_EQ(v.screen().width, 800);
    EXPECT_EQ(v.screen().height, 600);
    Vec2 centre = v.world_to_window({0, 0, 0});
    EXPECT_FLOAT_EQ(centre.x, 400);
    EXPECT_FLOAT_EQ(centre.y, 400);
    Vec2 top = v.world_to_window({0, 5, 0});  // the top of the camera's view
    EXPECT_FLOAT_EQ(top.y, 100);
    Vec2 w = v.window_to_world(600, 300);
    Vec2 back = v.world_to_window({w.x, w.y, 0});
    EXPECT_NEAR(back.x, 600, 1e-3);
    EXPECT_NEAR(back.y, 300, 1e-3);
    Vec2 s;
    EXPECT_TRUE(v.window_to_screen(400, 400, s));
    EXPECT_FLOAT_EQ(s.y, 300);  // screen pixels count from the bottom of the canvas
    EXPECT_FALSE(v.window_to_screen(400, 50, s)) << "a point in the bars is off the canvas";
}

TEST(CanvasView, RectanglesGoTopDown) {
    CanvasView v({0, 0, 1920, 1080});
    CanvasView::FRect r = v.to_window({{-1, -1}, {1, 2}});
    EXPECT_FLOAT_EQ(r.x, 960 - 108);
    EXPECT_FLOAT_EQ(r.y, 540 - 216);
    EXPECT_FLOAT_EQ(r.w, 216);
    EXPECT_FLOAT_EQ(r.h, 324);
}
