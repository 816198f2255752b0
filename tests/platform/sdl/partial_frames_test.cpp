// SPDX-License-Identifier: Apache-2.0
// The window draws only what changed since its last frame; what it then shows must be what the
// same frame drawn whole shows, through taps, drags, panels and animations of real scenes.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/scene_list.h"
#include "platform/sdl/window_app.h"
#include "platform/testing/harness.h"
#include "platform/ui/event_trigger.h"
#include "tests/support/app_harness.h"

using namespace quorin;
using namespace quorin::sdl;

namespace {
// Compares the window after a partial draw with the same frame drawn whole, pixel by pixel. Each
// test draws once in full, lets an app harness act, draws only the changes, reads the output back,
// then draws in full and reads again with no frame step between, so both pictures show the same
// moment. The top byte is masked off because this pixel format leaves it unused. A failed read
// gives an empty vector, which the tests must assert against, since comparing nothing finds no
// difference.
std::vector<std::uint32_t> pixels(WindowApp& w) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(w.renderer(), &width, &height);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    if (SDL_RenderReadPixels(w.renderer(), nullptr, SDL_PIXELFORMAT_RGB888, out.data(), width * 4) != 0) out.clear();
    for (auto& p : out) p &= 0xffffff;
    return out;
}

// One action on the running scene, done once and then followed over four draws; the label names it
// in a failure.
struct Step {
    std::string what;
    std::function<void(Harness&)> act;
};

// The steps share one harness and run in order, each starting from what the last one left: the
// panel can be closed only because the first step opened it.
struct Case {
    const char* scene;
    std::vector<Step> steps;
};
}  // namespace

TEST(PartialFrames, WhatTheWindowShowsEqualsTheFrameDrawnWhole) {
    const std::vector<Case> cases = {
        {"menu",
         {{"a lesson's panel opens", [](Harness& h) { h.tap("Lesson 2"); }},
          {"a card in it is pressed", [](Harness& h) { h.pointer(EventTrigger::Kind::down, "Initailization3"); }},
          {"and let go", [](Harness& h) { h.pointer(EventTrigger::Kind::up, "Initailization3"); }},
          {"the panel closes", [](Harness& h) { h.tap("Lesson 2 close"); }},
          {"the grown-ups' button is held", [](Harness& h) { h.pointer(EventTrigger::Kind::down, "GrownUps"); }},
          {"its ring grows", [](Harness& h) { h.frame(20); }},
          {"and is let go", [](Harness& h) { h.pointer(EventTrigger::Kind::up, "GrownUps"); }}}},
        {"songs",
         {{"a song is chosen", [](Harness& h) { h.tap("Song1"); }},
          {"paused", [](Harness& h) { h.tap("PlayPause"); }},
          {"the next one", [](Harness& h) { h.tap("Next"); }},
          {"the one before", [](Harness& h) { h.tap("Previous"); }},
          {"another, further along the list", [](Harness& h) { h.tap("Song4"); }}}},
        {"DropGame",
         {{"a tile dragged and dropped", [](Harness& h) { h.drag("Tile5", {2.5f, -1.0f, 0}); }},
          {"another dragged onto the first's place", [](Harness& h) { h.drag("Tile7", {-3.0f, 0.5f, 0}); }}}},
        {"Initailization3",
         {{"an answer", [](Harness& h) { h.tap("O1"); }},
          {"the others", [](Harness& h) {
               h.tap("X2");
               h.tap("O3");
               h.tap("X4");
           }},
          {"the deal after", [](Harness& h) { h.frame(3); }}}},
        {"InItialization_6_2",
         {{"a blank touched: the keyboard shows", [](Harness& h) { h.tap("Bot1"); }},
          {"a key", [](Harness& h) { h.tap("Key_V"); }}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // A new harness and window for each scene, so nothing drawn for the last one can hide a
        // gap. The window is built on the engine and so is declared after the harness.
        quorin::test_support::AppHarness h(5);
        WindowApp w(h.engine(), WindowOptions{1280, 720, false, "test"});
        ASSERT_TRUE(h.load(c.scene));
        // Gives the partial draws a complete picture to build on.
        w.draw(true);
        for (const Step& s : c.steps) {
            SCOPED_TRACE(s.what);
            s.act(h);
            // A few frames of what follows (animations, sounds starting), each drawn in parts.
            for (int i = 0; i < 4; ++i) {
                // The first draw shows the action itself, before time moves on; the other three
                // each follow a frame step.
                if (i > 0) h.frame();
                // The partial draw must come first, as a whole one would paint over whatever it
                // missed. The whole draw after it also leaves a correct picture, so a difference
                // is reported at the frame where it arises.
                w.draw(false);
                const auto shown = pixels(w);
                w.draw(true);
                const auto whole = pixels(w);
                ASSERT_FALSE(shown.empty()) << SDL_GetError();
                std::size_t differ = 0;
                for (std::size_t k = 0; k < shown.size() && k < whole.size(); ++k) differ += shown[k] != whole[k];
                ASSERT_EQ(differ, 0u) << "frame " << i;
            }
        }
    }
}

// While the keyboard slides in, the scene and the keyboard each move as one and are drawn from
// one picture of themselves: the window must show what their commands drawn one by one show.
TEST(PartialFrames, TheKeyboardSlidingInShowsWhatItsCommandsDraw) {
    quorin::test_support::AppHarness h(5);
    WindowApp w(h.engine(), WindowOptions{1920, 1080, false, "test"});
    ASSERT_TRUE(h.load("InItialization_6_2"));
    w.draw(true);
    h.tap("Bot1");
    // A reference to the object the window itself draws with, so switching it off below affects
    // the very next draw.
    MovingLayers& layers = w.scene_renderer().moving_layers();
    int layered = 0;
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        if (i > 0) h.frame();
        w.draw(false);
        // Read before the comparison draw and counted once per frame, whether one part or both
        // were replaced.
        layered += layers.replaced() > 0;
        const auto shown = pixels(w);
        // Switched off for the whole draw only, so that it goes command by command; it must be on
        // again before the next partial draw.
        layers.set_enabled(false);
        w.draw(true);
        layers.set_enabled(true);
        const auto direct = pixels(w);
        ASSERT_FALSE(shown.empty()) << SDL_GetError();
        std::size_t differ = 0;
        for (std::size_t k = 0; k < shown.size() && k < direct.size(); ++k) differ += shown[k] != direct[k];
        ASSERT_EQ(differ, 0u);
    }
    // Without this count the test would pass even if no part were ever replaced, as both draws
    // would then take the same path.
    EXPECT_GE(layered, 4) << "most of the slide drawn from the parts' pictures";
}
