// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "fixture_exercises.h"
#include "frame/exercise_frame.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/testing/harness.h"
#include "platform/ui/image.h"

using namespace quorin;

namespace {
// A controller that wins when told to, with the parameters of the named real controller.
class Winner : public frame::ExerciseFrame {
public:
    QUORIN_COMPONENT(Winner)
    explicit Winner(std::string_view as) : ExerciseFrame(as) {}
    // The scene builder assigns this after adding the component, and banner() dereferences it, so
    // it must be set before the win is shown.
    Ref<SceneObject> Win;
    bool won = false;
    int score = 0;
    // Acts once per win: the test sets `won`, and the score of 1 keeps later frames from showing
    // the win and starting the restart again.
    void on_frame() override {
        if (!won || score != 0) return;
        show_win();
        score = 1;
        start_restart();
    }
protected:
    SceneObject& banner() override { return *Win; }
};

// Counts how often the win scene was built, which is how the tests tell a reload (2) from the
// first load (1).
int builds = 0;

// The builder captures its arguments by value because it runs again on a reload, long after this
// call has returned. Alpha and scale_x are the banner's values before the win, from which the
// animation starts.
SceneEntry winner_scene(std::string controller, float alpha, float scale_x) {
    return {"win", [=](Scene& s) {
                ++builds;
                SceneObject& canvas = s.create_canvas();
                SceneObject& banner = canvas.add_child("Win");
                banner.add<Image>().set_color({0.2f, 0.3f, 0.4f, alpha});
                banner.transform().set_local_scale({scale_x, 1, 1});
                // The banner starts hidden, so an active banner means that the win was shown or,
                // when hidden again, that the scene is fresh.
                banner.set_active(false);
                s.create("very good").add<AudioSource>().clip = std::make_shared<AudioClip>(AudioClip{"cheer", {}, 1.0});
                s.create("c").add<Winner>(controller).Win = banner;
            }};
}

struct Win : ::testing::Test {
    std::unique_ptr<Harness> h;
    Winner* ctl = nullptr;
    // Can be called several times in one test: it installs the table before building the harness,
    // resets the build count and points `ctl` into the new scene. The frame at the end runs before
    // any win, so the trigger frame is a separate one.
    void start(const std::string& controller, float alpha = 0, float scale_x = 0) {
        frame::fixture::install();
        builds = 0;
        h = std::make_unique<Harness>(std::vector<SceneEntry>{{"menu", [](Scene&) {}},
                                                              winner_scene(controller, alpha, scale_x)});
        h->load("win");
        ctl = &h->get<Winner>("c");
        h->frame();
    }
    // Runs the trigger frame.
    void trigger(double dt = Harness::kFrame) {
        ctl->won = true;
        h->frame(1, dt);
    }
    Vec3 scale() { return h->object("Win").transform().local_scale(); }
    Color color() { return h->get<Image>("Win").color(); }
    // Taking the list empties it, so a call returns only what was played since the call before.
    std::vector<AudioSystem::Played> cheers() { return audio(h->engine()).take_played(); }
};
}  // namespace

TEST_F(Win, FadeAndScaleFrameByFrame) {
    start("Fading", 0, 0);
    trigger();
    EXPECT_TRUE(h->object("Win").active_self());
    // The trigger frame applies t = 0: the start alpha, white tint, z scale 0.
    EXPECT_EQ(color(), (Color{1, 1, 1, 0}));
    EXPECT_EQ(scale(), (Vec3{0, 1, 0}));
    float t = 0;
    for (int i = 0; i < 6; ++i) {
        h->frame();
        // The animation runs at three units a second. With frames of a sixtieth of a second, each
        // adds 0.05.
        t += static_cast<float>(Harness::kFrame) * 3;
        EXPECT_NEAR(color().a, t, 1e-5) << "frame " << i;
        EXPECT_NEAR(scale().x, t, 1e-5);
    }
    h->frame(20);
    // The value for the final t is never applied: it stops short of 1.
    EXPECT_LT(scale().x, 1.0f);
    // Nineteen steps of 0.05 give 0.95. The twentieth reaches the end, and the animation stops
    // without applying it.
    EXPECT_NEAR(scale().x, 0.95f, 1e-4);
    EXPECT_EQ(scale().z, 0.0f);
}

