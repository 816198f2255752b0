// SPDX-License-Identifier: Apache-2.0
// Every answer an exercise judges is answered where the child can see and hear it: a wrong one
// by the gentle "oops" (which no right one plays) and a shake of what was tapped, over in well
// under a second and back where it was; a right one keeps its own signs. Each click exercise is
// tapped through, button by button, until it has judged both kinds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/answer_sign.h"
#include "frame/judgement.h"
#include "platform/audio/audio_system.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "scenes/exercise_table.h"
#include "tests/support/app_harness.h"

using namespace quorin;

namespace {

// "/#i/#j/..." of an object: a reference that names it even among namesakes.
std::string ref_of(const SceneObject& o) {
    std::string path;
    for (const SceneObject* p = &o; p; p = p->parent()) path = "/#" + std::to_string(p->sibling_index()) + path;
    return path;
}

std::vector<std::string> buttons(Scene& scene) {
    std::vector<std::string> out;
    scene.visit([&](SceneObject& o) {
        const Button* b = o.get<Button>();
        if (b && b->interactable && o.active_in_hierarchy() && o.name() != "Menu" && o.name() != "Speaker")
            out.push_back(ref_of(o));
    });
    return out;
}

bool played(const std::vector<AudioSystem::Played>& sounds, const char* object) {
    return std::any_of(sounds.begin(), sounds.end(), [&](const auto& p) { return p.object == object; });
}

struct Seen {
    int right = 0, wrong = 0;
};

// The judged taps of one exercise, each looked at as it happens.
Seen tap_through(const frame::Exercise& row) {
    test_support::AppHarness h(5);
    EXPECT_TRUE(h.load(std::string(row.name)));
    h.frame(2);
    std::vector<frame::Verdict> verdicts;
    frame::judgements(h.engine()).add([&](const frame::Judgement& j) { verdicts.push_back(j.verdict); }, "test");
    Seen seen;
    Scene* scene = h.engine().scene();
    for (int round = 0; round < 3 && (seen.right == 0 || seen.wrong == 0); ++round)
        for (const std::string& ref : buttons(*scene)) {
            if (h.engine().scene() != scene || (seen.right > 0 && seen.wrong > 0)) break;
            SceneObject* o = h.resolve(ref);
            if (!o || !o->active_in_hierarchy()) continue;
            audio(h.engine()).take_played();
            verdicts.clear();
            const Vec2 before = o->transform().anchored_position();
            h.tap(ref);
            const auto sounds = audio(h.engine()).take_played();
            const bool wrong = std::count(verdicts.begin(), verdicts.end(), frame::Verdict::wrong) > 0;
            const bool right = std::count(verdicts.begin(), verdicts.end(), frame::Verdict::right) > 0;
            if (!wrong && !right) continue;
            SCOPED_TRACE(ref);
            if (wrong) {
                ++seen.wrong;
                EXPECT_TRUE(played(sounds, frame::kWrongSound)) << "a wrong answer is heard";
                // Watched frame by frame: it swings, then stands where it stood.
                float widest = 0;
                for (int f = 0; f < 30; ++f) {
                    h.frame();
                    if (SceneObject* still = h.resolve(ref))
                        widest = std::max(widest, std::abs(still->transform().anchored_position().x - before.x));
                }
                EXPECT_GT(widest, 5.0f) << "and seen";
                if (SceneObject* still = h.resolve(ref)) {
                    EXPECT_NEAR(still->transform().anchored_position().x, before.x, 1e-3f) << "then it is still";
                }
            } else {
                ++seen.right;
                EXPECT_FALSE(played(sounds, frame::kWrongSound)) << "a right answer never says oops";
            }
        }
    return seen;
}

TEST(AnswerSign, EveryClickExerciseAnswersWrongTapsAudiblyAndVisibly) {
    // Every tap in these two is either right or no answer at all (the first letters are filled in
    // by any word tapped, and judge nothing).
    const std::vector<std::string_view> no_wrong = {"Initialization_4_2", "LetterInitialization2"};
    int exercises = 0;
    for (const frame::Exercise& row : scenes::exercise_table()) {
        if (row.family == "keying" || row.family == "arrange") continue;
        SCOPED_TRACE(std::string(row.name));
        const Seen seen = tap_through(row);
        if (row.name != "Initialization_4_2") {
            EXPECT_GT(seen.right, 0);
        }
        if (std::find(no_wrong.begin(), no_wrong.end(), row.name) == no_wrong.end()) {
            EXPECT_GT(seen.wrong, 0);
        }
        ++exercises;
    }
    EXPECT_EQ(exercises, 15);
}

}  // namespace
