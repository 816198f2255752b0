// SPDX-License-Identifier: Apache-2.0
#pragma once
// Solvers of the exercises answered by tapping one choice (O/X, first letters, row choice, the
// word hunt, lesson 1's pairs), reading each deal from the screen as a child would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solve_common.h"

namespace solve {

// O/X: row 1..4 shows a capital and a small letter; "O" when they are the same letter.
inline bool ox_same(DriverProcess& app, int row) {
    const std::string r = std::to_string(row);
    const std::string cap = text_of(app, "Upper" + r + "/Letter");
    const std::string small = text_of(app, "Lower" + r + "/Letter");
    return small.size() == 1 && cap.size() == 1 && small[0] == cap[0] + 32;
}
inline std::string ox_answer(DriverProcess& app, int row, bool right = true) {
    return (ox_same(app, row) == right ? "O" : "X") + std::to_string(row);
}
inline void ox(DriverProcess& app, int from_row = 1) {
    for (int i = from_row; i <= 4; ++i) EXPECT_TRUE(tap(app, ox_answer(app, i)));
}

// Which letter?: row "blank1".."blank4" shows a picture whose word begins with the capital asked;
// "Images/A-Z pic/00_apple" is an apple, so A.
inline std::string first_letter_asked(DriverProcess& app, int row) {
    const std::string sprite = app.cmd({"get", "blank" + std::to_string(row) + "/Image"})["image"]["sprite"];
    return std::string(1, static_cast<char>(sprite.at(sprite.find('_') + 1) - 32));
}
// The row's option showing the text (exactly one does for the asked capital).
inline std::string first_letter_option(DriverProcess& app, int row, const std::string& shown) {
    std::string found;
    int count = 0;
    for (int c = 1; c <= 4; ++c) {
        const std::string option = "blank" + std::to_string(row) + "/#" + std::to_string(c);
        if (text_of(app, option) == shown) found = option, ++count;
    }
    EXPECT_EQ(count, 1) << "row " << row << " showing " << shown;
    return found;
}
inline void first_letter_choice(DriverProcess& app) {
    for (int r = 1; r <= 4; ++r) EXPECT_TRUE(tap(app, first_letter_option(app, r, first_letter_asked(app, r))));
}

// First letters: every word tapped fills its first letter in.
inline void first_letter_fill(DriverProcess& app, int from_word = 1) {
    for (int i = from_word; i <= 17; ++i) {
        const std::string word = "Word" + std::to_string(i);
        const std::string shown = text_of(app, word);
        EXPECT_TRUE(tap(app, word));
        EXPECT_EQ(text_of(app, "Answer" + word + "/Text"), shown.substr(0, 1));
    }
}

// Row choice: row "Blanks1".."Blanks6" shows a capital and six small letters.
inline std::string row_choice_asked(DriverProcess& app, int row) {
    return text_of(app, "Blanks" + std::to_string(row) + "/Upper");
}
inline std::string row_choice_option(DriverProcess& app, int row, const std::string& shown) {
    std::string found;
    int count = 0;
    for (int c = 1; c <= 6; ++c) {
        const std::string b = "Blanks" + std::to_string(row) + "/Lower" + std::to_string(c);
        if (text_of(app, b) == shown) found = b, ++count;
    }
    EXPECT_EQ(count, 1) << "row " << row << " showing " << shown;
    return found;
}
inline void row_choice(DriverProcess& app) {
    for (int r = 1; r <= 6; ++r)
        EXPECT_TRUE(tap(app, row_choice_option(app, r, small_of(row_choice_asked(app, r)))));
}

// Word hunt: the word hunted now is the untinted picture's, "" when none is.
inline std::string word_hunted(DriverProcess& app) {
    for (int p = 1; p <= 8; ++p) {
        nlohmann::json pic = app.cmd({"get", "TopicObject" + std::to_string(p)});
        if (pic["active"] && pic["image"]["color"] == nlohmann::json::array({1.0, 1.0, 1.0, 1.0})) {
            const std::string sprite = pic["image"]["sprite"];
            return sprite.substr(sprite.rfind('/') + 1);
        }
    }
    return {};
}
inline std::vector<std::string> word_hunt_cells(DriverProcess& app) {
    std::vector<std::string> cells;
    for (int i = 0; i < 108; ++i) cells.push_back(text_of(app, "Field/#" + std::to_string(i)));
    return cells;
}
// Finds each of the eight words in the 12x9 square. A found letter turns gray; a look-alike
// spelling elsewhere stays black and its first tap is a wrong answer. Returns those taps.
inline int word_hunt(DriverProcess& app) {
    int lookalikes = 0;
    for (int w = 1; w <= 8; ++w) {
        const std::string word = word_hunted(app);
        if (word.empty()) {
            ADD_FAILURE() << "no highlighted picture for word " << w;
            return lookalikes;
        }
        const std::vector<std::string> cells = word_hunt_cells(app);
        bool solved = false;
        for (int start = 0; start < 108 && !solved; ++start) {
            const int col = start % 9;
            if (col + static_cast<int>(word.size()) > 9) continue;
            bool spells = true;
            for (std::size_t k = 0; k < word.size() && spells; ++k) spells = cells[start + k] == word.substr(k, 1);
            if (!spells) continue;
            const std::string first = "Field/#" + std::to_string(start);
            EXPECT_TRUE(tap(app, first));
            if (app.cmd({"get", first})["text"]["color"] != nlohmann::json::array({0.5, 0.5, 0.5, 1.0})) {
                ++lookalikes;
                continue;
            }
            for (std::size_t k = 1; k < word.size(); ++k)
                EXPECT_TRUE(tap(app, "Field/#" + std::to_string(start + static_cast<int>(k))));
            solved = true;
        }
        if (!solved) {
            ADD_FAILURE() << "cannot find " << word;
            return lookalikes;
        }
        for (std::size_t k = 0; k < word.size(); ++k)
            EXPECT_EQ(text_of(app, "TopicObject" + std::to_string(w) + "/#" + std::to_string(k) + "/#0"),
                      word.substr(k, 1));
    }
    return lookalikes;
}

// Lesson 1 pairs: the capitals A-D ("ButtonA".."ButtonD"), the small letters among "Q1".."Q9".
inline std::string lesson1_small(DriverProcess& app, char capital) {
    for (int n = 1; n <= 9; ++n) {
        const std::string q = "Q" + std::to_string(n);
        const nlohmann::json o = app.cmd({"get", q});  // a matched pair is gone
        if (o.value("ok", false) && o["text"]["text"] == std::string(1, static_cast<char>(capital + 32))) return q;
    }
    ADD_FAILURE() << "no small letter for " << capital;
    return "Q1";
}
inline void lesson1_pairs(DriverProcess& app) {
    for (char c = 'A'; c <= 'D'; ++c) {
        const std::string small = lesson1_small(app, c);
        EXPECT_TRUE(tap(app, std::string("Button") + c));
        EXPECT_TRUE(tap(app, small));
    }
}

}  // namespace solve
