// SPDX-License-Identifier: Apache-2.0
// Solves every keyboard fill-in exercise through `quorin-abc --drive` by reading the screen and
// typing, as a child at a keyboard would, and again by tapping the on-screen keyboard's keys only.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "driver_process.h"
#include "solve_keyboard.h"

using nlohmann::json;

namespace {
using solve::g_tap_keys;
using solve::other_case;
using solve::type;

// One row of the table below. Both parameterized tests run the same solver; g_tap_keys decides
// whether its letters come from hardware keys or on-screen ones.
struct Exercise {
    const char* scene;
    const char* banner;
    // Seconds from the win to the start of the "very good" sound, checked to within 1e-6.
    double cheer;
    // Must return on the frame of the win, since the banner and the time are read straight after
    // it.
    std::function<void(DriverProcess&)> solve;
};

class KeyboardE2E : public ::testing::TestWithParam<Exercise> {
protected:
    // The flag is a global that outlives a test. Resetting it here also covers a test that left
    // early on a failed ASSERT, so the next typing test does not tap.
    void TearDown() override { g_tap_keys = false; }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Exercise; failures then show the scene's name.
void PrintTo(const Exercise& e, std::ostream* os) { *os << e.scene; }
}  // namespace

TEST_P(KeyboardE2E, SolvedByTypingWinsCheersAndDealsAgain) {
    const Exercise& e = GetParam();
    DriverProcess app({"--seed", "5"});
    ASSERT_TRUE(app.cmd({"scene", e.scene})["ok"]) << app.last_line();
    // Both answers are dropped: the count of exactly one cheer further down relies on the sounds
    // of loading the scene having been reported already.
    app.send("sounds");
    app.send("log");
    EXPECT_FALSE(app.cmd({"get", e.banner})["active"]);
    e.solve(app);
    // The last letter's frame ran the win.
    EXPECT_TRUE(app.cmd({"get", e.banner})["active"]) << e.scene;
    // Read before any wait, so that it is the moment of the win. The half second that follows is
    // longer than the largest cheer delay in the table, 0.3.
    const double t_win = app.send("time")["time"].get<double>();
    app.send("wait 0.5");
    json played = json::array();
    int said = 0;
    const json sounds = app.send("sounds");
    for (const auto& p : sounds["played"]) {
        if (p["object"] == "OnScreenKeyboard") ++said;
        else played.push_back(p);
    }
    // The flag is false in this test, so a single sound from the on-screen keyboard fails it.
    EXPECT_EQ(said > 0, g_tap_keys) << "the keys say their letters, the hardware keys do not";
    ASSERT_EQ(played.size(), 1u) << played.dump();
    EXPECT_EQ(played[0]["object"], "very good");
    EXPECT_NEAR(played[0]["time"].get<double>() - t_win, e.cheer, 1e-6);
    // Three seconds after the win the scene is dealt again.
    app.send("wait 2.6");
    // 0.5 + 2.6 = 3.1 seconds have passed since the win, just beyond the three at which the new
    // deal comes.
    EXPECT_FALSE(app.cmd({"get", e.banner})["active"]);
    EXPECT_EQ(app.send("time")["scene"], e.scene);
    // Held in a variable because indexing a temporary answer inside the loop header would leave
    // the loop reading freed memory before C++23.
    const json log = app.send("log");
    for (const auto& line : log["lines"]) EXPECT_EQ(line.get<std::string>().find("error"), std::string::npos) << line;
    EXPECT_TRUE(app.send("quit")["ok"]);
    EXPECT_EQ(app.finish(), 0);
}

TEST_P(KeyboardE2E, SolvedByTappingTheOnScreenKeysOnly) {
    g_tap_keys = true;
    const Exercise& e = GetParam();
    // A 4:3 screen and a wide one of about 19.5:9, each with a fresh app. The sizes are strings
    // because cmd sends words.
    for (auto [w, h] : {std::pair{"1440", "1080"}, {"2340", "1080"}}) {
        DriverProcess app({"--seed", "5"});
        // The shape is set before the scene is loaded, so the scene starts out on that screen.
        ASSERT_TRUE(app.cmd({"screen", w, h})["ok"]);
        ASSERT_TRUE(app.cmd({"scene", e.scene})["ok"]) << app.last_line();
        json k = app.send("keyboard");
        EXPECT_FALSE(k["value"]["shown"].get<bool>()) << app.last_line();
        app.send("sounds");
        e.solve(app);
        EXPECT_TRUE(app.cmd({"get", e.banner})["active"]) << e.scene << " at " << w << "x" << h;
        app.send("wait 0.5");
        int said = 0, cheers = 0;
        const json sounds = app.send("sounds");
        for (const auto& p : sounds["played"]) {
            // Adds one when the comparison holds. Sounds from other objects are ignored here,
            // unlike in the typing test, which allows none besides the cheer.
            said += p["object"] == "OnScreenKeyboard";
            cheers += p["object"] == "very good";
        }
        EXPECT_GT(said, 0);
        EXPECT_EQ(cheers, 1);
        app.send("wait 2.6");
        EXPECT_FALSE(app.send("keyboard")["value"]["shown"].get<bool>()) << "the new deal starts without it";
        const json log = app.send("log");
        for (const auto& line : log["lines"])
            EXPECT_EQ(line.get<std::string>().find("error"), std::string::npos) << line;
        EXPECT_TRUE(app.send("quit")["ok"]);
        EXPECT_EQ(app.finish(), 0);
    }
}

// Eleven rows with two tests each make 22 cases. The scene becomes the end of the test's name, so
// it must be unique and hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Scenes, KeyboardE2E,
    ::testing::Values(Exercise{"Initialization2", "Win", 0.1, [](DriverProcess& a) { solve::sequence(a, 8); }},
                      Exercise{"Initialization2_AtoZ", "Win", 0.1, [](DriverProcess& a) { solve::sequence(a, 8); }},
                      Exercise{"InItialization_6_2", "Win", 0.3, [](DriverProcess& a) { solve::sequence(a, 5); }},
                      Exercise{"Initialization_1_3_AtoZ", "Win", 0.3, solve::four_times},
                      Exercise{"LetterInitialization3", "Bingo", 0.1, solve::lesson1_four_times},
                      Exercise{"Initialization_3_1", "Win", 0.3, solve::middle},
                      Exercise{"Initialization_3_1_AtoZ", "Win", 0.3, solve::middle},
                      Exercise{"Initialization_3_3", "Win", 0.3, solve::pictures},
                      Exercise{"Initialization_4_3", "Win", 0.3, solve::pictures},
                      Exercise{"Initialization_3_3_AtoZ", "Win", 0.3, solve::pictures},
                      Exercise{"Initialization_6_4", "Win", 0.3, solve::crossword}),
    [](const auto& info) { return std::string(info.param.scene); });

