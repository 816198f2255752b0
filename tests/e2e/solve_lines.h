// SPDX-License-Identifier: Apache-2.0
#pragma once
// Solvers of the exercises that join items with drawn lines, reading each deal (letters,
// pictures) from the screen as a child would. Each calls `joined(from, to)` after the tap that
// should have drawn a line from one item to the other, so a test can look at it.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "solve_common.h"

namespace solve {

using Joined = std::function<void(const std::string& from, const std::string& to)>;

// The letter a picture shows, from its sprite: "Images/A-Z pic/10_kite" is a kite, so K;
// "Images/MatchB" and "Images/ImageK" are named after their letter.
inline char picture_letter(const nlohmann::json& object) {
    const std::string sprite = object["image"]["sprite"];
    const std::string stem = sprite.substr(sprite.rfind('/') + 1);
    if (const auto underscore = stem.find('_'); underscore != std::string::npos)
        return static_cast<char>(std::toupper(static_cast<unsigned char>(stem.at(underscore + 1))));
    return stem.back();
}

// Every picture on the screen that comes from the list, by the letter it shows: "/#0/#2/#7".
inline std::map<char, std::string> pictures_on_screen(DriverProcess& app, const std::string& list) {
    std::map<char, std::string> out;
    std::vector<std::pair<std::string, nlohmann::json>> todo{{"/#0", app.send("tree")["tree"][0]}};
    while (!todo.empty()) {
        auto [ref, node] = todo.back();
        todo.pop_back();
        const nlohmann::json o = get(app, ref);
        if (o.contains("image") && o["image"]["sprite"].is_string() &&
            o["image"]["sprite"].get<std::string>().rfind(list, 0) == 0)
            out[picture_letter(o)] = ref;
        for (std::size_t i = 0; i < node["children"].size(); ++i)
            todo.emplace_back(ref + "/#" + std::to_string(i), node["children"][i]);
    }
    return out;
}

// The button of a family ("Lower", "ButtonL", "texts") showing the text.
inline std::string showing(DriverProcess& app, const std::string& family, int from, int to, const std::string& shown) {
    for (int n = from; n <= to; ++n)
        if (get(app, family + std::to_string(n))["text"]["text"] == shown) return family + std::to_string(n);
    ADD_FAILURE() << "no " << family << " shows " << shown;
    return family + std::to_string(from);
}

inline void nothing_to_look_at(const std::string&, const std::string&) {}

// A to Z pictures: capital "Upper1".."Upper4" to its picture, the picture to its small letter.
inline void capital_picture_small(DriverProcess& app, const Joined& joined = nothing_to_look_at) {
    const auto pictures = pictures_on_screen(app, "Images/A-Z pic/");
    ASSERT_EQ(pictures.size(), 4u);
    for (int n = 1; n <= 4; ++n) {
        const std::string capital = "Upper" + std::to_string(n);
        const std::string letter = get(app, capital)["text"]["text"];
        ASSERT_TRUE(pictures.count(letter.at(0))) << letter;
        const std::string picture = pictures.at(letter[0]);
        const std::string small = showing(app, "Lower", 1, 4, small_of(letter));
        EXPECT_TRUE(tap(app, capital));
        EXPECT_TRUE(tap(app, picture));
        joined(capital, picture);
        EXPECT_TRUE(tap(app, small));
        joined(picture, small);
    }
}

// Lesson 3: capital "letterButtons1..4" to its small letter (5..8), the small letter to its picture.
inline void capital_small_picture(DriverProcess& app, const Joined& joined = nothing_to_look_at) {
    const auto pictures = pictures_on_screen(app, "Images/Image");
    ASSERT_EQ(pictures.size(), 4u);
    for (int n = 1; n <= 4; ++n) {
        const std::string capital = "letterButtons" + std::to_string(n);
        const std::string letter = get(app, capital)["text"]["text"];
        const std::string small = showing(app, "letterButtons", 5, 8, small_of(letter));
        EXPECT_TRUE(tap(app, capital));
        EXPECT_TRUE(tap(app, small));
        joined(capital, small);
        EXPECT_TRUE(tap(app, pictures.at(letter.at(0))));
        joined(small, pictures.at(letter[0]));
    }
}

// Lines: capitals "texts1".."texts5" to the small letters among "texts6".."texts10".
inline void capital_to_small(DriverProcess& app, const Joined& joined = nothing_to_look_at) {
    for (int n = 1; n <= 5; ++n) {
        const std::string capital = "texts" + std::to_string(n);
        const std::string small = showing(app, "texts", 6, 10, small_of(get(app, capital)["text"]["text"]));
        EXPECT_TRUE(tap(app, capital));
        EXPECT_TRUE(tap(app, small));
        joined(capital, small);
    }
}

// Lesson 1 pictures: capital ("ButtonU1..4"), picture ("MatchA".."MatchD"), small ("ButtonL1..4").
inline void lesson1_pictures(DriverProcess& app, const Joined& joined = nothing_to_look_at) {
    for (char c = 'A'; c <= 'D'; ++c) {
        const std::string capital = showing(app, "ButtonU", 1, 4, std::string(1, c));
        const std::string small = showing(app, "ButtonL", 1, 4, small_of(std::string(1, c)));
        const std::string picture = std::string("Match") + c;
        EXPECT_EQ(picture_letter(get(app, picture)), c);
        EXPECT_TRUE(tap(app, capital));
        EXPECT_TRUE(tap(app, picture));
        EXPECT_TRUE(tap(app, small));
        joined(capital, picture);
        joined(picture, small);
    }
    app.send("frame");  // the controller judges the eighth join in the next frame
}

}  // namespace solve
