// SPDX-License-Identifier: Apache-2.0
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "tests/exercises/click/choice_test_util.h"
#include "tests/exercises/click/line_scene_checks.h"
#include "exercises/click/line_matching.h"
#include "platform/ui/line.h"
#include "platform/ui/text.h"
#include "scenes/line_matching_scenes.h"

using namespace quorin;
using namespace quorin::click;
using namespace choice_test;

namespace {

// Plays the exercise in which five capitals are joined by lines to their small forms, for two
// scenes run by the same LineMatching controller. An Edition row names the scene, its builder, its
// letter range and its line offset, and each parameterized test runs once per row. The fixture
// loads the scene with a fixed seed, reads the dealt letters from the buttons and taps the pairs
// they form. A correct pair draws the capital's line, locks both buttons and raises the score, and
// the fifth one wins and later restarts the scene. The last test stands apart and looks into the
// deal of the A to Z scene directly.
struct Edition {
    const char* scene;
    void (*build)(Scene&);
    char lo, hi;    // the capitals dealt
    float lift;     // added to the line end's y
};
// GoogleTest finds this function by its name and uses it to show the parameter, which would
// otherwise be printed as raw bytes.
void PrintTo(const Edition& e, std::ostream* os) { *os << e.scene; }
// V to Z is exactly five letters, so that edition deals all of them each time and varies just
// their places. The other picks five out of 26.
const Edition kEditions[] = {
    {"Initialization_6_3", scenes::build_Initialization_6_3, 'V', 'Z', 60},
    {"Initialization_6_3_AtoZ", scenes::build_Initialization_6_3_AtoZ, 'A', 'Z', 80},
};

MATCHER_P2(PointNear, expected, tol, "") {
    return std::abs(arg.x - expected.x) <= tol && std::abs(arg.y - expected.y) <= tol &&
           std::abs(arg.z - expected.z) <= tol;
}

// ctl points into the scene that h runs and has to be fetched again after a restart.
struct LineMatch : ::testing::TestWithParam<Edition> {
    std::unique_ptr<Harness> h;
    LineMatching* ctl = nullptr;

    void SetUp() override { start(); }
    void start(std::uint64_t seed = 12) {
        // Takes the screen size over from the previous harness, so set_screen() followed by
        // start() rebuilds the scene for that size.
        const ScreenSize screen = h ? h->engine().screen() : ScreenSize{};
        h = std::make_unique<Harness>(scenes_with(GetParam().scene, GetParam().build), seed);
        h->engine().set_screen(screen.width, screen.height);
        ASSERT_TRUE(h->load(GetParam().scene));
        ctl = &h->get<LineMatching>("Controller");
        h->frame();
        sounds(*h);
    }
    std::string text(const std::string& ref) { return h->get<Text>(ref).text(); }
    std::string capital(int c) { return "texts" + std::to_string(c + 1); }  // c = 0..4
    // The small-letter button showing the small form of capital c, read from the screen.
    std::string small_of(int c) {
        // Adds the ASCII distance from capital to small letter, so 'V' (86) asks for 'v' (118).
        // The search covers texts6 to texts10. If nothing matches, a failure is recorded and an
        // empty name returned.
        const std::string want(1, static_cast<char>(text(capital(c)).at(0) + 32));
        for (int k = 6; k <= 10; ++k)
            if (text("texts" + std::to_string(k)) == want) return "texts" + std::to_string(k);
        ADD_FAILURE() << "no small letter " << want;
        return "";
    }
    // Lines belong to the capitals, so a pair is checked through its capital's index.
    Line& line(int c) { return h->get<Line>(capital(c) + "/Line"); }
};

TEST_P(LineMatch, EveryDealGivesEachCapitalItsSmallFormOnce) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        // Each seed gets a new harness, so the 40 deals don't influence one another.
        start(seed);
        std::set<std::string> capitals, smalls;
        for (int c = 0; c < 5; ++c) {
            const std::string t = text(capital(c));
            ASSERT_EQ(t.size(), 1u);
            EXPECT_TRUE(t[0] >= GetParam().lo && t[0] <= GetParam().hi) << t;
            capitals.insert(t);
            smalls.insert(text("texts" + std::to_string(c + 6)));
        }
        EXPECT_EQ(capitals.size(), 5u);
        std::set<std::string> expected;
        for (const auto& t : capitals) expected.insert(std::string(1, static_cast<char>(t[0] + 32)));
        // Both sets hold five letters, so equality means that no small form is missing or dealt
        // twice.
        EXPECT_EQ(smalls, expected) << "seed " << seed;
    }
}

