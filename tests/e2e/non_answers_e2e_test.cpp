// SPDX-License-Identifier: Apache-2.0
// Taps and edits that answer nothing are not recorded as answers: a small letter tapped before
// any capital, a small letter tapped after its capital was matched and removed, a crossword blank
// left empty. The answers around them are recorded as before, the wrong ones heard as such.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "driver_process.h"
#include "tests/support/temp_dir.h"

using nlohmann::json;

namespace {

long answers(DriverProcess& app) { return app.send("progress")["value"]["answers"].get<long>(); }

bool heard(DriverProcess& app, const std::string& object) {
    const json played = app.send("sounds")["played"];
    for (const json& p : played)
        if (p["object"] == object) return true;
    return false;
}

// The small-letter button showing the small form of the capital on `upper`, or of another one.
std::string small_for(DriverProcess& app, const std::string& upper, bool matching) {
    const std::string cap = app.cmd({"get", upper})["text"]["text"];
    const std::string want(1, static_cast<char>(cap.at(0) + 32));
    for (int i = 1; i <= 30; ++i) {
        json g = app.cmd({"get", "Lower" + std::to_string(i)});
        if (!g.value("ok", false)) break;
        if ((g["text"]["text"] == want) == matching && g["active_in_hierarchy"]) return "Lower" + std::to_string(i);
    }
    ADD_FAILURE() << "no small letter for " << cap;
    return "";
}

TEST(NonAnswersE2E, TapsThatAnswerNothingAreNotRecorded) {
    quorin::test_support::TempDir dir("quorin-non-answers");
    DriverProcess app({"--seed", "5", "--data-dir", dir.path().string()});
    ASSERT_TRUE(app.send("scene Initialization_1_1_AtoZ")["ok"]) << app.last_line();
    app.send("frame");
    app.send("sounds");
    // Before any capital: a click, no answer.
    ASSERT_TRUE(app.cmd({"tap", small_for(app, "Upper1", true)})["delivered"]);
    app.send("frame");
    EXPECT_EQ(answers(app), 0);
    EXPECT_FALSE(heard(app, "oops"));
    // A capital, then a wrong small letter: one wrong answer, heard as one.
    ASSERT_TRUE(app.cmd({"tap", "Upper1"})["delivered"]);
    ASSERT_TRUE(app.cmd({"tap", small_for(app, "Upper1", false)})["delivered"]);
    app.send("frame");
    EXPECT_EQ(answers(app), 1);
    EXPECT_TRUE(heard(app, "oops"));
    // The right one: answered and removed with its capital; a small letter tapped then answers nothing.
    const std::string right = small_for(app, "Upper1", true);
    ASSERT_TRUE(app.cmd({"tap", right})["delivered"]);
    app.send("frame 2");
    EXPECT_EQ(answers(app), 2);
    ASSERT_TRUE(app.cmd({"tap", small_for(app, "Upper2", false)})["delivered"]);
    app.send("frame");
    EXPECT_EQ(answers(app), 2) << "its capital is gone: nothing was asked";

    // The crossword: a blank touched and left empty for another is no answer; a wrong word is one.
    ASSERT_TRUE(app.send("scene Initialization_6_4")["ok"]) << app.last_line();
    app.send("frame");
    const json tree = app.send("tree Puzzle")["tree"][0]["children"];
    std::string blank;
    for (std::size_t i = 0; i < tree.size() && blank.empty(); ++i)
        if (!tree[i]["children"].empty()) blank = "Puzzle/#" + std::to_string(i);
    ASSERT_FALSE(blank.empty());
    ASSERT_TRUE(app.cmd({"endedit", blank})["ok"]) << app.last_line();
    app.send("frame");
    EXPECT_EQ(answers(app), 2);
    ASSERT_TRUE(app.cmd({"type", blank, "q"})["ok"]) << app.last_line();
    ASSERT_TRUE(app.cmd({"endedit", blank})["ok"]) << app.last_line();
    app.send("frame");
    EXPECT_EQ(answers(app), 3);
}

}  // namespace
