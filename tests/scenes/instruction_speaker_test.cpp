// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scene_list.h"
#include "exercises/click/ox_true_false.h"
#include "frame/instruction_label.h"
#include "frame/instruction_speaker.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world_rect.h"
#include "platform/testing/harness.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scenes/exercise_table.h"
#include "tests/support/app_harness.h"

using namespace quorin;

namespace {

// The instruction clips played since the last call.
std::vector<std::string> said(Harness& h) {
    std::vector<std::string> out;
    for (const auto& p : audio(h.engine()).take_played())
        if (p.clip.rfind("Sounds/Instructions/", 0) == 0) out.push_back(p.object + " " + p.clip);
    return out;
}

std::string clip(const frame::Exercise& e, bool chinese) {
    return "Speaker " + frame::instruction_clip(e.label, chinese);
}

// An object's rectangle in canvas units from the screen's left and top edges.
struct EdgeRect {
    float left, top, right, bottom;
};
EdgeRect from_edges(Harness& h, std::string_view name) {
    const WorldRect r = world_rect(h.object(name));
    const float half_w = h.engine().canvas_width() / 2, half_h = kCanvasHeight / 2;
    return {r.min.x / kWorldPerCanvas + half_w, half_h - r.max.y / kWorldPerCanvas,
            half_w - r.max.x / kWorldPerCanvas, half_h + r.min.y / kWorldPerCanvas};
}

}  // namespace

// Every exercise says its instruction once on entry; the speaker beside the label says it again,
// in Chinese while the label is held. Label and speaker keep clear of the edges on every shape.
TEST(InstructionSpeaker, EveryExerciseSaysItsInstructionAndHasASpeaker) {
    quorin::test_support::AppHarness h(3);
    for (auto [w, hgt] : {std::pair{1920, 1080}, std::pair{1440, 1080}}) {
        h.engine().set_screen(w, hgt);
        for (const frame::Exercise& e : scenes::exercise_table()) {
            SCOPED_TRACE(std::string(e.name) + " at " + std::to_string(w));
            ASSERT_TRUE(h.load("menu"));
            said(h);
            ASSERT_TRUE(h.load(std::string(e.name)));
            h.frame();
            EXPECT_EQ(said(h), std::vector<std::string>{clip(e, false)});

            ASSERT_TRUE(h.object("Speaker").get<Button>());
            const EdgeRect s = from_edges(h, "Speaker");
            EXPECT_GE(h.engine().canvas_width() - s.left - s.right, 120);
            constexpr float kEdge = 40 - 0.01f;  // rounding of the world position
            EXPECT_GE(s.left, kEdge);
            EXPECT_GE(s.top, kEdge);
            EXPECT_GE(s.right, kEdge);
            EXPECT_GE(kCanvasHeight - s.top - s.bottom, 120);
            const EdgeRect l = from_edges(h, "Instruction");
            EXPECT_GE(l.top, kEdge);
            EXPECT_GE(kCanvasHeight - l.top - l.bottom, 120);
            // Beside the label, level with it; or, where the width leaves the label no room beside
            // it (the crossword on a narrow screen), right above it.
            const float s_bottom = kCanvasHeight - s.bottom;
            const bool above = s_bottom <= l.top && l.top - s_bottom <= 20 && s.left >= l.left && s.right >= l.right;
            if (!above) {
                EXPECT_LE(s.top, l.top + 10);
                EXPECT_NEAR(s.top + (kCanvasHeight - s.top - s.bottom) / 2,
                            l.top + (kCanvasHeight - l.top - l.bottom) / 2, 1);
            }
            EXPECT_TRUE(!above || (e.name == std::string_view("Initialization_6_4") && w == 1440)) << "above";

            ASSERT_TRUE(h.tap("Speaker"));
            EXPECT_EQ(said(h), std::vector<std::string>{clip(e, false)});
            h.get<frame::InstructionLabel>("Instruction").MouseEnter();
            h.frame();
            EXPECT_EQ(h.get<Text>("Instruction").text(), e.label.chinese);
            ASSERT_TRUE(h.tap("Speaker"));
            EXPECT_EQ(said(h), std::vector<std::string>{clip(e, true)});
            h.get<frame::InstructionLabel>("Instruction").MouseExit();
            h.frame();
            EXPECT_EQ(h.get<Text>("Instruction").text(), e.label.english);
        }
    }
}

// The restart after a win reloads the scene: that is not an entry, so nothing is said; going
// back to the menu and in again is.
TEST(InstructionSpeaker, TheReloadAfterAWinSaysNothing) {
    quorin::test_support::AppHarness h(5);
    ASSERT_TRUE(h.load("menu"));
    ASSERT_TRUE(h.load("Initailization3"));
    const frame::Exercise& e = frame::exercise("Initailization3");
    EXPECT_EQ(said(h), std::vector<std::string>{clip(e, false)});
    Ref<SceneObject> first(h.object("Controller"));
    for (int row = 1; row <= 4; ++row) {
        const std::string upper = h.get<Text>("Upper" + std::to_string(row) + "/Letter").text();
        const std::string lower = h.get<Text>("Lower" + std::to_string(row) + "/Letter").text();
        ASSERT_TRUE(h.tap((upper[0] + 32 == lower[0] ? "O" : "X") + std::to_string(row)));
    }
    ASSERT_TRUE(h.object("Win").active_self());
    h.wait(3.5);
    ASSERT_FALSE(first.alive()) << "reloaded after the win";
    EXPECT_TRUE(said(h).empty());
    ASSERT_TRUE(h.tap("Speaker"));  // the speaker still says it on request
    EXPECT_EQ(said(h), std::vector<std::string>{clip(e, false)});
    ASSERT_TRUE(h.tap("Menu"));
    h.frame();
    ASSERT_EQ(h.engine().scene()->name(), "menu");
    ASSERT_TRUE(h.load("Initailization3"));
    EXPECT_EQ(said(h), std::vector<std::string>{clip(e, false)});
}

// A reload mark that a menu tap overtook is not kept for the next entry.
TEST(InstructionSpeaker, AReloadMarkIsUsedUpByTheNextSceneBuilt) {
    quorin::test_support::AppHarness h(5);
    ASSERT_TRUE(h.load("Initailization3"));
    frame::note_reload(h.engine());
    ASSERT_TRUE(h.load("menu"));  // the child went home in the frame of the reload
    said(h);
    ASSERT_TRUE(h.load("Initailization3"));
    EXPECT_EQ(said(h).size(), 1u);
}