TEST_P(LineMatch, FivePairsWinOnceAndTheSceneDealsAgain) {
    for (int c = 0; c < 5; ++c) {
        const std::string sml = small_of(c);
        h->tap(capital(c));
        h->tap(sml);
        EXPECT_EQ(line(c).sorting_order, 1);
        EXPECT_FALSE(interactable(*h, capital(c)));
        EXPECT_FALSE(interactable(*h, sml));
        // Exactly the two buttons of the pair are locked.
        int locked = 0;
        for (int k = 1; k <= 10; ++k) locked += !interactable(*h, "texts" + std::to_string(k));
        // Counts all ten buttons after each pair, 2, 4 and so on up to 10, which would reveal a
        // lock on a button outside the pair.
        EXPECT_EQ(locked, 2 * (c + 1));
    }
    // Five pairs give 5, and the win adds one more. The score then stays at 6, so the win isn't
    // declared again.
    EXPECT_EQ(ctl->score, 6);
    EXPECT_TRUE(h->object("Win").active_self());
    EXPECT_EQ(sounds(*h), std::vector<std::string>(10, "click"));
    h->frame(60);
    EXPECT_EQ(ctl->score, 6);
    EXPECT_EQ(sounds(*h), std::vector<std::string>{"very good"});
    // The 60 frames above count as one second, so this wait ends at 2.9 s and the next at 3.1 s.
    // The restart has to fall between them.
    h->wait(1.9);  // 2.9 s after the win: still the won exercise
    EXPECT_EQ(h->get<LineMatching>("Controller").score, 6);
    h->wait(0.2);
    // The restart has replaced the controller, so the old pointer must not be read any more.
    ctl = &h->get<LineMatching>("Controller");
    EXPECT_EQ(ctl->score, 0);
    EXPECT_EQ(line(0).sorting_order, 0);
    EXPECT_TRUE(interactable(*h, capital(0)));
}

TEST_P(LineMatch, LineEndPointsFollowTheWorldOffset) {
    // A small letter 2 world units right of and 1 below its capital.
    SceneObject& cap = h->object(capital(2));
    SceneObject& sml = h->object(small_of(2));
    // The move comes before the taps, because the line is expected to use the offset present when
    // the pair is joined.
    sml.transform().set_position(cap.transform().position() + Vec3{2, -1, 0});
    h->tap(capital(2));
    h->tap(small_of(2));
    EXPECT_THAT(line(2).point(0), PointNear(Vec3{0, -100, 0}, 1e-6f));
    // World units become canvas units by the factor 108, so (2, -1) gives (216, -108). The lift
    // then raises y to -48 in the first edition and to -28 in the second.
    EXPECT_THAT(line(2).point(1), PointNear((Vec3{216, -108 + GetParam().lift, 0}), 1e-3f));
}

