// SPDX-License-Identifier: Apache-2.0
// Solves the exercises that join items with drawn lines through `quorin-abc --drive`, reading
// each deal from the screen (letters, pictures) as a child would, and checks that every line
// the app draws ends on the item it joins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver_process.h"
#include "solve_lines.h"

using nlohmann::json;

namespace {

using solve::get;
using solve::showing;
using solve::tap;

std::vector<std::string> sounds(DriverProcess& app) {
    std::vector<std::string> out;
    const json answer = app.send("sounds");  // keep the answer alive while looping over it
    for (const json& p : answer["played"]) out.push_back(p["object"]);
    return out;
}

void load(DriverProcess& app, const std::string& scene) {
    ASSERT_TRUE(app.cmd({"scene", scene})["ok"]) << scene;
    app.send("frame");
    app.send("sounds");
    app.send("log");
}

struct V2 {
    double x, y;
};
V2 v2(const json& a) { return {a[0].get<double>(), a[1].get<double>()}; }

// World units per unit of the object's own space: the scales up to the canvas, whose unit is
// 1/108 of a world unit.
V2 world_scale(DriverProcess& app, const std::string& ref) {
    V2 s{1.0 / 108, 1.0 / 108};
    for (json o = get(app, ref); o["name"] != "Canvas"; o = get(app, o["parent"])) {
        s.x *= o["local_scale"][0].get<double>();
        s.y *= o["local_scale"][1].get<double>();
    }
    return s;
}

// The end of the line drawn on `owner`'s child "Line", in world units.
V2 line_end(DriverProcess& app, const std::string& owner) {
    const json line = get(app, owner + "/Line");
    EXPECT_EQ(line["line"]["sorting_order"], 1) << owner;
    const json p = line["line"]["points"][1];
    const V2 s = world_scale(app, owner + "/Line"), origin = v2(line["position"]);
    return {origin.x + p[0].get<double>() * s.x, origin.y + p[1].get<double>() * s.y};
}

// The line on `owner` ends on `target`'s card (its rectangle, with a few canvas units to spare).
void expect_joins(DriverProcess& app, const std::string& owner, const std::string& target) {
    const V2 end = line_end(app, owner);
    const json t = get(app, target);
    const V2 c = v2(t["position"]), size = v2(t["size"]), sc = world_scale(app, target);
    const double half_w = size.x * sc.x / 2 + 2.0 / 108, half_h = size.y * sc.y / 2 + 2.0 / 108;
    EXPECT_LE(std::abs(end.x - c.x), half_w) << owner << " -> " << target;
    EXPECT_LE(std::abs(end.y - c.y), half_h) << owner << " -> " << target;
}

// Right after the frame of the win: banner on, taps locked, the cheer 0.3 s after the win, a
// fresh deal 3 s after it.
void expect_win_and_new_deal(DriverProcess& app, const std::string& scene, const std::string& banner,
                             const std::string& locked) {
    const double won_at = app.send("time")["time"];
    EXPECT_TRUE(get(app, banner)["active"]) << scene;
    EXPECT_FALSE(tap(app, locked)) << scene << ": taps after the win reach nothing";
    sounds(app);
    app.send("wait 0.35");
    const json played = app.send("sounds")["played"];
    ASSERT_EQ(played.size(), 1u) << scene;
    EXPECT_EQ(played[0]["object"], "very good") << scene;
    // The first frame at least 0.3 s after the win's frame.
    EXPECT_NEAR(played[0]["time"].get<double>() - won_at, 0.3 + 1.0 / 120, 1.0 / 120 + 1e-9) << scene;
    app.send("wait 2.45");
    EXPECT_TRUE(get(app, banner)["active"]) << scene;
    app.send("wait 0.3");
    EXPECT_FALSE(get(app, banner)["active"]) << scene;
    EXPECT_EQ(app.send("time")["scene"], scene);
    EXPECT_TRUE(get(app, locked)["button"]["interactable"]) << scene << ": a fresh deal";
}

void expect_no_errors(DriverProcess& app) {
    const json log = app.send("log");
    for (const json& line : log["lines"]) EXPECT_NE(line.get<std::string>().rfind("error", 0), 0u) << line;
}

}  // namespace

