// SPDX-License-Identifier: Apache-2.0
#pragma once
// Solvers of the keyboard fill-in exercises, reading each deal from the screen and typing, at a
// hardware keyboard or by tapping the on-screen keyboard's keys only.
#include <gtest/gtest.h>

#include <string>

#include "solve_common.h"

namespace solve {

inline bool open_blank(DriverProcess& app, const std::string& ref) {
    nlohmann::json o = app.cmd({"get", ref});
    return o["input"]["enabled"].get<bool>() && o["event_trigger"]["enabled"].get<bool>();
}
inline void hardware_type(DriverProcess& app, const std::string& ref, const std::string& t, bool end_edit) {
    EXPECT_TRUE(app.cmd({"type", ref, t})["delivered"]) << ref << " " << t;
    if (!end_edit) return;
    EXPECT_TRUE(app.cmd({"endedit", ref})["delivered"]) << ref;
}

// A touch on the blank, then its keys: the case switch where needed, the letters, done.
inline void tap_keys(DriverProcess& app, const std::string& ref, const std::string& t, bool end_edit) {
    app.cmd({"tap", ref});
    nlohmann::json k = app.send("keyboard")["value"];
    ASSERT_TRUE(k["shown"].get<bool>()) << ref << ": " << app.last_line();
    bool capitals = k["capitals"].get<bool>();
    for (char c : t) {
        const bool capital = c >= 'A' && c <= 'Z';
        if (capital != capitals) {
            EXPECT_TRUE(app.cmd({"tap", "Key_Case"})["delivered"]);
            capitals = app.send("keyboard")["value"]["capitals"].get<bool>();
            EXPECT_EQ(capitals, capital);
        }
        EXPECT_TRUE(app.cmd({"tap", std::string("Key_") + static_cast<char>(capital ? c : c - 32)})["delivered"])
            << ref << " " << t;
    }
    if (end_edit) {
        EXPECT_TRUE(app.cmd({"tap", "Key_Done"})["delivered"]) << ref;
    }
}

// How the solvers type: at a hardware keyboard or by tapping the on-screen keys.
inline bool g_tap_keys = false;
inline void type(DriverProcess& app, const std::string& ref, const std::string& t, bool end_edit = false) {
    (g_tap_keys ? tap_keys : hardware_type)(app, ref, t, end_edit);
}
inline std::string chr(int code) { return std::string(1, static_cast<char>(code)); }
inline std::string four(const std::string& s) { return s + s + s + s; }
inline std::string other_case(const std::string& s) { return chr(s.at(0) <= 'Z' ? s[0] + 32 : s[0] - 32); }

// Two rows of a run: the given letters show where the run starts.
inline void sequence(DriverProcess& app, int blanks) {
    int start = 0;
    for (int n = 1; n <= blanks && !start; ++n) {
        std::string ref = "Top" + std::to_string(n);
        if (!open_blank(app, ref)) start = text_of(app, ref + "/Text").at(0) - n;
    }
    ASSERT_NE(start, 0);
    for (const char* row : {"Top", "Bot"}) {
        for (int n = 1; n <= blanks; ++n) {
            std::string ref = row + std::to_string(n);
            if (open_blank(app, ref)) type(app, ref, chr(start + n + (row[0] == 'B' ? 32 : 0)));
        }
    }
}

inline void four_times(DriverProcess& app) {
    for (const char* row : {"Upper", "Lower"}) {
        for (int k = 1; k <= 4; ++k) {
            std::string ref = row + std::to_string(k);
            type(app, ref + "/Image", four(other_case(text_of(app, ref))), true);
        }
    }
}

inline void lesson1_four_times(DriverProcess& app) {
    for (int n = 1; n <= 8; ++n) {
        std::string ref = "InputField" + std::to_string(n);
        type(app, ref, four(other_case(text_of(app, ref + "/#2"))), true);
    }
}

inline void middle(DriverProcess& app) {
    for (int k = 0; k < 5; ++k)
        type(app, "Answer" + std::to_string(k), chr(text_of(app, "Question" + std::to_string(2 * k) + "/#0").at(0) + 1));
}

// A picture file is named after its word ("03_duck"): its first letter is the answer.
inline void pictures(DriverProcess& app) {
    for (int k = 1; k <= 4; ++k) {
        std::string sprite = app.cmd({"get", "Image" + std::to_string(k)})["image"]["sprite"];
        std::string word = sprite.substr(sprite.rfind('/') + 1);
        ASSERT_GT(word.size(), 3u) << sprite;
        const char first = word.at(3);
        type(app, "BlankO" + std::to_string(k), chr(first - 32));
        type(app, "BlankB" + std::to_string(k), chr(first));
    }
}

inline void crossword(DriverProcess& app) {
    nlohmann::json board = app.send("tree Puzzle")["tree"][0]["children"];
    int typed = 0;
    for (std::size_t i = 0; i < board.size(); ++i) {
        std::string ref = "Puzzle/#" + std::to_string(i);
        nlohmann::json cell = app.cmd({"get", ref});
        if (!cell.contains("input")) continue;
        // Each blank's answer is its name.
        type(app, ref, cell["name"].get<std::string>(), true);
        ++typed;
    }
    EXPECT_EQ(typed, 25);
}

}  // namespace solve