TEST_P(LineMatch, InTheSceneEachLineRunsFromTheCapitalsBottomToTheSmallLettersTopOnEveryScreenShape) {
    for (line_checks::Screen screen : line_checks::kScreens) {
        // Set on the old harness, from where start() takes it.
        h->engine().set_screen(screen.width, screen.height);
        start(14);
        for (int k = 1; k <= 10; ++k) line_checks::expect_reachable(*h, "texts" + std::to_string(k));
        for (int c = 0; c < 5; ++c) {
            const std::string sml = small_of(c);
            h->tap(capital(c));
            h->tap(sml);
            SceneObject& o = h->object(capital(c) + "/Line");
            // Brings a local line point into world space, so it can be compared with the buttons'
            // edges.
            auto world = [&](Vec3 local) { return o.transform().position() + scale(o.transform().lossy_scale(), local); };
            const Vec3 begin = world(line(c).point(0)), end = world(line(c).point(1));
            const Transform& from = h->object(capital(c)).transform();
            const Transform& to = h->object(sml).transform();
            EXPECT_NEAR(begin.x, from.position().x, 1e-4f);
            // rect_min().y is the bottom edge in the button's own units, and the scale turns it
            // into world units. The end point uses rect_max().y for the top edge in the same way.
            EXPECT_NEAR(begin.y, from.position().y + from.lossy_scale().y * from.rect_min().y, 1e-4f) << screen.width;
            EXPECT_NEAR(end.x, to.position().x, 1e-4f) << screen.width;
            EXPECT_NEAR(end.y, to.position().y + to.lossy_scale().y * to.rect_max().y, 1e-4f) << screen.width;
        }
    }
}

TEST_P(LineMatch, WrongAndUnpairedTapsOnlyClick) {
    h->tap(small_of(0));  // before any capital
    EXPECT_EQ(ctl->score, 0);
    h->tap(capital(0));
    // A wrong small letter neither scores nor locks, and the chosen capital needs no second tap.
    h->tap(small_of(1));  // wrong: the capital stays chosen
    EXPECT_EQ(ctl->score, 0);
    EXPECT_TRUE(interactable(*h, small_of(1)));
    h->tap(small_of(0));
    EXPECT_EQ(ctl->score, 1);
    // Without a new capital, another small letter joins nothing.
    h->tap(small_of(1));
    // A locked button refuses the tap and makes no sound, which is why the six taps of this test
    // leave five clicks.
    EXPECT_FALSE(h->tap(small_of(0)));  // locked with its pair
    EXPECT_EQ(ctl->score, 1);
    EXPECT_EQ(line(1).sorting_order, 0);
    EXPECT_EQ(sounds(*h), std::vector<std::string>(5, "click"));
}

TEST_P(LineMatch, TapsAfterTheWinAndManyInOneFrameChangeNothingMore) {
    // Two fingers on a capital and its small letter in one frame join the pair.
    EXPECT_EQ(tap_together(*h, {capital(0), small_of(0)}), 2);
    EXPECT_EQ(ctl->score, 1);
    for (int c = 1; c < 5; ++c) {
        // The name is read from the screen before the taps, so both buttons of the pair are known
        // when the first is tapped.
        const std::string sml = small_of(c);
        h->tap(capital(c));
        h->tap(sml);
    }
    std::vector<std::string> all;
    for (int k = 1; k <= 10; ++k) all.push_back("texts" + std::to_string(k));
    // None of the ten taps lands, since every button was locked along with its pair.
    EXPECT_EQ(tap_together(*h, all), 0);
    h->frame(30);
    EXPECT_EQ(ctl->score, 6);
    EXPECT_TRUE(errors(*h).empty());
}

// Runs each LineMatch test for both editions and puts the scene's name into the test's name, so a
// failure shows its edition.
INSTANTIATE_TEST_SUITE_P(Editions, LineMatch, ::testing::ValuesIn(kEditions),
                         [](const auto& info) { return std::string(info.param.scene); });

// Here no frame runs after load(), so the deal has to be complete once loading is done.
TEST(LineMatchingAtoZ, SmallFormsStandAtTheDealtPlaces) {
    Harness h(scenes_with("Initialization_6_3_AtoZ", scenes::build_Initialization_6_3_AtoZ), 3);
    ASSERT_TRUE(h.load("Initialization_6_3_AtoZ"));
    auto& ctl = h.get<LineMatching>("Controller");
    std::set<int> places(ctl.RandomNumber2.begin(), ctl.RandomNumber2.end());
    // RandomNumber2 holds indexes into ctl.texts, counted from 0. Five places that form the set 5
    // to 9 mean no place was used twice.
    EXPECT_EQ(places, (std::set<int>{5, 6, 7, 8, 9}));
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(ctl.texts[static_cast<std::size_t>(ctl.RandomNumber2[k])]->text(),
                  frame::letter(ctl.RandomNumber[k] + 32));
}

}  // namespace
