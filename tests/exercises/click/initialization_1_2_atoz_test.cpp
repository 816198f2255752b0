// SPDX-License-Identifier: Apache-2.0
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "tests/exercises/click/choice_test_util.h"
#include "tests/exercises/click/line_scene_checks.h"
#include "exercises/click/initialization_1_2_atoz.h"
#include "platform/ui/image.h"
#include "platform/ui/line.h"
#include "platform/ui/text.h"
#include "scenes/picture_matching_scenes.h"

using namespace quorin;
using namespace quorin::click;
using namespace choice_test;

namespace {

constexpr const char* kScene = "Initialization_1_2_AtoZ";

// 26 stand-in pictures, so the deal does not depend on the generated assets.
std::vector<SpriteRef> stand_in_pictures() {
    std::vector<SpriteRef> out;
    // Position i belongs to the letter 'A' + i, the order by which the deal test looks up the
    // expected sprite.
    for (int i = 0; i < 26; ++i) {
        auto s = std::make_shared<Sprite>();
        s->name = std::string(Initialization_1_2_AtoZ::kPictures) + "/" + std::to_string(i);
        s->width = s->height = 256;
        out.push_back(s);
    }
    return out;
}

struct PictureMatching : ::testing::Test {
    std::unique_ptr<Harness> h;
    Initialization_1_2_AtoZ* ctl = nullptr;
    // Kept in the fixture so that a test can change the list and call start() again, as the one
    // with missing pictures does.
    std::vector<SpriteRef> pictures = stand_in_pictures();

