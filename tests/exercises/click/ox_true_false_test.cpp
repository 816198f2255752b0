// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "tests/exercises/click/choice_test_util.h"
#include "exercises/click/ox_true_false.h"
#include "platform/ui/text.h"
#include "scenes/ox_scenes.h"

using namespace quorin;
using namespace quorin::click;
using namespace choice_test;

namespace {

// Plays a true-or-false exercise in which each of four rows shows a capital and a small letter,
// and the child answers O if they belong together and X if not. Four answer taps settle a deal:
// with all of them right the banner shows and the scene reloads later, otherwise the same
// controller deals again at once. Its ActiveButton starts at 8 and loses one per answer, so the
// deal is settled at 4. Tests call start() themselves, read the right answers from the shown
// letters and tap them. An Edition row supplies the scene and the range of its capitals, and the
// small letters lie 32 higher.
struct Edition {
    const char* scene;
    void (*build)(Scene&);
    char lo, hi;
};
// Called by GoogleTest to print the parameter as the scene's name.
void PrintTo(const Edition& e, std::ostream* os) { *os << e.scene; }
const Edition kEditions[] = {
    {"Initailization3", scenes::build_Initailization3, 'A', 'H'},
    {"Initailization3_AtoZ", scenes::build_Initailization3_AtoZ, 'A', 'Z'},
};

// There is no SetUp, so h and ctl stay null until a test calls start().
struct Ox : ::testing::TestWithParam<Edition> {
    std::unique_ptr<Harness> h;
    OxTrueFalse* ctl = nullptr;

