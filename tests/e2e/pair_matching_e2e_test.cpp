// SPDX-License-Identifier: Apache-2.0
// Plays whole pair-matching exercises through `quorin-abc --drive`, as an outside script would.
#include <gtest/gtest.h>

#include <map>

#include "driver_process.h"
#include "pair_deal.h"

using nlohmann::json;

namespace {
// Read in seconds: the test below sees 18 frames as 0.3, so one frame is 1/60.
double now(DriverProcess& app) { return app.send("time")["time"].get<double>(); }
}  // namespace

TEST(PairMatchingE2E, WholeExerciseBannerCheerAndNewDeal) {
    DriverProcess app({"--seed", "7"});
    ASSERT_TRUE(app.send("scene Initialization_1_1_AtoZ")["ok"]);
    // Must be read before the first tap: read_pairs looks up all nine small and all four capital
    // buttons, and a matched pair is removed.
    auto pairs = read_pairs(app);
    // Asking for the sounds also empties the list, so this call drops whatever played before the
    // taps and the count below covers the taps alone.
    app.send("sounds");
    int done = 0;
    for (auto& [upper, lower] : pairs) {
        EXPECT_TRUE(app.cmd({"tap", upper})["delivered"]);
        EXPECT_FALSE(app.send("get Win")["active"]);
        EXPECT_TRUE(app.cmd({"tap", lower})["delivered"]);
        ++done;
        if (done < 4) {
            EXPECT_FALSE(app.send("get Win")["active"]);
            // The default of true makes an answer without "ok" fail here instead of passing as a
            // removed button.
            EXPECT_FALSE(app.cmd({"get", upper}).value("ok", true));  // removed
        }
    }
    // The fourth pair's frame runs the win: banner on, distractors locked.
    json win = app.send("get Win");
    EXPECT_TRUE(win["active"]);
    // Taken before any further frame is run, so it is the time of the win itself.
    double t_win = now(app);
    json played = app.send("sounds")["played"];
    ASSERT_EQ(played.size(), 8u);  // four clicks and four letters
    EXPECT_EQ(played[7]["object"], played[7]["clip"]);

    // The cheer is due on the 18th frame after the win, 18/60 = 0.3 s: 17 frames must stay silent
    // and the single one after them must play it.
    app.send("frame 17");
    EXPECT_TRUE(app.send("sounds")["played"].empty());
    app.send("frame");
    played = app.send("sounds")["played"];
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0]["object"], "very good");
    EXPECT_NEAR(played[0]["time"].get<double>() - t_win, 0.3, 1e-6);

    std::string old_deal;
    for (int i = 1; i <= 4; ++i) old_deal += app.cmd({"get", "Lower" + std::to_string(i)}).value("ok", false) ? "x" : "-";
    // 18 frames have run since the win, so 161 more make 179 and the banner must still be on; the
    // next single frame is the 180th, 3 s after the win, and brings the new deal.
    app.send("frame " + std::to_string(180 - 19));
    EXPECT_TRUE(app.send("get Win")["active"]);
    app.send("frame");
    // A new deal: the banner is off and all thirteen letter buttons are back.
    EXPECT_FALSE(app.send("get Win")["active"]);
    for (int n = 1; n <= 9; ++n) EXPECT_TRUE(app.cmd({"get", "Lower" + std::to_string(n)})["ok"]);
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(app.cmd({"get", "Upper" + std::to_string(i)})["ok"]);
    EXPECT_EQ(app.send("time")["scene"], "Initialization_1_1_AtoZ");
    EXPECT_EQ(app.send("quit"), (json{{"ok", true}}));
    EXPECT_EQ(app.finish(), 0);
}

TEST(PairMatchingE2E, MenuDuringTheWinWaitCancelsTheReload) {
    DriverProcess app({"--seed", "3"});
    app.send("scene Initialization_1_1_AtoZ");
    // The deal is read once, before the loop's first tap, and the returned map lives until the
    // loop ends.
    for (auto& [upper, lower] : read_pairs(app)) {
        app.cmd({"tap", upper});
        app.cmd({"tap", lower});
    }
    app.send("wait 1");
    EXPECT_TRUE(app.send("tap Menu")["delivered"]);
    EXPECT_EQ(app.send("time")["scene"], "menu");
    // Runs on past the moment the new deal was due, so a reload still pending would replace the
    // menu scene.
    app.send("wait 4");
    EXPECT_EQ(app.send("time")["scene"], "menu");
}

TEST(DriverE2E, BadLinesGetOneErrorAnswerEachAndTheDriverGoesOn) {
    DriverProcess app;
    const char* bad[] = {"bogus", "scene 99", "scene -1", "tap", "tap nobody", "[\"tap\"", "[1, {}]",
                         "frame x", "frame 1 2 3", "get \"unclosed", "type Nothing abc", "get /#99/#0",
                         "drag nobody 1 2", "pointer hover Menu", "screen 0 0", ""};
    // The list ends with an empty line, which must get an error answer like the rest; a silent
    // line would leave send without its reply.
    for (const char* line : bad) {
        json answer = app.send(line);
        EXPECT_FALSE(answer["ok"]) << line;
        EXPECT_TRUE(answer["error"].is_string()) << line;
    }
    // A valid command after the bad ones shows that the process still runs and that replies are
    // still in step with requests.
    EXPECT_TRUE(app.send("scenes")["ok"]);
    json scenes = app.send("scenes")["scenes"];
    EXPECT_EQ(scenes[0]["name"], "menu");
    EXPECT_EQ(scenes[0]["index"], 0);
}

TEST(DriverE2E, ObjectPathsAndGetKeys) {
    DriverProcess app({"--seed", "1"});
    app.send("scene Initialization_1_1_AtoZ");
    json a = app.send("get Upper1");
    json b = app.send("get /#0/Upper1");  // roots: the canvas comes first
    EXPECT_EQ(a["position"], b["position"]);
    for (const char* key : {"name", "active", "active_in_hierarchy", "tag", "components", "parent", "children",
                            "position", "local_scale", "anchored_position", "size", "anchor_min", "anchor_max",
                            "pivot", "offset_min", "offset_max", "text", "image", "button"})
        EXPECT_TRUE(a.contains(key)) << key;
    EXPECT_EQ(a["parent"], "Canvas");
    EXPECT_EQ(a["text"]["text"].get<std::string>().size(), 1u);
    EXPECT_TRUE(app.send("get A")["audio"].is_object());
    json tree = app.send("tree")["tree"];
    EXPECT_EQ(tree[0]["name"], "Canvas");
    EXPECT_TRUE(app.send("field Controller score")["value"] == 0);
    // Called by name with nothing tapped: the handler fails, is logged, and the app goes on.
    EXPECT_TRUE(app.send("call Controller OnUpperClick")["ok"]);
    // An unknown method name is refused, while a known handler that fails still answers ok.
    EXPECT_FALSE(app.send("call Controller Nothing")["ok"]);
    json log = app.send("log");
    EXPECT_TRUE(log["lines"].is_array());
}
