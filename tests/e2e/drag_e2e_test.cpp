// SPDX-License-Identifier: Apache-2.0
// Solves both letter-arranging scenes by dragging through `quorin-abc --drive`, as an outside
// script would: read the tiles, drag each into its place, watch the win, cheer and new deal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "driver_process.h"
#include "solve_drag.h"

using nlohmann::json;

namespace {
using solve::slot;
using solve::tile;

void solve_and_watch(const std::string& scene, const std::string& seed) {
    SCOPED_TRACE(scene);
    DriverProcess app({"--seed", seed});
    ASSERT_TRUE(app.send("scene " + scene)["ok"]);
    EXPECT_EQ(app.send("get Left")["offset_max"], json::array({-910.0, 0.0}));
    EXPECT_EQ(app.send("get Right")["offset_min"], json::array({910.0, 0.0}));
    const auto rows = solve::arrange_rows(app);
    const auto moves = solve::arrange_moves(app);
    std::string first_deal;
    for (int n = 5; n <= 16; ++n) first_deal += app.cmd({"get", tile(n)})["text"]["text"].get<std::string>();

    // A wrong row first: the first tile of row 0 put into the last slot of row 1 comes back.
    EXPECT_TRUE(app.cmd({"drag", tile(rows[0][0]), slot(12)})["delivered"]);
    EXPECT_EQ(app.cmd({"get", tile(rows[0][0])})["parent"], "Orange" + std::to_string(rows[0][0]));

    app.send("sounds");
    double t_win = 0;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const auto& [t, s] = moves[i];
        EXPECT_TRUE(app.cmd({"drag", t, s})["delivered"]);
        EXPECT_EQ(app.cmd({"get", t})["parent"], s);
        const bool last = i + 1 == moves.size();
        EXPECT_EQ(app.send("get Win")["active"].get<bool>(), last);
        if (last) t_win = app.send("time")["time"].get<double>();
    }
    app.send("frame 5");
    EXPECT_TRUE(app.send("sounds")["played"].empty());
    app.send("frame");
    json played = app.send("sounds")["played"];
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0]["object"], "very good");
    EXPECT_NEAR(played[0]["time"].get<double>() - t_win, 0.1, 1e-6);

    // The tiles no longer react (a refused drag still runs its frames).
    EXPECT_EQ(app.send("field Controller key")["value"], 1);
    EXPECT_FALSE(app.cmd({"get", tile(5)})["event_trigger"]["enabled"]);
    json before = app.cmd({"get", tile(5)})["parent"];
    EXPECT_FALSE(app.cmd({"drag", tile(5), "0", "-4.6"})["delivered"]);
    EXPECT_EQ(app.cmd({"get", tile(5)})["parent"], before);
    int frames_left = static_cast<int>(std::lround((t_win + 3 - app.send("time")["time"].get<double>()) * 60));
    app.send("frame " + std::to_string(frames_left - 1));
    EXPECT_TRUE(app.send("get Win")["active"]);
    app.send("frame");
    EXPECT_FALSE(app.send("get Win")["active"]);
    EXPECT_EQ(app.send("field Controller key")["value"], 0);
    std::string next_deal;
    for (int n = 5; n <= 16; ++n) {
        json t = app.cmd({"get", tile(n)});
        EXPECT_EQ(t["parent"], "Orange" + std::to_string(n));
        next_deal += t["text"]["text"].get<std::string>();
    }
    EXPECT_NE(next_deal, first_deal);
    EXPECT_EQ(app.send("time")["scene"], scene);
    const json log = app.send("log");
    for (const auto& line : log["lines"]) EXPECT_EQ(line.get<std::string>().find("error"), std::string::npos) << line;
    EXPECT_EQ(app.send("quit"), (json{{"ok", true}}));
    EXPECT_EQ(app.finish(), 0);
}
}  // namespace

TEST(DragE2E, SolvesTheAtoHSceneByDragging) { solve_and_watch("DropGame", "21"); }

TEST(DragE2E, SolvesTheAtoZSceneByDragging) { solve_and_watch("DropGame_AtoZ", "22"); }

TEST(DragE2E, PanelsFollowAScreenOfAnotherShape) {
    DriverProcess app({"--seed", "1"});
    app.send("scene DropGame");
    // A wide window: a 4:3 one shows the 16:9 canvas between bars, the same layout as 1920x1080.
    app.send("screen 2400 1080");
    app.send("frame");
    EXPECT_NEAR(app.send("get Left")["offset_max"][0].get<double>(), -1023.31, 0.01);
    EXPECT_NEAR(app.send("get Right")["offset_min"][0].get<double>(), 1023.31, 0.01);
    // Tiles still land in their slots on the wider screen.
    EXPECT_TRUE(app.send("drag Tile5 Blue6")["delivered"]);
    EXPECT_EQ(app.send("get Tile5")["parent"], "Blue6");
}
