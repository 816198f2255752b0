// Solves the exercises that join items with drawn lines through `quorin-abc --drive`, reading
// each deal from the screen (letters, pictures) as a child would, and checks that every line
// the app draws ends on the item it joins.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "driver_process.h"

using nlohmann::json;

namespace {

json get(DriverProcess& app, const std::string& ref) {
    json answer = app.cmd({"get", ref});
    if (!answer.value("ok", false)) throw std::runtime_error("cannot get " + ref + ": " + app.last_line());
    return answer;
}

std::string text_of(DriverProcess& app, const std::string& ref) { return get(app, ref)["text"]["text"]; }

bool tap(DriverProcess& app, const std::string& ref) { return app.cmd({"tap", ref}).value("delivered", false); }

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

// The letter a picture shows, from its sprite: "Images/A-Z pic/10_kite" is a kite, so K;
// "Images/MatchB" and "Images/ImageK" are named after their letter.
char picture_letter(const json& object) {
    const std::string sprite = object["image"]["sprite"];
    const auto slash = sprite.rfind('/');
    const std::string stem = sprite.substr(slash + 1);
    if (const auto underscore = stem.find('_'); underscore != std::string::npos)
        return static_cast<char>(std::toupper(static_cast<unsigned char>(stem.at(underscore + 1))));
    return stem.back();
}

// Every picture on the screen that comes from the list, by the letter it shows: "/#0/#2/#7".
std::map<char, std::string> pictures_on_screen(DriverProcess& app, const std::string& list) {
    std::map<char, std::string> out;
    std::vector<std::pair<std::string, json>> todo{{"/#0", app.send("tree")["tree"][0]}};
    while (!todo.empty()) {
        auto [ref, node] = todo.back();
        todo.pop_back();
        const json o = get(app, ref);
        if (o.contains("image") && o["image"]["sprite"].is_string() &&
            o["image"]["sprite"].get<std::string>().rfind(list, 0) == 0)
            out[picture_letter(o)] = ref;
        for (std::size_t i = 0; i < node["children"].size(); ++i)
            todo.emplace_back(ref + "/#" + std::to_string(i), node["children"][i]);
    }
    return out;
}

// The button of a family ("Lower", "ButtonL", "texts") showing the text.
std::string showing(DriverProcess& app, const std::string& family, int from, int to, const std::string& shown) {
    for (int n = from; n <= to; ++n)
        if (text_of(app, family + std::to_string(n)) == shown) return family + std::to_string(n);
    ADD_FAILURE() << "no " << family << " shows " << shown;
    return family + std::to_string(from);
}

std::string small_of(const std::string& capital) { return std::string(1, static_cast<char>(capital.at(0) + 32)); }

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
        const auto pictures = pictures_on_screen(app, "Images/A-Z pic/");
        ASSERT_EQ(pictures.size(), 4u);
        for (int n = 1; n <= 4; ++n) {
            const std::string capital = "Upper" + std::to_string(n);
            const std::string letter = text_of(app, capital);
            ASSERT_TRUE(pictures.count(letter.at(0))) << letter;
            const std::string picture = pictures.at(letter[0]);
            const std::string small = showing(app, "Lower", 1, 4, small_of(letter));
            EXPECT_TRUE(tap(app, capital));
            EXPECT_TRUE(tap(app, picture));
            expect_joins(app, capital, picture);
            EXPECT_FALSE(tap(app, capital)) << "a joined capital is locked";
            EXPECT_TRUE(tap(app, small));
            expect_joins(app, picture, small);
        }
        expect_win_and_new_deal(app, scene, "Win", pictures.begin()->second);
        expect_no_errors(app);
    }
}

TEST(ClickLinesE2E, CapitalSmallPictureIToL) {
    DriverProcess app({"--seed", "32"});
    const std::string scene = "Initialization_3_2";
    load(app, scene);
    const auto pictures = pictures_on_screen(app, "Images/Image");
    ASSERT_EQ(pictures.size(), 4u);
    for (int n = 1; n <= 4; ++n) {
        const std::string capital = "letterButtons" + std::to_string(n);
        const std::string letter = text_of(app, capital);
        const std::string small = showing(app, "letterButtons", 5, 8, small_of(letter));
        EXPECT_TRUE(tap(app, capital));
        EXPECT_TRUE(tap(app, small));
        expect_joins(app, capital, small);
        EXPECT_TRUE(tap(app, pictures.at(letter.at(0))));
        expect_joins(app, small, pictures.at(letter[0]));
    }
    expect_win_and_new_deal(app, scene, "Win", "letterButtons1");
    expect_no_errors(app);
}

TEST(ClickLinesE2E, LineMatchingBothEditions) {
    for (const char* scene : {"Initialization_6_3", "Initialization_6_3_AtoZ"}) {
        DriverProcess app({"--seed", "33"});
        app.send("screen 2340 1080");  // a wide phone: the board grows, the lines still land
        load(app, scene);
        for (int n = 1; n <= 5; ++n) {
            const std::string capital = "texts" + std::to_string(n);
            const std::string small = showing(app, "texts", 6, 10, small_of(text_of(app, capital)));
            EXPECT_TRUE(tap(app, capital)) << scene;
            EXPECT_TRUE(tap(app, small)) << scene;
            expect_joins(app, capital, small);
            if (n < 5) {
                EXPECT_FALSE(tap(app, small)) << scene << ": a joined small letter is locked";
            }
        }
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
        for (char c = 'A'; c <= 'D'; ++c) {
            const std::string capital = showing(app, "ButtonU", 1, 4, std::string(1, c));
            const std::string small = showing(app, "ButtonL", 1, 4, small_of(std::string(1, c)));
            const std::string picture = std::string("Match") + c;
            EXPECT_EQ(picture_letter(get(app, picture)), c);
            // Capital, picture, small letter: both joins of the letter.
            EXPECT_TRUE(tap(app, capital));
            EXPECT_TRUE(tap(app, picture));
            EXPECT_TRUE(tap(app, small));
            expect_joins(app, capital, picture);
            expect_joins(app, picture, small);
            EXPECT_EQ(get(app, capital + "/Line")["line"]["start_color"], (json{1.0, 0.0, 0.0, 1.0}));
        }
        app.send("frame");  // the controller judges the eighth join in the next frame
        expect_win_and_new_deal(app, scene, "Bingo", "ButtonU1");
        expect_no_errors(app);
    }
}

TEST(ClickLinesE2E, LessonOneCapitalSmallPictureJoinsNothing) {
    DriverProcess app({"--seed", "35"});
    load(app, "LetterInitialization2");
    for (char c = 'A'; c <= 'D'; ++c) {
        tap(app, showing(app, "ButtonU", 1, 4, std::string(1, c)));
        tap(app, showing(app, "ButtonL", 1, 4, small_of(std::string(1, c))));
        tap(app, std::string("Match") + c);
    }
    app.send("frame 5");
    for (int n = 1; n <= 4; ++n)
        EXPECT_NE(get(app, "ButtonU" + std::to_string(n) + "/Line")["line"]["sorting_order"], 1);
    for (char c = 'A'; c <= 'D'; ++c)
        EXPECT_NE(get(app, std::string("Match") + c + "/Line")["line"]["sorting_order"], 1);
    EXPECT_FALSE(get(app, "Bingo")["active"]);
}
