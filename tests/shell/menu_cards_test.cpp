// SPDX-License-Identifier: Apache-2.0
// The lesson panels' picture cards: each exercise's own thumbnail, a name underneath, the name
// said while the card is pressed, the exercise opened by a tap.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/scene_list.h"
#include "frame/exercise_table.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/scene.h"
#include "platform/core/world_rect.h"
#include "platform/testing/harness.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/exercise_table.h"
#include "scenes/scene_link.h"
#include "tests/support/app_harness.h"

using namespace quorin;

namespace {

// Checks the picture cards of the loaded menu: what they show, how large they are, what they say
// and when they open their exercise. World sizes are divided by kWorldPerCanvas so that the limits
// can be written in canvas units. The first test walks the exercise table, opening each row's
// section before looking at its card. The voice tests read sounds through take_played, calling it
// beforehand to drop earlier ones, and follow the scene's name to tell when the exercise opens.
float canvas_units(float world) { return world / kWorldPerCanvas; }

// The parameter is the screen width, set with a height of 1080 before the menu loads.
class MenuCards : public ::testing::TestWithParam<int> {};

TEST_P(MenuCards, EveryExerciseShowsItsOwnThumbnailLargeEnoughWithItsName) {
    quorin::test_support::AppHarness h;
    h.engine().set_screen(GetParam(), 1080);
    ASSERT_TRUE(h.load("menu"));
    int seen = 0;
    for (const frame::Exercise& row : scenes::exercise_table()) {
        SCOPED_TRACE(std::string(row.name));
        // The section is opened first because a closed panel is scaled to 0, and the cards in it
        // with it.
        h.tap(frame::section_name(row.section));
        // Picture and Label are names that recur on the cards, so the path starts at the
        // exercise's name to reach the right one.
        SceneObject& picture = h.object(std::string(row.name) + "/Picture");
        const Image& img = picture.require<Image>();
        ASSERT_TRUE(img.sprite);
        EXPECT_EQ(img.sprite->name, frame::card_picture(row));
        EXPECT_FALSE(img.sprite->file.empty()) << "the thumbnail was drawn when the assets were built";
        const WorldRect r = world_rect(picture);
        EXPECT_GE(canvas_units(r.max.x - r.min.x), 240.0f);
        EXPECT_GE(canvas_units(r.max.y - r.min.y), 160.0f);
        const Text& name = h.get<Text>(std::string(row.name) + "/Label");
        EXPECT_EQ(name.text(), row.menu_label);
        EXPECT_EQ(name.font.name, "Andika");
        EXPECT_FALSE(name.best_fit) << "every name at one size";
        ++seen;
    }
    EXPECT_EQ(seen, static_cast<int>(scenes::exercise_table().size()));
    EXPECT_EQ(h.engine().log().lines(), std::vector<std::string>{}) << "every thumbnail and name clip exists";
}

// With the height of 1080 these are 16:9 and 19.5:9.
INSTANTIATE_TEST_SUITE_P(Screens, MenuCards, ::testing::Values(1920, 2340));

TEST(MenuCardsVoice, PressingACardSaysItsNameAndATapOpensIt) {
    quorin::test_support::AppHarness h;
    ASSERT_TRUE(h.load("menu"));
    h.tap("Lesson 3");
    // Opening the lesson speaks too, so its sound is taken out here; the list read below then
    // holds just what the press played.
    audio(h.engine()).take_played();
    ASSERT_TRUE(h.pointer(EventTrigger::Kind::down, "Initialization_3_1"));
    h.frame();
    auto played = audio(h.engine()).take_played();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].object, "Initialization_3_1");
    EXPECT_EQ(played[0].clip, "Initialization_3_1");
    EXPECT_TRUE(std::filesystem::exists(Harness::default_asset_root() / "Sounds/Names/Initialization_3_1.ogg"));
    EXPECT_EQ(h.engine().scene()->name(), "menu") << "pressing alone opens nothing";
    // Looks among the card's children afresh on each call, because the marker appears only once
    // the card is chosen; null means it is not there yet.
    auto ring = [&]() -> SceneObject* {
        for (SceneObject* c : h.object("Initialization_3_1").children())
            if (c->name() == "Chosen") return c;
        return nullptr;
    };
    EXPECT_EQ(ring(), nullptr);
    EXPECT_TRUE(h.tap("Initialization_3_1"));
    // The name is said to its end, then the exercise opens; the card shows at once it was chosen.
    EXPECT_EQ(h.engine().scene()->name(), "menu");
    EXPECT_TRUE(h.get<AudioSource>("Initialization_3_1").is_playing());
    ASSERT_NE(ring(), nullptr);
    EXPECT_EQ(ring()->get<Image>()->color().g, scenes::SceneLink::kChosenColour.g);
    EXPECT_EQ(ring()->get<Image>()->sprite, nullptr) << "a plain fill, drawn at once";
    // The extra tenth of a second puts the check past the limit rather than right on it.
    h.wait(scenes::SceneLink::kLongestName + 0.1);
    EXPECT_EQ(h.engine().scene()->name(), "Initialization_3_1");
}

// A tap alone (no press first) says the name too before the exercise opens; a lesson's card says
// its lesson and shows its first exercises' thumbnails.
TEST(MenuCardsVoice, ATapSaysTheNameFirstAndALessonCardSaysItsLesson) {
    quorin::test_support::AppHarness h;
    ASSERT_TRUE(h.load("menu"));
    // Drops whatever loading the menu may have played, so that the one sound counted below is the
    // lesson's.
    audio(h.engine()).take_played();
    h.tap("Lesson 3");
    auto played = audio(h.engine()).take_played();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip, "Lesson 3");
    EXPECT_TRUE(std::filesystem::exists(Harness::default_asset_root() / "Sounds/Sections/Lesson 3.ogg"));
    // The order within a lesson is not that of the numbers in the names: Initialization_3_2 is
    // expected before Initialization_3_1.
    EXPECT_EQ(h.get<Image>("Lesson 3/Picture1").sprite->name, frame::card_picture(frame::exercise("Initialization_3_2")))
        << "the lesson's first exercise";
    h.tap("Initialization_3_1");
    h.tap("Initialization_3_1");  // a second tap while it speaks changes nothing
    played = audio(h.engine()).take_played();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip, "Initialization_3_1");
    // Steps one frame at a time and stops as soon as the scene changes, so the clock read below
    // tells about when the exercise opened; the cap of 600 frames ends the loop if it never does.
    for (int f = 0; f < 600 && h.engine().scene()->name() == "menu"; ++f) h.frame();
    EXPECT_EQ(h.engine().scene()->name(), "Initialization_3_1");
    EXPECT_GT(h.engine().clock().time(), 0.4) << "after the name was said";
}

}  // namespace