TEST(ClickLinesE2E, CapitalPictureSmallFullAlphabet) {
    for (const char* size : {"1920 1080", "1440 1080"}) {
        DriverProcess app({"--seed", "31"});
        app.send(std::string("screen ") + size);
        const std::string scene = "Initialization_1_2_AtoZ";
        load(app, scene);
        const auto pictures = solve::pictures_on_screen(app, "Images/A-Z pic/");
        solve::capital_picture_small(app, [&](const std::string& from, const std::string& to) {
            expect_joins(app, from, to);
            if (from.rfind("Upper", 0) == 0) {
                EXPECT_FALSE(tap(app, from)) << "a joined capital is locked";
            }
        });
        expect_win_and_new_deal(app, scene, "Win", pictures.begin()->second);
        expect_no_errors(app);
    }
}

TEST(ClickLinesE2E, CapitalSmallPictureIToL) {
    DriverProcess app({"--seed", "32"});
    const std::string scene = "Initialization_3_2";
    load(app, scene);
    solve::capital_small_picture(app,
                                 [&](const std::string& from, const std::string& to) { expect_joins(app, from, to); });
    expect_win_and_new_deal(app, scene, "Win", "letterButtons1");
    expect_no_errors(app);
}

TEST(ClickLinesE2E, LineMatchingBothEditions) {
    for (const char* scene : {"Initialization_6_3", "Initialization_6_3_AtoZ"}) {
        DriverProcess app({"--seed", "33"});
        app.send("screen 2340 1080");  // a wide phone: the board grows, the lines still land
        load(app, scene);
        solve::capital_to_small(app, [&](const std::string& from, const std::string& to) {
            expect_joins(app, from, to);
            if (!get(app, "Win")["active"].get<bool>()) {
                EXPECT_FALSE(tap(app, to)) << scene << ": a joined small letter is locked";
            }
        });
        expect_win_and_new_deal(app, scene, "Win", "texts1");
        expect_no_errors(app);
    }
}

TEST(ClickLinesE2E, LessonOnePicturesAtTheWindowsWidths) {
    for (const char* size : {"1920 1080", "1280 720"}) {
        DriverProcess app({"--seed", "34"});
        app.send(std::string("screen ") + size);
        const std::string scene = "LetterInitialization2";
        load(app, scene);
        solve::lesson1_pictures(app, [&](const std::string& from, const std::string& to) {
            expect_joins(app, from, to);
            if (from.rfind("ButtonU", 0) == 0) {
                EXPECT_EQ(get(app, from + "/Line")["line"]["start_color"], (json{1.0, 0.0, 0.0, 1.0}));
            }
        });
        expect_win_and_new_deal(app, scene, "Bingo", "ButtonU1");
        expect_no_errors(app);
    }
}

TEST(ClickLinesE2E, LessonOneCapitalSmallPictureJoinsNothing) {
    DriverProcess app({"--seed", "35"});
    load(app, "LetterInitialization2");
    for (char c = 'A'; c <= 'D'; ++c) {
        tap(app, showing(app, "ButtonU", 1, 4, std::string(1, c)));
        tap(app, showing(app, "ButtonL", 1, 4, solve::small_of(std::string(1, c))));
        tap(app, std::string("Match") + c);
    }
    app.send("frame 5");
    for (int n = 1; n <= 4; ++n)
        EXPECT_NE(get(app, "ButtonU" + std::to_string(n) + "/Line")["line"]["sorting_order"], 1);
    for (char c = 'A'; c <= 'D'; ++c)
        EXPECT_NE(get(app, std::string("Match") + c + "/Line")["line"]["sorting_order"], 1);
    EXPECT_FALSE(get(app, "Bingo")["active"]);
}