TEST_F(Win, FadeAndScaleFromFullAlphaStaysAtOne) {
    start("Fading", 1, 0.5f);
    trigger();
    h->frame(30);
    EXPECT_EQ(color(), (Color{1, 1, 1, 1}));
    // Interpolating the scale from its own start of 0.5 would stop at 0.5 + 0.5 * 0.95 = 0.975.
    // The exact 1 shows that this variant does not start from the banner's own scale.
    EXPECT_EQ(scale(), (Vec3{1, 1, 0}));
}

TEST_F(Win, ScaleOnlyLeavesTheColourAlone) {
    start("Scaling", 0.25f, 0);
    trigger();
    EXPECT_EQ(scale(), (Vec3{0, 1, 0}));
    h->frame(5);
    EXPECT_NEAR(scale().x, 0.25f, 1e-5);
    h->frame(30);
    EXPECT_NEAR(scale().x, 0.95f, 1e-4);
    // The colour is still the one the scene was built with, including its alpha, whereas the other
    // variant tints the banner white.
    EXPECT_EQ(color(), (Color{0.2f, 0.3f, 0.4f, 0.25f}));
}

TEST_F(Win, LongFirstFrameAppliesOnlyTheStartValue) {
    for (const char* c : {"Fading", "Scaling"}) {
        start(c, 0.4f, 0.4f);
        trigger();
        // 0.34 * 3 = 1.02 is already past the end, so the first step finishes the animation and
        // the start value stays.
        h->frame(1, 0.34);  // longer than a third of a second
        EXPECT_NEAR(scale().x, 0.4f, 1e-6) << c;
        h->frame(10);
        EXPECT_NEAR(scale().x, 0.4f, 1e-6) << c;
    }
}

TEST_F(Win, CheerAfterItsDelayAndNotAFrameEarlier) {
    // Eighteen frames are 0.3 seconds, for a row that sets no delay of its own. Six are the 0.1
    // seconds set in the "Quick" row.
    for (auto [controller, frames] : {std::pair{"Fading", 18}, std::pair{"Quick", 6}}) {
        start(controller);
        trigger();
        // Discards sounds up to and including the trigger frame, so the check for silence covers
        // only the wait.
        cheers();
        h->frame(frames - 1);
        EXPECT_TRUE(cheers().empty()) << controller;
        h->frame();
        auto played = cheers();
        ASSERT_EQ(played.size(), 1u) << controller;
        EXPECT_EQ(played[0].object, "very good");
    }
}

TEST_F(Win, ReloadThreeSecondsAfterTheWinAndNotEarlier) {
    start("Fading");
    trigger();
    // Three seconds are 180 frames, so this stops one frame short of the reload.
    h->frame(179);
    EXPECT_EQ(builds, 1);
    h->frame();
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(h->engine().scene()->name(), "win");
    EXPECT_FALSE(h->object("Win").active_self());  // a fresh scene
}

TEST_F(Win, GoMenuDuringTheWaitCancelsTheReload) {
    start("Fading");
    trigger();
    h->frame(60);
    // Posted as input, so the menu is requested inside the next frame, about a third of the way
    // through the wait for the reload.
    h->engine().post_input([&] { ctl->GoMenu(); });
    h->frame();
    EXPECT_EQ(h->engine().scene()->name(), "menu");
    // Long enough for the three-second reload to have come due if it were still pending.
    h->wait(5);
    EXPECT_EQ(h->engine().scene()->name(), "menu");
    EXPECT_EQ(builds, 1);
}

TEST(FrameParams, ReadFromTheInstalledTable) {
    frame::fixture::install();
    EXPECT_EQ(frame::frame_params("Scaling").fade, frame::Fade::scale_only);
    // Compares addresses: the parameters are those held in the exercise's own row, not a copy.
    EXPECT_EQ(&frame::frame_params("Quick"), &frame::exercise("Quick").win);
    EXPECT_EQ(&frame::exercise("Fading"), &frame::fixture::kExercises[0]);
    EXPECT_THROW(frame::frame_params("Nobody"), std::invalid_argument);
    EXPECT_THROW(frame::exercise("Nowhere"), std::invalid_argument);
}
