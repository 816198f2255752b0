// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "exercises/click/first_letter_fill.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/first_letter_scenes.h"
#include "tests/exercises/click/choice_test_util.h"

using namespace quorin;
using namespace quorin::click;
using namespace choice_test;

namespace {

// Plays a scene of 17 word buttons, where a tap copies the word's first character into the blank
// of the same number. SetUp() loads the scene and empties the sound list, so each test starts from
// an untouched board; word() and blank() turn a number from 1 to 17 into an object name and a
// blank's text. The tests cover the full game up to the reload, repeated taps, unusual words and
// the picture files.
struct Fill : ::testing::Test {
    std::unique_ptr<Harness> h;
    Initialization_4_2* ctl = nullptr;

    void SetUp() override {
        h = std::make_unique<Harness>(scenes_with("Initialization_4_2", scenes::build_Initialization_4_2));
        ASSERT_TRUE(h->load("Initialization_4_2"));
        ctl = &h->get<Initialization_4_2>("Controller");
        h->frame();
        sounds(*h);
    }
    static std::string word(int i) { return "Word" + std::to_string(i); }
    std::string blank(int i) { return h->get<Text>("Answer" + word(i) + "/Text").text(); }
};

TEST_F(Fill, EveryTapFillsItsOwnBlankInAnyOrder) {
    // Outlives the reload as a handle, unlike ctl, and so can tell that the old controller is
    // gone.
    Ref<Initialization_4_2> first(*ctl);
    // Odd words first, then even ones, from the back.
    std::vector<int> order;
    for (int i = 1; i <= 17; i += 2) order.push_back(i);
    // Nine odd numbers and these eight even ones make all 17 words, each once.
    for (int i = 16; i >= 2; i -= 2) order.push_back(i);
    for (std::size_t n = 0; n < order.size(); ++n) {
        const int i = order[n];
        EXPECT_EQ(blank(i), "");
        EXPECT_FALSE(h->object(word(i) + "/Image").active_self());
        ASSERT_TRUE(h->tap(word(i)));
        const std::string shown = h->get<Text>(word(i)).text();
        // One byte is enough here because the scene's own words begin with single-byte characters.
        EXPECT_EQ(blank(i), shown.substr(0, 1)) << shown;
        EXPECT_TRUE(h->object(word(i) + "/Image").active_self());
        EXPECT_FALSE(interactable(*h, word(i)));
        // The last tap also runs the win, which lifts the score from 17 to 18, so it is checked
        // after the loop.
        if (n + 1 < order.size()) {
            EXPECT_EQ(ctl->score, static_cast<int>(n) + 1);
            EXPECT_FALSE(h->object("Win").active_self());
        }
    }
    EXPECT_TRUE(h->object("Win").active_self());
    EXPECT_EQ(ctl->score, 18);
    EXPECT_EQ(sounds(*h), (std::vector<std::string>(17, "click")));
    h->wait(0.3);
    EXPECT_EQ(sounds(*h), (std::vector<std::string>{"very good"}));
    h->wait(2.8);
    EXPECT_FALSE(first.alive());
    EXPECT_EQ(blank(1), "");
    EXPECT_TRUE(interactable(*h, word(1)));
}

TEST_F(Fill, AUsedWordButtonTakesNoSecondTap) {
    EXPECT_EQ(tap_together(*h, {word(5), word(5)}), 1);
    EXPECT_FALSE(h->tap(word(5)));
    EXPECT_EQ(ctl->score, 1);
}

TEST_F(Fill, OnlyTheFirstCharacterGoesIntoTheBlank) {
    // The blank must receive both bytes; cutting after one would leave invalid UTF-8.
    h->get<Text>(word(2)).set_text("\xc3\x84rmel");  // a first letter of two bytes
    ASSERT_TRUE(h->tap(word(2)));
    EXPECT_EQ(blank(2), "\xc3\x84");
}

TEST_F(Fill, AWordButtonWithoutWordIsLoggedAndNotCounted) {
    h->get<Text>(word(3)).set_text("");
    // The button still accepts the tap; it is the controller that finds no character, logs one
    // error and leaves the score alone.
    ASSERT_TRUE(h->tap(word(3)));
    EXPECT_EQ(ctl->score, 0);
    EXPECT_EQ(errors(*h).size(), 1u);
}

TEST_F(Fill, EveryWordHasItsPictureInTheAssetTree) {
    const std::filesystem::path folder = Harness::default_asset_root() / "Images" / "Initialization_4_2";
    // Stops here when the folder is absent, instead of failing once for each of the 17 words.
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder << ": the build generates the asset tree";
    for (int i = 1; i <= 17; ++i) {
        const std::string w = h->get<Text>(word(i)).text();
        EXPECT_TRUE(std::filesystem::exists(folder / (w + ".png"))) << w;
        // The sprite name carries no extension, while the file on disk ends in ".png".
        EXPECT_EQ(h->get<Image>(word(i) + "/Picture").sprite->name, "Images/Initialization_4_2/" + w);
    }
}

}  // namespace
