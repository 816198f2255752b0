// SPDX-License-Identifier: Apache-2.0
// The lesson panels' picture cards and the chosen capital, as an outside script sees them.
#include <gtest/gtest.h>

#include "driver_process.h"
#include "scenes/exercise_table.h"

using nlohmann::json;

// Each lesson button is tapped to open its panel, and the panel's child names lead on to the
// cards. A card named X must have a child X/Picture whose sprite is Images/Cards/X, so renaming a
// card or its image alone breaks the match.
TEST(MenuCardsE2E, EveryLessonAndAtoZEntryCarriesItsScenesThumbnail) {
    DriverProcess app({"--seed", "3"});
    ASSERT_TRUE(app.send("scene menu")["ok"]);
    int cards = 0;
    for (const char* lesson : {"Lesson 1", "Lesson 2", "Lesson 3", "Lesson 4", "Lesson 5", "Lesson 6", "A to Z"}) {
        ASSERT_TRUE(app.cmd({"tap", lesson})["delivered"]) << lesson;
        json panel = app.cmd({"get", std::string(lesson) + " panel"});
        for (const json& child : panel["children"]) {
            const std::string name = child.get<std::string>();
            json card = app.cmd({"get", name});
            // Panel children without a button, and the close buttons, are not cards and stay out
            // of the count.
            if (card.value("button", json()).is_null() || name.find("close") != std::string::npos) continue;
            json picture = app.cmd({"get", name + "/Picture"});
            SCOPED_TRACE(name);
            ASSERT_TRUE(picture.contains("image"));
            EXPECT_EQ(picture["image"]["sprite"], "Images/Cards/" + name);
            EXPECT_GT(picture["image"]["native_size"][0].get<double>(), 100) << "a drawn thumbnail, not the placeholder";
            ++cards;
        }
    }
    // Without this total the test would pass on panels that list no cards at all.
    EXPECT_EQ(cards, static_cast<int>(quorin::scenes::exercise_table().size()));
}

// The choice is exclusive: tapping Upper2 clears Upper1, yet both letters remain in the scene to
// be queried.
TEST(ChosenCapitalE2E, TheDriverReportsWhichCapitalIsChosen) {
    DriverProcess app({"--seed", "7"});
    ASSERT_TRUE(app.send("scene Initialization_1_1_AtoZ")["ok"]);
    EXPECT_FALSE(app.send("get Upper1")["chosen"]);
    app.send("tap Upper1");
    EXPECT_TRUE(app.send("get Upper1")["chosen"]);
    app.send("tap Upper2");
    EXPECT_FALSE(app.send("get Upper1")["chosen"]);
    EXPECT_TRUE(app.send("get Upper2")["chosen"]);
    EXPECT_TRUE(app.send("get Upper2")["button"]["interactable"]) << "the existing keys stay";
}
