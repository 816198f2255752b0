// SPDX-License-Identifier: Apache-2.0
// Solves the O/X, first-letter, word-hunt, row-choice and lesson 1 pair scenes through
// `quorin-abc --drive`, reading each deal from the screen as a child would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver_process.h"
#include "solve_choice.h"

using nlohmann::json;

namespace {

using solve::tap;

// Reading also empties the app's list of played sounds, so a call whose result is ignored serves
// to discard what has played so far.
std::vector<std::string> sounds(DriverProcess& app) {
    std::vector<std::string> out;
    // The answer needs a name of its own: a loop straight over `app.send("sounds")["played"]`
    // could refer into a temporary that is already gone.
    const json answer = app.send("sounds");
    for (const json& p : answer["played"]) out.push_back(p["object"]);
    return out;
}

// After the winning tap: banner shown, the cheer 0.3 s later, a fresh deal of the same scene
// 3 s after the win.
void expect_win_and_new_deal(DriverProcess& app, const std::string& scene, const std::string& locked_ref) {
    EXPECT_TRUE(app.send("get Win")["active"]) << scene;
    // The same object is read again at the end, so `locked_ref` must name a button that is off
    // after the win and on in a new deal.
    EXPECT_FALSE(tap(app, locked_ref)) << scene << ": taps after the win reach nothing";
    // Drops the sounds of the solving taps; otherwise the exact comparison below would find more
    // than the cheer.
    sounds(app);
    app.send("wait 0.3");
    EXPECT_EQ(sounds(app), (std::vector<std::string>{"very good"})) << scene;
    // About 2.8 s after the win the banner must still be up; the next 0.3 s passes the 3 s mark,
    // at about 3.1 s.
    app.send("wait 2.5");
    EXPECT_TRUE(app.send("get Win")["active"]) << scene;
    app.send("wait 0.3");
    EXPECT_FALSE(app.send("get Win")["active"]) << scene;
    EXPECT_EQ(app.send("time")["scene"], scene);
    EXPECT_TRUE(app.cmd({"get", locked_ref})["button"]["interactable"]) << scene << ": a fresh deal";
}

void load(DriverProcess& app, const std::string& scene) {
    // A failure here leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(app.cmd({"scene", scene})["ok"]) << scene;
    app.send("frame");
    app.send("sounds");
    app.send("log");
}

void expect_no_errors(DriverProcess& app) {
    const json log = app.send("log");
    // `rfind` with position 0 matches only at the start: "error: x" gives 0 and fails, while "no
    // error" gives npos and passes.
    for (const json& line : log["lines"])
        EXPECT_NE(line.get<std::string>().rfind("error", 0), 0u) << line;
}
}  // namespace

TEST(ClickChoiceE2E, OxScenes) {
    for (const char* scene : {"Initailization3", "Initailization3_AtoZ"}) {
        // A new process for each scene with a fixed seed keeps the deals repeatable and carries no
        // state over.
        DriverProcess app({"--seed", "21"});
        load(app, scene);
        solve::ox(app);
        expect_win_and_new_deal(app, scene, "O1");
        expect_no_errors(app);
    }
}

TEST(ClickChoiceE2E, FirstLetterChoiceScenes) {
    for (const char* scene : {"Initialization_6_1", "Initialization_6_1_AtoZ"}) {
        DriverProcess app({"--seed", "22"});
        load(app, scene);
        solve::first_letter_choice(app);
        expect_win_and_new_deal(app, scene, "blank1/#1");
        expect_no_errors(app);
    }
}

TEST(ClickChoiceE2E, FirstLetterFill) {
    DriverProcess app({"--seed", "23"});
    load(app, "Initialization_4_2");
    solve::first_letter_fill(app);
    expect_win_and_new_deal(app, "Initialization_4_2", "Word1");
    expect_no_errors(app);
}

TEST(ClickChoiceE2E, WordHunt) {
    DriverProcess app({"--seed", "24"});
    load(app, "Initialization_5_1");
    // The waits in the next call count from the winning tap, so nothing that advances the clock
    // belongs between the two.
    solve::word_hunt(app);
    expect_win_and_new_deal(app, "Initialization_5_1", "Field/#0");
    expect_no_errors(app);
}

TEST(ClickChoiceE2E, RowChoiceScenes) {
    for (const char* scene : {"Initialization_4_1", "Initialization_4_1_AtoZ"}) {
        DriverProcess app({"--seed", "25"});
        load(app, scene);
        solve::row_choice(app);
        expect_win_and_new_deal(app, scene, "Blanks1/Lower1");
        expect_no_errors(app);
    }
}

TEST(ClickChoiceE2E, LessonOnePairs) {
    DriverProcess app({"--seed", "26"});
    load(app, "GameController");
    solve::lesson1_pairs(app);
    // This scene's banner is `Bingo`, while expect_win_and_new_deal reads `Win`, so the end state
    // is checked here directly, with no wait after solving.
    EXPECT_TRUE(app.send("get Bingo")["active"]);
    EXPECT_EQ(app.send("field GameController score")["value"], 5);
    expect_no_errors(app);
}
