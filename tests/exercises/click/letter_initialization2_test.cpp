// SPDX-License-Identifier: Apache-2.0
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "tests/exercises/click/choice_test_util.h"
#include "tests/exercises/click/line_scene_checks.h"
#include "exercises/click/lesson1_picture_matching.h"
#include "platform/ui/line.h"
#include "platform/ui/text.h"
#include "scenes/picture_matching_scenes.h"

using namespace quorin;
using namespace quorin::click;
using namespace choice_test;

namespace {

// Plays the scene LetterInitialization2 through simulated taps, where a capital is joined to its
// picture and the picture to its small letter. Each of the eight joins draws a line and raises
// Score, and the controller turns 8 into 9 when it declares the win. Score and the three LastTouch
// strings are static members shared by the whole process, so they outlive a harness and have to be
// reset between scenes. Some tests swap button texts to fix the rows, while the others look up the
// dealt letters by what the buttons show.
constexpr const char* kScene = "LetterInitialization2";
using L2 = LetterInitialization2;

// Compares each axis by itself, so a point passes only if x, y and z are all within tol.
MATCHER_P2(PointNear, expected, tol, "") {
    return std::abs(arg.x - expected.x) <= tol && std::abs(arg.y - expected.y) <= tol &&
           std::abs(arg.z - expected.z) <= tol;
}

// Holds one harness per test. There is no controller pointer to keep fresh here, because progress
// is read from the class's static members.
struct Lesson1Pictures : ::testing::Test {
    std::unique_ptr<Harness> h;

