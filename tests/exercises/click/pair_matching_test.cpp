// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <set>

#include "app/scene_list.h"
#include "exercises/click/initialization_1_1_atoz.h"
#include "exercises/click/lesson1_pair_matching.h"
#include "platform/audio/audio_system.h"
#include "platform/testing/harness.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "tests/support/app_harness.h"

using namespace quorin;
using namespace quorin::click;

namespace {
struct AtoZ : ::testing::Test {
    quorin::test_support::AppHarness h{11};
    Initialization_1_1_AtoZ* ctl = nullptr;
    void SetUp() override {
        ASSERT_TRUE(h.load("Initialization_1_1_AtoZ"));
        ctl = &h.get<Initialization_1_1_AtoZ>("Controller");
        audio(h.engine()).take_played();
    }
    std::string text(const std::string& ref) { return h.get<Text>(ref).text(); }
    // The small-letter button showing the small form of capital button i (1..4).
    std::string match_of(int i) { return "Lower" + std::to_string(ctl->RandomPick[i - 1]); }
    std::vector<std::string> played() {
        std::vector<std::string> out;
        for (auto& p : audio(h.engine()).take_played()) out.push_back(p.object);
        return out;
    }
};
}  // namespace

TEST_F(AtoZ, DealsFourCapitalsAndNineDistinctSmallLetters) {
    std::set<std::string> small, capitals;
    for (int n = 1; n <= 9; ++n) small.insert(text("Lower" + std::to_string(n)));
    for (int i = 1; i <= 4; ++i) capitals.insert(text("Upper" + std::to_string(i)));
    EXPECT_EQ(small.size(), 9u);
    EXPECT_EQ(capitals.size(), 4u);
    for (int i = 1; i <= 4; ++i) {
        std::string cap = text("Upper" + std::to_string(i));
        ASSERT_EQ(cap.size(), 1u);
        EXPECT_TRUE(cap[0] >= 'A' && cap[0] <= 'Z');
        EXPECT_EQ(text(match_of(i)), std::string(1, static_cast<char>(cap[0] + 32)));
    }
    // Exactly four of the small letters match a capital.
    int matches = 0;
    // Goes the other way, from small letter to capital: 'k' is 107, and 107 - 32 = 75 is 'K'.
    // count() on a set gives 0 or 1, so the sum is the number of letters with a partner.
    for (const auto& s : small) matches += capitals.count(std::string(1, static_cast<char>(s[0] - 32)));
    EXPECT_EQ(matches, 4);
}

TEST_F(AtoZ, SmallLetterBeforeAnyCapitalIsWrong) {
    h.tap(match_of(1));
    EXPECT_EQ(played(), std::vector<std::string>{"click"});
    EXPECT_EQ(ctl->score, 0);
    EXPECT_TRUE(h.resolve(match_of(1)));
}

TEST_F(AtoZ, WrongPairPlaysClickAndKeepsBoth) {
    h.tap("Upper1");
    h.tap(match_of(2));
    // The wrong answer's own sound comes with the click.
    EXPECT_EQ(played(), (std::vector<std::string>{"click", "oops", "click"}));
    EXPECT_EQ(ctl->score, 0);
    EXPECT_TRUE(h.resolve("Upper1"));
    EXPECT_TRUE(h.resolve(match_of(2)));
}

TEST_F(AtoZ, TwoCapitalsInARowOnlyChangeWhichIsRemembered) {
    h.tap("Upper1");
    h.tap("Upper2");
    EXPECT_EQ(ctl->score, 0);
    // Read before the pair is made, because the match removes Upper2 and its text with it. The
    // letter is also the name of the sound a right pair plays.
    std::string cap2 = text("Upper2");
    h.tap(match_of(2));
    EXPECT_EQ(ctl->score, 1);
    EXPECT_EQ(played(), (std::vector<std::string>{"click", "click", cap2}));
    EXPECT_FALSE(h.resolve("Upper2"));
    EXPECT_FALSE(h.resolve(match_of(2)));
    // The capital is gone; its old letter is still remembered, a distractor is still wrong.
    h.tap("Lower" + std::to_string(ctl->RandomPick[5]));
    EXPECT_EQ(played(), std::vector<std::string>{"click"});
}