    void start(std::uint64_t seed = 5) {
        h = std::make_unique<Harness>(scenes_with(GetParam().scene, GetParam().build), seed);
        ASSERT_TRUE(h->load(GetParam().scene));
        ctl = &h->get<OxTrueFalse>("Controller");
        h->frame();
        sounds(*h);
    }
    std::string upper(int row) { return h->get<Text>("Upper" + std::to_string(row) + "/Letter").text(); }
    std::string lower(int row) { return h->get<Text>("Lower" + std::to_string(row) + "/Letter").text(); }
    // True only for the exact small form: 'A' (65) fits 'a' (97). A capital in the lower place
    // never fits, since 'C' would need 99 and not 67.
    bool matches(int row) { return upper(row)[0] + 32 == lower(row)[0]; }
    // The right and the wrong answer button of a row, as the child reads the letters.
    std::string right(int row) { return (matches(row) ? "O" : "X") + std::to_string(row); }
    // Like right(), this reads the letters at the time of the call. After a new deal the same row
    // can therefore name the other button.
    std::string wrong(int row) { return (matches(row) ? "X" : "O") + std::to_string(row); }
    void expect_fresh_deal() {
        EXPECT_EQ(ctl->score, 0);
        // Two buttons in each of four rows make 8, and the loop below checks that all of them are
        // shown and tappable again.
        EXPECT_EQ(ctl->ActiveButton, 8);
        for (const char* side : {"O", "X"})
            for (int i = 1; i <= 4; ++i) {
                const std::string b = side + std::to_string(i);
                EXPECT_TRUE(h->object(b).active_self()) << b;
                EXPECT_TRUE(interactable(*h, b)) << b;
            }
    }
};

TEST_P(Ox, EveryDealStaysInRangeAndHasAnORow) {
    const Edition e = GetParam();
    // Collects the different numbers of matching rows over all seeds, to show that the deal isn't
    // limited to one fixed number.
    std::set<int> o_rows_seen;
    for (std::uint64_t seed = 1; seed <= 150; ++seed) {
        start(seed);
        std::set<char> capitals;
        int o_rows = 0;
        for (int i = 1; i <= 4; ++i) {
            // Fatal on purpose, because the lines below read the first character.
            ASSERT_EQ(upper(i).size(), 1u);
            ASSERT_EQ(lower(i).size(), 1u);
            EXPECT_GE(upper(i)[0], e.lo);
            EXPECT_LE(upper(i)[0], e.hi);
            EXPECT_GE(lower(i)[0], e.lo + 32);
            EXPECT_LE(lower(i)[0], e.hi + 32);
            capitals.insert(upper(i)[0]);
            if (matches(i)) ++o_rows;
        }
        // The four capitals must differ. Small letters may repeat, so no such check is made for
        // them.
        EXPECT_EQ(capitals.size(), 4u) << "seed " << seed;
        EXPECT_GE(o_rows, 1) << "seed " << seed;
        o_rows_seen.insert(o_rows);
    }
    // Deals with more than the one forced match come up too.
    EXPECT_GT(o_rows_seen.size(), 1u);
}

TEST_P(Ox, FourRightAnswersWin) {
    start();
    // The Ref tells whether this controller still exists, which separates a reload of the scene
    // from a new deal in place.
    Ref<OxTrueFalse> first(*ctl);
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(h->tap(right(i)));
        // The partner goes, the right button stays visible but locked.
        EXPECT_FALSE(h->object(wrong(i)).active_self());
        EXPECT_TRUE(h->object(right(i)).active_self());
        EXPECT_FALSE(interactable(*h, right(i)));
    }
    EXPECT_FALSE(h->object("Win").active_self());
    ASSERT_TRUE(h->tap(right(4)));
    // The frame of the fourth tap settles the deal.
    EXPECT_TRUE(h->object("Win").active_self());
    // Four right answers give 4, and the win adds one.
    EXPECT_EQ(ctl->score, 5);
    for (Ref<SceneObject>& b : ctl->OX) EXPECT_FALSE(b->require<Button>().interactable) << b->name();
    EXPECT_EQ(sounds(*h), (std::vector<std::string>(4, "click")));
    h->wait(0.3);
    EXPECT_EQ(sounds(*h), (std::vector<std::string>{"very good"}));
    // Taps while the banner shows reach nothing.
    EXPECT_FALSE(h->tap("O1"));
    EXPECT_FALSE(h->tap("X1"));
    // After 0.3 + 2.5 = 2.8 s the old controller is still there, and 0.3 s later it is gone, so
    // the reload comes about three seconds after the win.
    h->wait(2.5);
    EXPECT_TRUE(first.alive());
    h->wait(0.3);
    EXPECT_FALSE(first.alive());
    ctl = &h->get<OxTrueFalse>("Controller");
    expect_fresh_deal();
    EXPECT_FALSE(h->object("Win").active_self());
}

TEST_P(Ox, OneWrongAnswerDealsAgainInPlace) {
    start();
    Ref<OxTrueFalse> same(*ctl);
    ASSERT_TRUE(h->tap(wrong(2)));
    // A wrong button stays shown and tappable; its partner goes.
    EXPECT_TRUE(h->object(wrong(2)).active_self());
    EXPECT_TRUE(interactable(*h, wrong(2)));
    EXPECT_FALSE(h->object(right(2)).active_self());
    EXPECT_EQ(ctl->score, 0);
    EXPECT_EQ(ctl->ActiveButton, 7);
    // A copy of the deal, taken before the settling tap replaces it.
    const std::vector<int> dealt = ctl->RandomNumber;
    // Three right answers bring ActiveButton from 7 to 4, which settles the deal even though one
    // answer was wrong.
    for (int i : {1, 3, 4}) ASSERT_TRUE(h->tap(right(i)));
    // Settled in the frame of the fourth tap: a new deal, not a reload.
    EXPECT_TRUE(same.alive());
    expect_fresh_deal();
    EXPECT_NE(ctl->RandomNumber, dealt);
    EXPECT_FALSE(h->object("Win").active_self());
    // Waits longer than a won exercise needs to reload, to show that a lost one doesn't reload at
    // all.
    h->wait(4);
    EXPECT_TRUE(same.alive());
    // Every tap clicked; nothing cheered.
    EXPECT_EQ(sounds(*h), (std::vector<std::string>(4, "click")));
}