    void SetUp() override { start(); }
    // Without this reset, the static score and pending touches of one test would still be set when
    // the next test in the process begins.
    void TearDown() override { L2::reset_class_state(); }
    // The screen size is set before the scene loads, so the layout and the first frame already
    // work with it. A call without a size goes back to 1920 x 1080.
    void start(std::uint64_t seed = 6, int width = 1920, int height = 1080) {
        h = std::make_unique<Harness>(scenes_with(kScene, scenes::build_LetterInitialization2), seed);
        h->engine().set_screen(width, height);
        ASSERT_TRUE(h->load(kScene));
        h->frame();
        sounds(*h);
    }
    std::string text(const std::string& ref) { return h->get<Text>(ref).text(); }
    // The button of a family ("ButtonU" or "ButtonL") showing the text.
    std::string showing(const std::string& family, const std::string& shown) {
        // The rows are searched by text on every call, so a name found before a swap or a new deal
        // may no longer show the same letter.
        for (int k = 1; k <= 4; ++k)
            if (text(family + std::to_string(k)) == shown) return family + std::to_string(k);
        ADD_FAILURE() << "no " << family << " shows " << shown;
        return "";
    }
    std::string capital(char c) { return showing("ButtonU", std::string(1, c)); }
    std::string small(char c) { return showing("ButtonL", std::string(1, static_cast<char>(c + 32))); }
    std::string picture(char c) { return std::string("Match") + c; }
    Line& line(const std::string& ref) { return h->get<Line>(ref + "/Line"); }
    // Capitals and pictures own the lines, small letters are just targets. Each comparison adds 0
    // or 1, so four finished letters give 8.
    int drawn() {
        int n = 0;
        for (char c = 'A'; c <= 'D'; ++c) n += (line(capital(c)).sorting_order == 1) + (line(picture(c)).sorting_order == 1);
        return n;
    }
    // Puts capital c in row k by swapping texts with the capital there.
    void capital_in_row(char c, int k) {
        // Swapping instead of overwriting keeps every capital on exactly one button. If c is
        // already in row k, both references name the same text and nothing changes.
        Text& there = h->get<Text>("ButtonU" + std::to_string(k));
        Text& now = h->get<Text>(capital(c));
        std::string t = there.text();
        there.set_text(now.text());
        now.set_text(t);
    }
    // Same swap for the small letters. It has to happen before the taps, since the joins are then
    // expected to follow the new texts.
    void small_in_row(char c, int k) {
        Text& there = h->get<Text>("ButtonL" + std::to_string(k));
        Text& now = h->get<Text>(small(c));
        std::string t = there.text();
        there.set_text(now.text());
        now.set_text(t);
    }
};

TEST_F(Lesson1Pictures, DealsAToDOverTheRowsAndResetsTheClassWideState) {
    std::set<std::string> capitals, smalls;
    for (int k = 1; k <= 4; ++k) {
        capitals.insert(text("ButtonU" + std::to_string(k)));
        smalls.insert(text("ButtonL" + std::to_string(k)));
    }
    EXPECT_EQ(capitals, (std::set<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(smalls, (std::set<std::string>{"a", "b", "c", "d"}));
    EXPECT_FALSE(h->object("Bingo").active_self());
    EXPECT_EQ(drawn(), 0);
    // Left over from an earlier scene: reset when the scene starts.
    L2::Score = 5;
    L2::LastTouch = "A";
    L2::LastTouch2 = "MatchA";
    L2::LastTouch3 = "a";
    // No TearDown runs between the assignments and this call, so the values can't have been
    // cleared by reset_class_state() there: the scene's own start has to do it.
    start();
    EXPECT_EQ(L2::Score, 0);
    // The joined string is empty only if all three are empty.
    EXPECT_EQ(L2::LastTouch + L2::LastTouch2 + L2::LastTouch3, "");
    EXPECT_EQ(drawn(), 0);
}

TEST_F(Lesson1Pictures, CapitalPictureSmallMakesBothJoinsAndEightWin) {
    // The order C, A, D, B shows that letters can be finished in any sequence, independent of
    // their rows.
    for (char c : {'C', 'A', 'D', 'B'}) {
        h->tap(capital(c));
        h->tap(picture(c));
        EXPECT_EQ(line(capital(c)).sorting_order, 1);
        EXPECT_FALSE(interactable(*h, capital(c)));
        // The first join locks the capital and switches off its script, so it can't be counted
        // again.
        EXPECT_FALSE(h->get<GameController2_1>(capital(c)).enabled());
        h->tap(small(c));
        EXPECT_EQ(line(picture(c)).sorting_order, 1);
        // For the picture just the script is checked, because its button stays tappable until the
        // win.
        EXPECT_FALSE(h->get<GameController2_2>(picture(c)).enabled());
    }
    // The controller's step runs before the items' steps: the eighth join wins a frame later.
    EXPECT_EQ(L2::Score, 8);
    EXPECT_FALSE(h->object("Bingo").active_self());
    h->frame();
    // Moving on from 8 to 9 keeps the win from being declared again in later frames.
    EXPECT_EQ(L2::Score, 9);
    EXPECT_TRUE(h->object("Bingo").active_self());
    for (const char* family : {"ButtonU", "ButtonL"})
        for (int k = 1; k <= 4; ++k) EXPECT_FALSE(interactable(*h, family + std::to_string(k)));
    for (char c = 'A'; c <= 'D'; ++c) EXPECT_FALSE(interactable(*h, picture(c)));
    // Every tap played the tapped object's own sound.
    std::vector<std::string> played = sounds(*h);
    // Four letters with three taps each. The list keeps the order of the taps, so its first three
    // entries belong to C.
    ASSERT_EQ(played.size(), 12u);
    EXPECT_EQ(played[0], capital('C'));
    EXPECT_EQ(played[1], "MatchC");
    EXPECT_EQ(played[2], small('C'));
    h->frame(60);
    EXPECT_EQ(sounds(*h), std::vector<std::string>{"very good"});
    h->wait(3.0);
    // The scene has started over by now, which puts the static score back to 0 as well.
    EXPECT_EQ(L2::Score, 0);
    EXPECT_EQ(drawn(), 0);
    EXPECT_FALSE(h->object("Bingo").active_self());
}

// Pairs a screen size with the expected x of both line ends, in the line's local units. The test
// that measures in world space leaves the ends at 0 and reads only the size.
struct WidthCase {
    int width, height;
    float capital_end, picture_end;
};

TEST_F(Lesson1Pictures, LineGeometryFollowsTheScreenWidthRule) {
    // From 1280 to 1600 and from 1600 to 1920 the end moves by 28 each time. Width 800 gives 165,
    // more than the 130 that the same slope would reach. The picture's end lies 20 beyond the
    // capital's in all four cases.
    for (WidthCase w : {WidthCase{1600, 900, 200, 220}, WidthCase{800, 450, 165, 185},
                        WidthCase{1920, 1080, 228, 248}, WidthCase{1280, 720, 172, 192}}) {
        start(6, w.width, w.height);
        // Capital A in row 3 joins picture A in row 1; picture A joins small a in row 4.
        capital_in_row('A', 3);
        small_in_row('A', 4);
        h->tap("ButtonU3");
        h->tap("MatchA");
        h->tap("ButtonL4");
        EXPECT_THAT(line("ButtonU3").point(0), PointNear(Vec3{40, 0, 0}, 1e-5f)) << w.width;
        // Rows are 100 units apart: from row 3 up to row 1 is +200, and from row 1 down to row 4
        // is -300 for the picture's line.
        EXPECT_THAT(line("ButtonU3").point(1), PointNear((Vec3{w.capital_end, 200, 0}), 1e-4f)) << w.width;
        EXPECT_THAT(line("MatchA").point(0), PointNear(Vec3{60, 0, 0}, 1e-5f)) << w.width;
        EXPECT_THAT(line("MatchA").point(1), PointNear((Vec3{w.picture_end, -300, 0}), 1e-4f)) << w.width;
        // Both lines are opaque red. One is checked at its start and the other at its end.
        EXPECT_EQ(line("MatchA").start_color, (Color{1, 0, 0, 1}));
        EXPECT_EQ(line("ButtonU3").end_color, (Color{1, 0, 0, 1}));
    }
}

TEST_F(Lesson1Pictures, InTheSceneEveryLineEndsOnTheEdgeOfItsTarget) {
    for (WidthCase w : {WidthCase{1920, 1080, 0, 0}, WidthCase{1280, 720, 0, 0}, WidthCase{800, 450, 0, 0},
                        WidthCase{1440, 1080, 0, 0}, WidthCase{2560, 1600, 0, 0}, WidthCase{2340, 1080, 0, 0}}) {
        start(9, w.width, w.height);
        for (int k = 1; k <= 4; ++k)
            for (std::string ref : {"ButtonU" + std::to_string(k), "ButtonL" + std::to_string(k),
                                    std::string("Match") + static_cast<char>('A' + k - 1)})
                line_checks::expect_reachable(*h, ref);
        for (char c = 'A'; c <= 'D'; ++c) {
            // Both names are looked up before the taps and reused as line owner and target below.
            const std::string cap = capital(c), sml = small(c);
            h->tap(cap);
            h->tap(picture(c));
            h->tap(sml);
            // The first pair is the capital's line to the picture, the second the picture's line
            // to the small letter.
            for (auto [from, to] : {std::pair{cap, picture(c)}, std::pair{picture(c), sml}}) {
                SceneObject& lo = h->object(from + "/Line");
                const Line& l = lo.require<Line>();
                const Vec3 s = lo.transform().lossy_scale(), origin = lo.transform().position();
                const Vec3 start_w = origin + scale(s, l.point(0)), end_w = origin + scale(s, l.point(1));
                const Transform& ft = h->object(from).transform();
                const Transform& tt = h->object(to).transform();
                // Begins on the right edge of its own item, ends on the left edge of the target.
                EXPECT_NEAR(start_w.x, ft.position().x + ft.rect_max().x / 108, 1e-4f) << from << " " << w.width;
                // Dividing by 108 turns canvas units into world units. rect_min().x is negative
                // when the pivot is in the middle, so adding it leads to the left edge.
                EXPECT_NEAR(end_w.x, tt.position().x + tt.rect_min().x / 108, 1e-4f) << from << " " << w.width;
                EXPECT_NEAR(end_w.y, tt.position().y, 1e-4f) << from << " " << w.width;
            }
        }
        // Still 8 and not 9, because no further frame has run after the last tap for the
        // controller to see the full score.
        EXPECT_EQ(L2::Score, 8);
    }
}

// The same twelve taps as a winning round, but with the small letter before the picture, so no tap
// finds its partner pending.
TEST_F(Lesson1Pictures, CapitalSmallPictureOrderJoinsNothing) {
    for (char c = 'A'; c <= 'D'; ++c) {
        h->tap(capital(c));
        h->tap(small(c));    // clears the pending capital
        h->tap(picture(c));  // clears the pending small letter
    }
    h->frame(10);
    EXPECT_EQ(L2::Score, 0);
    EXPECT_EQ(drawn(), 0);
    // The last picture stays pending under its full object name, while the earlier ones were
    // cleared by the capitals that followed.
    EXPECT_EQ(L2::LastTouch2, "MatchD");
}

// Follows the pending touches step by step: a capital tap clears a pending picture, but a wrong
// picture doesn't clear a pending capital.
TEST_F(Lesson1Pictures, WrongPartnersAndThePictureFirstJoinNothing) {
    h->tap(picture('B'));
    h->tap(capital('B'));  // the capital tap clears the pending picture
    EXPECT_EQ(L2::Score, 0);
    h->tap(picture('C'));  // wrong picture: the capital stays pending
    EXPECT_EQ(L2::Score, 0);
    EXPECT_EQ(L2::LastTouch, "B");
    h->tap(picture('B'));
    EXPECT_EQ(L2::Score, 1);
    EXPECT_EQ(line(capital('B')).sorting_order, 1);
    // Picture B is pending after its join with the capital, so this tap is judged against B and
    // fails.
    h->tap(small('A'));  // wrong small letter for picture B
    EXPECT_EQ(L2::Score, 1);
    EXPECT_EQ(line(picture('B')).sorting_order, 0);
}

// The two joins of a picture are independent: the one to the small letter can come first, without
// the capital.
TEST_F(Lesson1Pictures, JoinedItemsAreCountedOnceAndPicturesStayTappable) {
    h->tap(picture('D'));
    h->tap(small('D'));
    EXPECT_EQ(L2::Score, 1);
    // The picture's join is done; repeating it counts nothing, but the picture still joins its capital.
    h->tap(picture('D'));
    h->tap(small('D'));
    EXPECT_EQ(L2::Score, 1);
    h->tap(capital('D'));
    // tap() reports whether the object took the tap. The picture still does, while the capital
    // refuses it once joined.
    EXPECT_TRUE(h->tap(picture('D')));
    EXPECT_EQ(L2::Score, 2);
    EXPECT_FALSE(h->tap(capital('D')));
    EXPECT_EQ(L2::Score, 2);
}

TEST_F(Lesson1Pictures, TapsInOneFrameAndAfterTheWinChangeNothingMore) {
    // The picture and the small letter in the frame after the capital: the small letter's tap
    // clears the capital before the capital's step can judge the join.
    h->tap(capital('A'));
    // Both taps land, but Score rises by one only: the picture joins the small letter and the
    // capital is left without its line.
    EXPECT_EQ(tap_together(*h, {picture('A'), small('A')}), 2);
    EXPECT_EQ(L2::Score, 1);
    EXPECT_EQ(line(capital('A')).sorting_order, 0);
    EXPECT_EQ(line(picture('A')).sorting_order, 1);
    // Makes up the missing capital join, which brings Score to 2. The six joins for B, C and D
    // then complete the 8.
    h->tap(capital('A'));
    h->tap(picture('A'));
    for (char c = 'B'; c <= 'D'; ++c) {
        h->tap(capital(c));
        h->tap(picture(c));
        h->tap(small(c));
    }
    h->frame();
    EXPECT_EQ(L2::Score, 9);
    std::vector<std::string> all;
    for (int k = 1; k <= 4; ++k) all.insert(all.end(), {"ButtonU" + std::to_string(k), "ButtonL" + std::to_string(k)});
    for (char c = 'A'; c <= 'D'; ++c) all.push_back(picture(c));
    sounds(*h);
    // All twelve objects are tapped at once after the win, and none of the taps lands.
    EXPECT_EQ(tap_together(*h, all), 0);
    h->frame(30);
    EXPECT_EQ(L2::Score, 9);
    EXPECT_EQ(sounds(*h), std::vector<std::string>{"very good"});
    EXPECT_TRUE(errors(*h).empty());
}

}  // namespace