TEST_F(AtoZ, FourPairsWinLockTheDistractorsAndRedealAfterThreeSeconds) {
    std::vector<std::string> first_deal;
    for (int i = 1; i <= 4; ++i) first_deal.push_back(text("Upper" + std::to_string(i)));
    for (int i = 1; i <= 4; ++i) {
        std::string m = match_of(i);
        h.tap("Upper" + std::to_string(i));
        EXPECT_FALSE(h.object("Win").active_self());
        h.tap(m);
    }
    // The tap is delivered in the input step; the frame step of that same frame sees the
    // fourth pair and runs the win.
    EXPECT_TRUE(h.object("Win").active_self());
    // The fourth pair makes 4 and the win one more. A count that stayed at 4 would satisfy the win
    // again in the next frame.
    EXPECT_EQ(ctl->score, 5);
    for (int l = 4; l <= 8; ++l) {
        std::string d = "Lower" + std::to_string(ctl->RandomPick[l]);
        EXPECT_FALSE(h.get<Button>(d).interactable);
        // A refused tap still spends a frame, so this loop uses up five of the frames counted
        // below.
        EXPECT_FALSE(h.tap(d));
    }
    played();  // the letter of the last pair
    // Five taps and these 12 make 17 frames, one short of the cheer.
    h.frame(12);
    EXPECT_TRUE(played().empty());
    h.frame();  // 18 frames after the win's frame: 5 taps of the distractors and 13 frames
    EXPECT_EQ(played(), std::vector<std::string>{"very good"});
    // 18 frames have gone by, so 161 more make 179: the old controller must still be there, and
    // the next frame, the 180th, loads the scene again.
    h.frame(180 - 19);
    EXPECT_EQ(&h.get<Initialization_1_1_AtoZ>("Controller"), ctl);
    h.frame();
    auto& fresh = h.get<Initialization_1_1_AtoZ>("Controller");
    EXPECT_EQ(fresh.score, 0);
    EXPECT_FALSE(h.object("Win").active_self());
    // Paired buttons were removed for good in the old scene, so finding both of these shows that a
    // whole new one was loaded.
    EXPECT_TRUE(h.resolve("Upper1") && h.resolve("Lower9"));
}

namespace {
struct Lesson1 : ::testing::Test {
    std::unique_ptr<Harness> h;
    void SetUp() override {
        GameController::reset_class_state();
        h = std::make_unique<quorin::test_support::AppHarness>(5);
        ASSERT_TRUE(h->load("GameController"));
        audio(h->engine()).take_played();
    }
    std::string q_showing(const std::string& letter) {
        for (int n = 1; n <= 9; ++n) {
            std::string name = "Q" + std::to_string(n);
            if (SceneObject* o = h->resolve(name); o && o->require<Text>().text() == letter) return name;
        }
        return "";
    }
    std::vector<std::string> played() {
        std::vector<std::string> out;
        for (auto& p : audio(h->engine()).take_played()) out.push_back(p.object);
        return out;
    }
};
}  // namespace

TEST_F(Lesson1, DealsABCDAndFiveOtherSmallLetters) {
    std::set<std::string> letters;
    for (int n = 1; n <= 9; ++n) letters.insert(h->get<Text>("Q" + std::to_string(n)).text());
    // Nine different letters, of which four are a to d, leave five others from the rest of the
    // alphabet.
    EXPECT_EQ(letters.size(), 9u);
    for (const char* l : {"a", "b", "c", "d"}) EXPECT_EQ(letters.count(l), 1u);
    for (const auto& l : letters) EXPECT_TRUE(l[0] >= 'a' && l[0] <= 'z');
    EXPECT_FALSE(h->object("Bingo").active_self());
}

TEST_F(Lesson1, SoundOfAPairPlaysAtTheNextFrameStep) {
    h->tap("ButtonB");
    EXPECT_EQ(played(), std::vector<std::string>{"GameController"});
    EXPECT_EQ(GameController::LastTouch, "ButtonB");
    h->tap(q_showing("a"));  // wrong: only the gentle sound of a wrong answer
    EXPECT_EQ(played(), std::vector<std::string>{"oops"});
    h->tap(q_showing("b"));
    EXPECT_EQ(GameController::score, 1);
    // Input comes first in a frame, so the controller's step of the tap's frame plays it.
    EXPECT_EQ(played(), std::vector<std::string>{"SoundB"});
    EXPECT_FALSE(h->resolve("ButtonB"));
    EXPECT_EQ(q_showing("b"), "");
}

TEST_F(Lesson1, ClassWideStateSurvivesTheReload) {
    for (const char* cap : {"A", "B", "C", "D"}) {
        h->tap(std::string("Button") + cap);
        std::string small(1, static_cast<char>(cap[0] + 32));
        h->tap(q_showing(small));
    }
    EXPECT_TRUE(h->object("Bingo").active_self());
    // Four pairs and the win, as in the other exercise, but here the five leftover letters are not
    // locked.
    EXPECT_EQ(GameController::score, 5);
    // The remaining small letters stay tappable until the reload.
    for (int n = 1; n <= 9; ++n)
        if (SceneObject* q = h->resolve("Q" + std::to_string(n))) {
            EXPECT_TRUE(q->require<Button>().interactable);
        }
    h->wait(3);
    EXPECT_EQ(GameController::score, 0);  // reset by the small letters' start steps
    // The score is cleared on reload but the remembered capital is not, so ButtonD counts as
    // tapped in a scene where nobody has touched it.
    EXPECT_EQ(GameController::LastTouch, "ButtonD");
    EXPECT_FALSE(h->object("Bingo").active_self());
    // The remembered capital of the last exercise still counts after the reload.
    h->tap(q_showing("d"));
    EXPECT_EQ(GameController::score, 1);
    EXPECT_FALSE(h->resolve("ButtonD"));
}

// Depends on the reset in SetUp: with a capital left over from an earlier test, this first tap
// could make a pair. Unlike the exercise above, a wrong letter here does not even click.
TEST_F(Lesson1, FirstExerciseSmallLetterBeforeAnyCapitalDoesNothing) {
    h->tap(q_showing("a"));
    EXPECT_EQ(GameController::score, 0);
    EXPECT_TRUE(played().empty());
    EXPECT_NE(q_showing("a"), "");
}