TEST_P(Ox, SameWrongButtonTwiceUsesTwoTaps) {
    start();
    const std::string w = wrong(1);
    ASSERT_TRUE(h->tap(w));
    ASSERT_TRUE(h->tap(w));
    // Both taps cost one, 8 to 7 to 6, although the second has no partner left to hide.
    EXPECT_EQ(ctl->ActiveButton, 6);
    EXPECT_EQ(ctl->score, 0);
    ASSERT_TRUE(h->tap(right(2)));
    EXPECT_EQ(ctl->ActiveButton, 5);
    // The fourth answer settles the deal while row 4 is still unanswered.
    ASSERT_TRUE(h->tap(right(3)));
    // Four answer taps over three rows: lost, dealt again.
    expect_fresh_deal();
}

TEST_P(Ox, TapsBeyondTheFourthInOneFrameWaitForTheSettle) {
    start();
    for (int i = 1; i <= 3; ++i) ASSERT_TRUE(h->tap(right(i)));
    // The name is stored first, so both taps aim at the same button.
    const std::string w = wrong(4);
    // Two fingers on the same wrong button in one frame: the second is no fifth answer.
    EXPECT_EQ(tap_together(*h, {w, w}), 2);
    // Three answers leave 5, and the first of the two taps brings it to 4. A full 8 afterwards
    // shows that the second took nothing from the new deal.
    expect_fresh_deal();
    EXPECT_FALSE(h->object("Win").active_self());
}

// All four answers must count within the same frame, before the deal is settled.
TEST_P(Ox, FourRightAnswersInOneFrameWin) {
    start();
    EXPECT_EQ(tap_together(*h, {right(1), right(2), right(3), right(4)}), 4);
    EXPECT_TRUE(h->object("Win").active_self());
    EXPECT_EQ(ctl->score, 5);
}

TEST_P(Ox, EachRowIsJudgedAgainstItsOwnCapital) {
    start();
    // Two rows showing the same small letter; a capital shown as the "small" letter is no match.
    struct Row {
        const char* upper;
        const char* lower;
        const char* right;
    };
    // Rows 1 and 2 both show "a", but it fits only the A. Row 3 repeats the capital itself, so X
    // is right there.
    const Row rows[4] = {{"A", "a", "O"}, {"B", "a", "X"}, {"C", "C", "X"}, {"D", "d", "O"}};
    for (int i = 0; i < 4; ++i) {
        // The texts are replaced after the deal, so the answers count as right only if the
        // controller judges by the letters shown.
        h->get<Text>("Upper" + std::to_string(i + 1) + "/Letter").set_text(rows[i].upper);
        h->get<Text>("Lower" + std::to_string(i + 1) + "/Letter").set_text(rows[i].lower);
    }
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(h->tap(rows[i].right + std::to_string(i + 1)));
        // The score runs 1, 2, 3 and then jumps to 5, because the fourth right answer also brings
        // the win.
        EXPECT_EQ(ctl->score, i + 1 < 4 ? i + 1 : 5) << "row " << i + 1;
    }
    EXPECT_TRUE(h->object("Win").active_self());
}

TEST_P(Ox, ATapFromAnyOtherObjectOnlyClicks) {
    start();
    // ButtonClick() takes no argument, so the selected object stands for the one tapped. Upper1 is
    // no answer button, and nothing but the click may follow.
    h->engine().set_selected(&h->object("Upper1"));
    ctl->ButtonClick();
    EXPECT_EQ(ctl->ActiveButton, 8);
    EXPECT_EQ(ctl->score, 0);
    EXPECT_EQ(sounds(*h), (std::vector<std::string>{"click"}));
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(h->object("O" + std::to_string(i)).active_self());
}

// Runs each Ox test for both editions, with the scene's name as part of the test's name.
INSTANTIATE_TEST_SUITE_P(Editions, Ox, ::testing::ValuesIn(kEditions),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
