// SPDX-License-Identifier: Apache-2.0
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "tests/exercises/click/choice_test_util.h"
#include "tests/exercises/click/line_scene_checks.h"
#include "exercises/click/initialization_3_2.h"
#include "platform/ui/line.h"
#include "platform/ui/text.h"
#include "scenes/picture_matching_scenes.h"

using namespace quorin;
using namespace quorin::click;
using namespace choice_test;

namespace {

// Plays the scene Initialization_3_2 through simulated taps and checks which lines get drawn,
// where they run and when the exercise is won. A tap on a capital followed by its small letter
// draws the capital's line, and a tap on the small letter followed by its picture draws the small
// letter's line. The deal is random, so the fixture finds buttons by the letter they show and then
// passes their names to the harness. Calls to sounds() return what was played since the previous
// call, so the order of those calls decides what a test sees.
constexpr const char* kScene = "Initialization_3_2";

// ctl points into the scene that h runs. It must be fetched again after start() and after the
// scene reloads itself, because both replace the controller.
struct CapitalSmallPicture : ::testing::Test {
    std::unique_ptr<Harness> h;
    Initialization_3_2* ctl = nullptr;

    void SetUp() override { start(); }
    void start(std::uint64_t seed = 8) {
        // The size is read from the old harness before that one is replaced, so a test can call
        // set_screen() and then start() to rebuild the scene for that screen. The first call has
        // no harness yet and uses the default size.
        const ScreenSize screen = h ? h->engine().screen() : ScreenSize{};
        h = std::make_unique<Harness>(scenes_with(kScene, scenes::build_Initialization_3_2), seed);
        h->engine().set_screen(screen.width, screen.height);
        ASSERT_TRUE(h->load(kScene));
        ctl = &h->get<Initialization_3_2>("Controller");
        h->frame();
        // Reading the sounds here throws away whatever start-up played, so a test's first list
        // holds just its own taps.
        sounds(*h);
    }
    std::string text(const std::string& ref) { return h->get<Text>(ref).text(); }
    // The buttons showing a letter, as the child finds them ('I'..'L').
    std::string capital(char c) { return find_button(0, std::string(1, c)); }
    // Small letters sit 32 above capitals in ASCII: 'I' is 73 and 'i' is 105. The search starts at
    // index 4, which is letterButtons5.
    std::string small(char c) { return find_button(4, std::string(1, static_cast<char>(c + 32))); }
    std::string picture(char c) { return std::string("Image") + c; }
    // The index counts from 0 and the names from 1, so first = 0 covers letterButtons1 to 4 and
    // first = 4 covers 5 to 8. A letter that isn't found records a failure and returns an empty
    // name, and the test goes on.
    std::string find_button(int first, const std::string& shown) {
        for (int k = first; k < first + 4; ++k) {
            std::string name = "letterButtons" + std::to_string(k + 1);
            if (text(name) == shown) return name;
        }
        ADD_FAILURE() << "no button shows " << shown;
        return "";
    }
    Line& line(const std::string& ref) { return h->get<Line>(ref + "/Line"); }
    // Sorting order 1 marks a line as drawn. The sample line under F isn't counted, so a finished
    // exercise gives 8: two lines for each of the four letters.
    int drawn() {
        int n = 0;
        for (int k = 1; k <= 8; ++k) n += line("letterButtons" + std::to_string(k)).sorting_order == 1;
        return n;
    }
    // The order matters: the small letter completes the capital's line, then serves as the start
    // of the line to the picture.
    void join(char c) {
        h->tap(capital(c));
        h->tap(small(c));
        h->tap(picture(c));
    }
};

MATCHER_P2(PointNear, expected, tol, "") {
    return std::abs(arg.x - expected.x) <= tol && std::abs(arg.y - expected.y) <= tol &&
           std::abs(arg.z - expected.z) <= tol;
}

// Sets drop duplicates, so four buttons can match a set of four letters only if each letter was
// dealt once.
TEST_F(CapitalSmallPicture, DealsIToLTwiceInIndependentOrdersAndDrawsTheSample) {
    std::set<std::string> capitals, smalls;
    for (int k = 1; k <= 4; ++k) capitals.insert(text("letterButtons" + std::to_string(k)));
    for (int k = 5; k <= 8; ++k) smalls.insert(text("letterButtons" + std::to_string(k)));
    EXPECT_EQ(capitals, (std::set<std::string>{"I", "J", "K", "L"}));
    EXPECT_EQ(smalls, (std::set<std::string>{"i", "j", "k", "l"}));
    EXPECT_EQ(drawn(), 0);
    // The sample line runs from the scene's start point to just before "f", not stretched.
    Line& sample = line("F");
    EXPECT_EQ(sample.sorting_order, 1);
    Vec3 d = h->object("f").transform().position() - h->object("F").transform().position();
    EXPECT_THAT(sample.point(0), PointNear(Vec3{0.5f, 0, 0}, 1e-6f));
    // The end stops 0.2 before "f", and y is the plain offset, without the 1.08 factor that the
    // joins below use.
    EXPECT_THAT(sample.point(1), PointNear(Vec3{d.x - 0.2f, d.y, 0}, 1e-5f));
}

TEST_F(CapitalSmallPicture, LineEndsFollowTheWorldOffsetsWithRowsStretched) {
    SceneObject& cap = h->object(capital('K'));
    SceneObject& sml = h->object(small('K'));
    // Positions are changed before the taps because the expected line ends are derived from the
    // offsets at that moment.
    sml.transform().set_position(cap.transform().position() + Vec3{2, 1, 0});
    h->object(picture('K')).transform().set_position(sml.transform().position() + Vec3{3, -2, 0});
    join('K');
    EXPECT_THAT(line(capital('K')).point(0), PointNear(Vec3{0.5f, 0, 0}, 1e-6f));
    // The offset to the small letter is (2, 1), so x is 2 - 0.2 = 1.8 and y is 1 * 1.08 = 1.08.
    EXPECT_THAT(line(capital('K')).point(1), PointNear(Vec3{1.8f, 1.08f, 0}, 1e-5f));
    EXPECT_THAT(line(small('K')).point(0), PointNear(Vec3{0.5f, 0, 0}, 1e-6f));
    // The line to the picture stops 0.5 short instead of 0.2: the offset (3, -2) gives 3 - 0.5 =
    // 2.5 and -2 * 1.08 = -2.16.
    EXPECT_THAT(line(small('K')).point(1), PointNear(Vec3{2.5f, -2.16f, 0}, 1e-5f));
}

TEST_F(CapitalSmallPicture, InTheSceneEveryJoinRunsFromItsCardOntoItsTargetOnEveryScreenShape) {
    // Line points are local to the line's object, so they are scaled axis by axis and added to its
    // world position before being compared with the cards.
    auto world = [&](SceneObject& o, Vec3 local) {
        return o.transform().position() + scale(o.transform().lossy_scale(), local);
    };
    for (line_checks::Screen screen : line_checks::kScreens) {
        // The size goes to the old harness first, and start() carries it over to the new one.
        h->engine().set_screen(screen.width, screen.height);
        start(8);
        for (const char* ref : {"F", "f", "ImageI", "ImageJ", "ImageK", "ImageL"}) line_checks::expect_reachable(*h, ref);
        for (int k = 1; k <= 8; ++k) line_checks::expect_reachable(*h, "letterButtons" + std::to_string(k));
        for (char c : {'I', 'J', 'K', 'L'}) {
            join(c);
            for (const std::string& from : {capital(c), small(c)}) {
                SceneObject& o = h->object(from + "/Line");
                const Vec3 begin = world(o, o.require<Line>().point(0)), end = world(o, o.require<Line>().point(1));
                const Transform& ft = h->object(from).transform();
                const Transform& tt = h->object(from == capital(c) ? small(c) : picture(c)).transform();
                // The lines' child maps the 1.08 stretch back: the end lands at the target's height.
                EXPECT_NEAR(end.y, tt.position().y, 1e-4f) << from << " " << screen.width;
                // From inside the own card's right part onto the target's left part.
                const float own_half = ft.lossy_scale().x * ft.rect_max().x;
                const float target_half = tt.lossy_scale().x * tt.rect_max().x;
                // With a half width of 0.8, the line must begin between 0.4 and 0.8 right of its
                // card's centre and end between 0.8 and 0.4 left of the target's centre when that
                // is equally wide.
                EXPECT_GT(begin.x, ft.position().x + own_half / 2) << from;
                EXPECT_LT(begin.x, ft.position().x + own_half) << from;
                EXPECT_GT(end.x, tt.position().x - target_half) << from;
                EXPECT_LT(end.x, tt.position().x - target_half / 2) << from;
            }
        }
    }
}

TEST_F(CapitalSmallPicture, EightLinesWinOnceAndLockEverything) {
    for (char c : {'L', 'J', 'I'}) join(c);
    EXPECT_EQ(drawn(), 6);
    EXPECT_FALSE(h->object("Win").active_self());
    // Three joins of three taps make nine clicks. Reading them here leaves the last join's three
    // clicks for the next check.
    EXPECT_EQ(sounds(*h), std::vector<std::string>(9, "click"));
    join('K');
    EXPECT_TRUE(h->object("Win").active_self());
    // key is 1 while the exercise is open and drops to 0 with the win.
    EXPECT_EQ(ctl->key, 0);
    for (int k = 1; k <= 8; ++k) EXPECT_FALSE(interactable(*h, "letterButtons" + std::to_string(k)));
    for (char c : {'I', 'J', 'K', 'L'}) EXPECT_FALSE(interactable(*h, picture(c)));
    h->frame(60);
    EXPECT_EQ(sounds(*h), (std::vector<std::string>{"click", "click", "click", "very good"}));
    h->wait(3.0);
    // By now the scene has started over, so the controller is looked up again before its fields
    // are read.
    ctl = &h->get<Initialization_3_2>("Controller");
    EXPECT_EQ(ctl->key, 1);
    EXPECT_EQ(drawn(), 0);
    EXPECT_TRUE(interactable(*h, capital('I')));
}

// Shows that the win depends on distinct lines, not on the number of taps: repeating a finished
// join redraws the same line and adds nothing.
TEST_F(CapitalSmallPicture, RepeatedJoinsDrawTheSameLineAndTheWinStillNeedsAllEight) {
    join('I');
    const Vec3 end = line(capital('I')).point(1);
    for (int i = 0; i < 3; ++i) join('I');
    EXPECT_EQ(line(capital('I')).point(1), end);
    EXPECT_EQ(drawn(), 2);
    // Nothing is locked before the win.
    EXPECT_TRUE(interactable(*h, capital('I')));
    EXPECT_TRUE(interactable(*h, small('I')));
    for (char c : {'J', 'K'}) join(c);
    h->tap(capital('L'));
    h->tap(small('L'));
    h->frame(10);
    // Two lines each for I, J and K plus the capital's line for L make 7, one short of the win.
    EXPECT_EQ(drawn(), 7);
    EXPECT_EQ(ctl->key, 1);
    EXPECT_FALSE(h->object("Win").active_self());
}

TEST_F(CapitalSmallPicture, TapsWithoutTheirPartnerOrWithTheWrongOneJoinNothing) {
    h->tap(small('J'));    // no capital yet
    h->tap(picture('J'));  // the small letter was tapped: this one joins
    EXPECT_EQ(line(small('J')).sorting_order, 1);
    // A new harness drops the letters remembered so far and the sounds of the two taps above.
    start();
    h->tap(picture('J'));  // no small letter yet
    h->tap(capital('J'));
    h->tap(small('K'));  // wrong partner
    h->tap(picture('J'));  // the small letter remembered is k
    EXPECT_EQ(drawn(), 0);
    h->tap(small('J'));  // the capital is still remembered
    EXPECT_EQ(line(capital('J')).sorting_order, 1);
    EXPECT_EQ(drawn(), 1);
    // Counts the taps since start(): picture J, capital J, small k, picture J again and small j.
    // Taps that join nothing click too.
    EXPECT_EQ(sounds(*h), std::vector<std::string>(5, "click"));
    EXPECT_EQ(ctl->LastImage, "J");
}

TEST_F(CapitalSmallPicture, TapsAfterTheWinChangeNothing) {
    for (char c : {'I', 'J', 'K', 'L'}) join(c);
    // Drops the clicks of the twelve joining taps, so the list checked below can hold just the
    // cheer.
    sounds(*h);
    std::vector<std::string> all;
    for (int k = 1; k <= 8; ++k) all.push_back("letterButtons" + std::to_string(k));
    for (char c : {'I', 'J', 'K', 'L'}) all.push_back(picture(c));
    // tap_together() returns how many taps landed. Zero means that all twelve locked objects
    // refused theirs.
    EXPECT_EQ(tap_together(*h, all), 0);
    h->frame(30);
    EXPECT_EQ(sounds(*h), std::vector<std::string>{"very good"});
    EXPECT_EQ(ctl->key, 0);
    EXPECT_TRUE(errors(*h).empty());
}

}  // namespace
