// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <set>

#include "app/scene_list.h"
#include "exercises/keyboard/picture_initial.h"
#include "keyboard_test_util.h"
#include "platform/ui/image.h"
#include "tests/support/app_harness.h"

using namespace quorin;
using namespace quorin::keyboard;
using namespace keyboard_test;

namespace {
// Picture sets held in memory: position p is named "p<p>" and has its own size.
std::vector<SpriteRef> picture_set(const std::string& path, int count) {
    // The position is kept in the name so that position_shown() can read it back from the screen.
    // Sizes differ too: position 3 is 203 by 186, so an image left at another picture's size is
    // noticed.
    std::vector<SpriteRef> out;
    for (int p = 0; p < count; ++p) {
        auto s = std::make_shared<Sprite>();
        s->name = path + "/p" + std::to_string(p);
        s->width = 200 + p;
        s->height = 180 + 2 * p;
        out.push_back(s);
    }
    return out;
}

// Positions are indexes into the picture set and, counted from A, also letters: position 1 is B
// and position 11 is L.
struct Edition {
    const char* scene;
    int lowest_position;
    int highest_position;
    int first_capital;  // capital code of the drawn value 0
};

void PrintTo(const Edition& e, std::ostream* os) { *os << e.scene; }

// Drives the picture exercise in each edition: four pictures, each with a blank for its capital
// initial and one for its small initial. Tests get the answers from the controller's drawn
// numbers, then look at the images, the banner and the blanks' locks.
class Pictures : public ::testing::TestWithParam<Edition> {
protected:
    std::unique_ptr<Harness> h;
    PictureInitialFill* ctl = nullptr;
    void start(std::uint64_t seed, bool with_pictures = true) {
        h = std::make_unique<quorin::test_support::AppHarness>(seed);
        // The sets are registered before the scene loads, because the pictures are already on show
        // when start() returns. Both sets are registered whichever edition runs; with_pictures
        // false registers them empty.
        Resources& r = h->engine().resources();
        r.register_sprites("Images/S_Book1_元件", with_pictures ? picture_set("Images/S_Book1_元件", 16)
                                                                : std::vector<SpriteRef>{});
        r.register_sprites("Images/A-Z pic", with_pictures ? picture_set("Images/A-Z pic", 26) : std::vector<SpriteRef>{});
        ASSERT_TRUE(h->load(GetParam().scene));
        ctl = dynamic_cast<PictureInitialFill*>(h->object("Controller").components().front());
        ASSERT_NE(ctl, nullptr);
        // Only the sounds are drained. The log is left alone because the test without pictures
        // looks there for a message written during loading.
        played(*h);
    }
    void SetUp() override { start(5); }
    int position_shown(int k) {
        const std::string& name = h->get<Image>("Image" + std::to_string(k)).sprite->name;
        // Searches from the end, so only the final "/p" counts: "Images/A-Z pic/p25" gives 25.
        return std::stoi(name.substr(name.rfind("/p") + 2));
    }
    static std::string capital_blank(int k) { return "BlankO" + std::to_string(k); }
    static std::string small_blank(int k) { return "BlankB" + std::to_string(k); }
    // Pictures and blanks count from 1 and the drawn numbers from 0. capital_of() turns a drawn
    // value into a character code, and small() adds 32 to it.
    std::string capital(int k) { return letter(ctl->capital_of(ctl->RandomNumber[k - 1])); }
    std::string small(int k) { return letter(ctl->capital_of(ctl->RandomNumber[k - 1]) + 32); }
};
}  // namespace

TEST_P(Pictures, FourDifferentPicturesAtNativeSizeFromTheEditionsPositions) {
    // Gathers positions over all deals, while the set inside the loop covers one deal. The first
    // proves the range, the second that no picture appears twice at once.
    std::set<int> seen;
    for (std::uint64_t seed = 1; seed <= 120; ++seed) {
        start(seed);
        std::set<int> here;
        for (int k = 1; k <= 4; ++k) {
            const int p = position_shown(k);
            here.insert(p);
            seen.insert(p);
            // The picture at position p begins with the letter of index p: the letter expected.
            EXPECT_EQ(capital(k), letter(65 + p));
            const Image& img = h->get<Image>("Image" + std::to_string(k));
            // The object must take on the size of the picture it was given, and the differing
            // sizes in picture_set() make this check tell pictures apart.
            EXPECT_EQ(h->object("Image" + std::to_string(k)).transform().size(), img.native_size());
        }
        EXPECT_EQ(here.size(), 4u);
    }
    EXPECT_EQ(*seen.begin(), GetParam().lowest_position);  // never position 0 in the lesson sets
    EXPECT_EQ(*seen.rbegin(), GetParam().highest_position);
    // Together with the lowest and highest position this shows there are no gaps: from 1 to 11
    // there must be 11 different positions.
    EXPECT_EQ(static_cast<int>(seen.size()), GetParam().highest_position - GetParam().lowest_position + 1);
}