// Pastes, emoji, Chinese and combining marks, an end of edit on a locked blank, and typing after
// the win: nothing counts, nothing breaks, every answer is one line of JSON.
TEST(KeyboardE2EBadInput, OddEntriesNeverCountAndTheDriverGoesOn) {
    DriverProcess app({"--seed", "2"});
    ASSERT_TRUE(app.send("scene Initialization_6_4")["ok"]);
    json board = app.send("tree Puzzle")["tree"][0]["children"];
    std::string blank;
    // The tree supplies the number of children; the first one whose answer has an "input" is taken
    // as the blank, and the search stops there.
    for (std::size_t i = 0; i < board.size() && blank.empty(); ++i)
        if (app.cmd({"get", "Puzzle/#" + std::to_string(i)}).contains("input")) blank = "Puzzle/#" + std::to_string(i);
    ASSERT_FALSE(blank.empty());
    // The blank's object name is also its right answer, as the score of 1 further down shows. The
    // odd entries include near misses of it: an added mark, the other case, a trailing space.
    const std::string name = app.cmd({"get", blank})["name"];
    for (const std::string& odd : {std::string(100000, name[0]), std::string("\xF0\x9F\x90\xB0"), std::string("\xE5\x85\x94"),
                                   name + "\xCC\x81", other_case(name), name + " "}) {
        // The answer is cut to 80 characters so that a failure with the 100000-letter entry stays
        // readable.
        EXPECT_TRUE(app.cmd({"settext", blank, odd})["ok"]) << app.last_line().substr(0, 80);
        EXPECT_TRUE(app.cmd({"endedit", blank})["delivered"]);
        EXPECT_EQ(app.send("field Controller score")["value"], 0);
        // A wrong entry must leave the blank open, or the following ones would test a locked box.
        EXPECT_TRUE(app.cmd({"get", blank})["input"]["enabled"]);
    }
    // Bytes that are no UTF-8 at all, sent as plain words.
    EXPECT_TRUE(app.send("settext " + blank + " \xFF\xFE" + name)["delivered"]);
    EXPECT_TRUE(app.cmd({"endedit", blank})["delivered"]);
    EXPECT_EQ(app.send("field Controller score")["value"], 0);
    // The text ends in the right answer but has a character before it, so a match on the ending
    // alone would wrongly score.
    type(app, blank, "\xE5\x85\x94" + name);  // typed one code point a frame
    EXPECT_TRUE(app.cmd({"endedit", blank})["delivered"]);
    EXPECT_EQ(app.send("field Controller score")["value"], 0);
    // The same blank now takes the right answer, which shows that the zeros above came from the
    // entries and not from a blank that cannot score.
    EXPECT_TRUE(app.cmd({"settext", blank, name})["delivered"]);
    EXPECT_TRUE(app.cmd({"endedit", blank})["delivered"]);
    EXPECT_EQ(app.send("field Controller score")["value"], 1);
    // Locked now: the end of edit and typing reach nothing.
    EXPECT_FALSE(app.cmd({"endedit", blank})["delivered"]);
    EXPECT_FALSE(app.cmd({"type", blank, name})["delivered"]);
    EXPECT_EQ(app.send("field Controller score")["value"], 1);

    // Goes on in the same process, so the solve also shows that the odd input left the app able to
    // play another scene.
    ASSERT_TRUE(app.send("scene Initialization2")["ok"]);
    solve::sequence(app, 8);
    EXPECT_TRUE(app.send("get Win")["active"]);
    // After the win all eight blanks, Top1 to Top8, must refuse a letter; the time command then
    // shows that the driver still answers.
    for (int n = 1; n <= 8; ++n) EXPECT_FALSE(app.cmd({"type", "Top" + std::to_string(n), "A"})["delivered"]);
    EXPECT_TRUE(app.send("time")["ok"]);
}