    void SetUp() override { start(); }
    void start(std::uint64_t seed = 21, int width = 1920, int height = 1080) {
        h = std::make_unique<Harness>(scenes_with(kScene, scenes::build_Initialization_1_2_AtoZ), seed);
        // The size is set before the load, so the controller sees the final screen shape from its
        // first step.
        h->engine().set_screen(width, height);
        h->engine().resources().register_sprites(Initialization_1_2_AtoZ::kPictures, pictures);
        ASSERT_TRUE(h->load(kScene));
        ctl = &h->get<Initialization_1_2_AtoZ>("Controller");
        h->frame();
        sounds(*h);
    }
    // The three items of the letter dealt l-th (0..3), as the child finds them on the screen.
    std::string capital(int l) { return "Upper" + std::to_string(l + 1); }
    // The deal renames each picture object to its letter, and RandomNumber holds character codes:
    // 66 leads to the object "B".
    std::string picture(int l) { return frame::letter(ctl->RandomNumber[l]); }
    // The small letters are shuffled; RandomOrder[l] is the number, from 1, of the Lower object
    // that holds the l-th letter's small form.
    std::string small(int l) { return "Lower" + std::to_string(ctl->RandomOrder[l]); }
    Line& line(const std::string& ref) { return h->get<Line>(ref + "/Line"); }
    // The order matters: the picture tap joins the pending capital and is remembered, then the
    // small letter joins that picture. A full letter adds 2 to the score.
    void join_all(int l) {
        h->tap(capital(l));
        h->tap(picture(l));
        h->tap(small(l));
    }
};

MATCHER_P2(PointNear, expected, tol, "") {
    // The tolerance applies to each coordinate separately, not to the distance between the points.
    return std::abs(arg.x - expected.x) <= tol && std::abs(arg.y - expected.y) <= tol &&
           std::abs(arg.z - expected.z) <= tol;
}

TEST_F(PictureMatching, DealsFourLettersWithTheirPicturesAndSmallForms) {
    std::set<int> letters(ctl->RandomNumber.begin(), ctl->RandomNumber.end());
    EXPECT_EQ(letters.size(), 4u);
    for (int l = 0; l < 4; ++l) {
        const int c = ctl->RandomNumber[l];
        ASSERT_TRUE(c >= 'A' && c <= 'Z');
        EXPECT_EQ(h->get<Text>(capital(l)).text(), frame::letter(c));
        EXPECT_EQ(h->get<Text>(small(l)).text(), frame::letter(c + 32));
        // The picture took its letter's name, its letter's picture and that picture's size.
        SceneObject& p = h->object(picture(l));
        // Compares the shared pointer, so it must be the registered sprite itself: 'C' is 67,
        // minus 65 gives entry 2.
        EXPECT_EQ(p.require<Image>().sprite, pictures[static_cast<std::size_t>(c - 'A')]);
        EXPECT_EQ(p.transform().size(), (Vec2{256, 256}));
        EXPECT_EQ(line(capital(l)).sorting_order, 0);
        EXPECT_EQ(line(picture(l)).sorting_order, 0);
    }
    // The old names must no longer resolve, since the dealt pictures are now found under their
    // letters.
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(h->resolve("Image" + std::to_string(n)), nullptr);
    EXPECT_TRUE(interactable(*h, capital(0)));
}

TEST_F(PictureMatching, EightJoinsWinOnceLockThePicturesAndDealAgain) {
    for (int l = 0; l < 4; ++l) {
        join_all(l);
        // The score runs 2, 4, 6 and then 9: the eighth join brings 8 and the win adds one.
        EXPECT_EQ(ctl->score, l < 3 ? 2 * (l + 1) : 9);  // the win runs in the frame of the last join
        EXPECT_EQ(line(capital(l)).sorting_order, 1);
        EXPECT_EQ(line(picture(l)).sorting_order, 1);
    }
    EXPECT_TRUE(h->object("Win").active_self());
    EXPECT_EQ(sounds(*h), std::vector<std::string>(12, "click"));
    for (int l = 0; l < 4; ++l) EXPECT_FALSE(interactable(*h, picture(l)));
    // Sixty more frames would show a win that fires again, as a higher score or a second "very
    // good".
    h->frame(60);
    EXPECT_EQ(ctl->score, 9);
    EXPECT_EQ(sounds(*h), std::vector<std::string>{"very good"});
    h->wait(3.0);
    // A fresh deal: new controller, pictures named "Image" again until dealt, no joins.
    ctl = &h->get<Initialization_1_2_AtoZ>("Controller");
    EXPECT_EQ(ctl->score, 0);
    EXPECT_FALSE(h->object("Win").active_self());
    for (int l = 0; l < 4; ++l) EXPECT_EQ(line(capital(l)).sorting_order, 0);
}

TEST_F(PictureMatching, LineEndsFollowTheWorldOffsetsOnA16By9Screen) {
    // A picture 2 world units right of and 1 above its capital, a small letter 3 right of and
    // half a unit below the picture.
    SceneObject& cap = h->object(capital(0));
    SceneObject& pic = h->object(picture(0));
    SceneObject& sml = h->object(small(0));
    // On this 1920 by 1080 screen one world unit is 108 line units. The offset (2, 1) becomes
    // (216, 108), and the line stops 100 short of the picture's centre, at (116, 108).
    pic.transform().set_position(cap.transform().position() + Vec3{2, 1, 0});
    sml.transform().set_position(pic.transform().position() + Vec3{3, -0.5f, 0});
    h->tap(capital(0));
    h->tap(picture(0));
    EXPECT_THAT(line(capital(0)).point(0), PointNear(Vec3{75, 0, 0}, 1e-4f));
    EXPECT_THAT(line(capital(0)).point(1), PointNear(Vec3{116, 108, 0}, 1e-3f));
    h->tap(small(0));
    EXPECT_THAT(line(picture(0)).point(0), PointNear(Vec3{100, 0, 0}, 1e-4f));
    // Three units right is 324, less 75 for the small letter, gives 249; half a unit down is -54.
    // pos holds the same offset before the 75 is taken off.
    EXPECT_THAT(line(picture(0)).point(1), PointNear(Vec3{249, -54, 0}, 1e-3f));
    EXPECT_THAT(ctl->pos, PointNear(Vec3{324, -54, 0}, 1e-3f));
}

TEST_F(PictureMatching, InTheSceneEachLineRunsFromEdgeToEdgeOnEveryScreenShape) {
    // Line points are local to the "/Line" child, so they are scaled by its overall scale and
    // moved by its position before comparing. Rotation is not taken into account.
    auto world = [&](const std::string& ref, Vec3 local) {
        const Transform& t = h->object(ref).transform();
        return t.position() + scale(t.lossy_scale(), local);
    };
    // Gives the world x of an item's right or left side. A line should leave the right side of its
    // first item and end at the left side of the second.
    auto edge_x = [&](const std::string& ref, bool right) {
        const Transform& t = h->object(ref).transform();
        return t.position().x + t.lossy_scale().x * (right ? t.rect_max().x : t.rect_min().x);
    };
    for (line_checks::Screen screen : line_checks::kScreens) {
        start(5, screen.width, screen.height);
        for (int l = 0; l < 4; ++l) {
            join_all(l);
            // Covers both lines of a letter with the same checks; each line belongs to the item it
            // starts from.
            for (auto [from, to] : {std::pair{capital(l), picture(l)}, std::pair{picture(l), small(l)}}) {
                const Line& ln = line(from);
                const Vec3 a = world(from + "/Line", ln.point(0)), b = world(from + "/Line", ln.point(1));
                EXPECT_NEAR(a.x, edge_x(from, true), 1e-4f) << from << " " << screen.width;
                EXPECT_NEAR(b.x, edge_x(to, false), 1e-4f) << to << " " << screen.width;
                EXPECT_NEAR(b.y, h->object(to).transform().position().y, 1e-4f) << to << " " << screen.width;
            }
        }
        for (int l = 0; l < 4; ++l)
            for (const std::string& ref : {capital(l), picture(l), small(l)}) line_checks::expect_reachable(*h, ref);
    }
}

TEST_F(PictureMatching, AJoinInTheVeryFirstFrameAlreadyUsesTheScreenShape) {
    // Built by hand because start() runs a frame after loading, and this test needs the taps to
    // come before that.
    h = std::make_unique<Harness>(scenes_with(kScene, scenes::build_Initialization_1_2_AtoZ), 5);
    h->engine().set_screen(1440, 1080);
    h->engine().resources().register_sprites(Initialization_1_2_AtoZ::kPictures, pictures);
    ASSERT_TRUE(h->load(kScene));
    ctl = &h->get<Initialization_1_2_AtoZ>("Controller");
    SceneObject& cap = h->object(capital(0));
    h->object(picture(0)).transform().set_position(cap.transform().position() + Vec3{2, 1, 0});
    // Capital and picture in the input step of the first frame, before any frame step ran.
    EXPECT_EQ(tap_together(*h, {capital(0), picture(0)}), 2);
    // The proportion for 4:3 must already be known: 216 * 1.1547 - 100 is about 149.4, and the
    // height is about 124.7.
    EXPECT_THAT(line(capital(0)).point(1), PointNear((Vec3{216 * 1.1547005f - 100, 108 * 1.1547005f, 0}), 1e-3f));
}

TEST_F(PictureMatching, OnOtherScreenShapesTheOffsetIsScaledByTheProportion) {
    struct Case {
        int w, h;
        float proportion;
    };
    // The expected values equal the square root of 16:9 divided by the screen's own ratio. For
    // 1440 by 1080 that is the root of 1.3333, or 1.1547; for 2560 by 1080 the root of 0.75, or
    // 0.8660; 1280 by 720 is itself 16:9 and gives 1.
    for (Case c : {Case{1440, 1080, 1.1547005f}, Case{2560, 1080, 0.8660254f}, Case{1280, 720, 1.0f}}) {
        start(4, c.w, c.h);
        EXPECT_NEAR(ctl->proportion, c.proportion, 1e-5f) << c.w;
        SceneObject& cap = h->object(capital(1));
        h->object(picture(1)).transform().set_position(cap.transform().position() + Vec3{2, 1, 0});
        h->tap(capital(1));
        h->tap(picture(1));
        // Only the offset is scaled, not the 100 taken off at the picture: at 0.8660 the end lies
        // near (87.1, 93.5).
        EXPECT_THAT(line(capital(1)).point(1), PointNear((Vec3{216 * c.proportion - 100, 108 * c.proportion, 0}), 1e-3f))
            << c.w;
    }
}

TEST_F(PictureMatching, PictureWithoutAPendingCapitalOnlyBecomesTheRememberedPicture) {
    h->tap(picture(2));
    EXPECT_EQ(ctl->score, 0);
    EXPECT_EQ(line(capital(2)).sorting_order, 0);
    h->tap(small(2));  // joins the remembered picture to its small letter
    EXPECT_EQ(ctl->score, 1);
    EXPECT_EQ(line(picture(2)).sorting_order, 1);
    EXPECT_FALSE(interactable(*h, small(2)));
    // The capital can still be joined to the picture later: both joins of the letter count.
    h->tap(capital(2));
    // The picture was used up by neither the first tap nor its join to the small letter, so it can
    // still take the capital.
    h->tap(picture(2));
    EXPECT_EQ(ctl->score, 2);
    EXPECT_EQ(sounds(*h), std::vector<std::string>(4, "click"));
}

TEST_F(PictureMatching, WrongPartnersJoinNothingAndTheFirstItemStaysRemembered) {
    h->tap(small(0));  // no picture tapped yet
    EXPECT_EQ(ctl->score, 0);
    h->tap(capital(0));
    // The wrong picture does not clear the pending capital, yet it does become the remembered
    // picture, which is why the next tap on small(0) fails as well.
    h->tap(picture(1));
    EXPECT_EQ(ctl->score, 0);
    EXPECT_EQ(line(capital(0)).sorting_order, 0);
    h->tap(small(0));  // the remembered picture is the wrong one
    EXPECT_EQ(ctl->score, 0);
    EXPECT_TRUE(interactable(*h, small(0)));
    h->tap(picture(0));  // the capital is still pending
    EXPECT_EQ(ctl->score, 1);
    EXPECT_EQ(sounds(*h), std::vector<std::string>(5, "click"));
}

TEST_F(PictureMatching, EachJoinLocksItsLetterButtonsAndIsCountedOnce) {
    join_all(3);
    EXPECT_FALSE(interactable(*h, capital(3)));
    EXPECT_FALSE(interactable(*h, small(3)));
    EXPECT_TRUE(interactable(*h, picture(3)));  // pictures take part in two joins
    EXPECT_FALSE(h->tap(capital(3)));
    EXPECT_FALSE(h->tap(small(3)));
    // The tap is accepted, but the join has cleared LastUpper, so there is no pending capital and
    // the score stays at 2.
    EXPECT_TRUE(h->tap(picture(3)));
    EXPECT_EQ(ctl->score, 2);
    EXPECT_EQ(ctl->LastUpper, "");
}

TEST_F(PictureMatching, JoinsInEitherOrderReachExactlyEight) {
    for (int l = 0; l < 4; ++l) {
        h->tap(picture(l));
        h->tap(small(l));
    }
    // Four picture-to-small joins so far; the four capitals that follow in reverse order bring 8,
    // and the win makes it 9.
    EXPECT_EQ(ctl->score, 4);
    for (int l = 3; l >= 0; --l) {
        h->tap(capital(l));
        h->tap(picture(l));
    }
    EXPECT_EQ(ctl->score, 9);
    EXPECT_TRUE(h->object("Win").active_self());
}

TEST_F(PictureMatching, TapsAfterTheWinAndManyTapsInOneFrameChangeNothingMore) {
    // All three items of a letter tapped by three fingers at once: handled in that order.
    EXPECT_EQ(tap_together(*h, {capital(0), picture(0), small(0)}), 3);
    EXPECT_EQ(ctl->score, 2);
    for (int l = 1; l < 4; ++l) join_all(l);
    EXPECT_EQ(ctl->score, 9);
    // Empties the clicks of the game, so that what is read at the end comes only from after the
    // win.
    sounds(*h);
    std::vector<std::string> everything;
    for (int l = 0; l < 4; ++l) everything.insert(everything.end(), {capital(l), picture(l), small(l)});
    // None of the 12 taps reaches a button: the letters were locked by their joins, the pictures
    // by the win.
    EXPECT_EQ(tap_together(*h, everything), 0);
    h->frame(30);
    EXPECT_EQ(ctl->score, 9);
    EXPECT_EQ(sounds(*h), std::vector<std::string>{"very good"});
    EXPECT_TRUE(errors(*h).empty());
}

TEST_F(PictureMatching, MissingPicturesAreLoggedAndTheLettersCanStillBeJoined) {
    // SetUp() has already started a scene with pictures; the second start() replaces it with one
    // whose list is empty.
    pictures.clear();
    start();
    bool logged = false;
    for (const auto& line : h->engine().log().take()) logged = logged || line.find("no picture for") != std::string::npos;
    EXPECT_TRUE(logged);
    // The picture objects still answer to their letters, so naming them does not depend on a
    // sprite being found.
    join_all(0);
    EXPECT_EQ(ctl->score, 2);
}

}  // namespace