TEST_P(Pictures, CapitalAndSmallInitialsSolveOnTheFrameTheLastShows) {
    for (int k = 1; k <= 4; ++k) {
        ASSERT_TRUE(h->type(capital_blank(k), capital(k)));
        // Leaves the last small blank empty, so seven answers are in place and the eighth alone
        // decides the win.
        if (k == 4) continue;
        ASSERT_TRUE(h->type(small_blank(k), small(k)));
    }
    const std::string last = small_blank(4);
    std::vector<std::string> wrong = wrong_entries_for(small(4));
    wrong.push_back(capital(4));
    for (const std::string& w : wrong) {
        ASSERT_TRUE(h->settext(last, w));
        EXPECT_FALSE(h->object("Win").active_self()) << w.substr(0, 8);
    }
    ASSERT_TRUE(h->settext(last, small(4)));
    EXPECT_TRUE(h->object("Win").active_self());
    EXPECT_EQ(ctl->key, 0);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_TRUE(locked(*h, capital_blank(k)));
        EXPECT_TRUE(locked(*h, small_blank(k)));
    }
    h->frame(17);
    EXPECT_TRUE(played(*h).empty());
    h->frame();
    EXPECT_EQ(played(*h), std::vector<std::string>{"very good"});
    Ref<PictureInitialFill> old(*ctl);
    // 18 frames have passed, so this ends on frame 179 with the scene alive; the 180th reloads it.
    h->frame(180 - 18 - 1);
    EXPECT_TRUE(old);
    h->frame();
    EXPECT_FALSE(old);
}

// Every blank holds the right letter in the wrong case. The extra frame gives a late win the
// chance to show before the check.
TEST_P(Pictures, ACapitalInTheSmallBlankOrASmallInTheCapitalBlankNeverCounts) {
    for (int k = 1; k <= 4; ++k) {
        ASSERT_TRUE(h->type(capital_blank(k), small(k)));
        ASSERT_TRUE(h->type(small_blank(k), capital(k)));
    }
    h->frame();
    EXPECT_FALSE(h->object("Win").active_self());
}

TEST_P(Pictures, WithoutThePictureSetTheErrorIsLoggedAndTheBlanksStillWork) {
    // Replaces the harness made in set-up with one whose picture sets are empty, using the same
    // seed.
    start(5, false);
    bool logged = false;
    for (const auto& line : h->engine().log().take()) logged |= line.find("has no picture at position") != std::string::npos;
    EXPECT_TRUE(logged);
    // The answers come from the drawn numbers, not from the images, so the exercise can still be
    // solved and won.
    for (int k = 1; k <= 4; ++k) {
        ASSERT_TRUE(h->type(capital_blank(k), capital(k)));
        ASSERT_TRUE(h->type(small_blank(k), small(k)));
    }
    EXPECT_TRUE(h->object("Win").active_self());
}

TEST_P(Pictures, TappingABlankAsksForTheKeyboard) {
    EXPECT_TRUE(h->tap(small_blank(1)));
    EXPECT_EQ(keyboard_requests(*h), 1);
}

// The two lesson editions start at position 1, so A is never asked. The third covers all 26
// positions, 0 to 25.
INSTANTIATE_TEST_SUITE_P(Editions, Pictures,
                         ::testing::Values(Edition{"Initialization_3_3", 1, 11, 66}, Edition{"Initialization_4_3", 1, 15, 66},
                                           Edition{"Initialization_3_3_AtoZ", 0, 25, 65}),
                         [](const auto& info) { return std::string(info.param.scene); });

// Checks the table behind the lesson editions' range. Its first entry is 1, so a drawn value of 0
// picks position 1, the picture for B. The set holds 16 pictures, but the table has only 11 or 15
// entries, which keeps position 0 and any position past the lesson's last out of reach.
TEST(PictureTable, LessonEditionsLookPicturesUpThroughImageNumber) {
    for (auto [scene, count] : {std::pair{"Initialization_3_3", 11}, std::pair{"Initialization_4_3", 15}}) {
        quorin::test_support::AppHarness h(2);
        h.engine().resources().register_sprites("Images/S_Book1_元件", picture_set("Images/S_Book1_元件", 16));
        ASSERT_TRUE(h.load(scene));
        // ImageNumber is read through the lesson class, so this test stands apart from the
        // fixture, whose pointer has the base type shared with the whole alphabet edition.
        auto* ctl = dynamic_cast<LessonPictureInitialFill*>(h.object("Controller").components().front());
        ASSERT_NE(ctl, nullptr);
        std::vector<int> want;
        for (int i = 1; i <= count; ++i) want.push_back(i);
        EXPECT_EQ(ctl->ImageNumber, want) << scene;
        EXPECT_EQ(ctl->sprites.size(), 16u);
    }
}
