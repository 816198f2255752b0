// Solves the O/X, first-letter, word-hunt and row-choice scenes through `quorin-abc --drive`,
// reading each deal from the screen as a child would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver_process.h"

using nlohmann::json;

namespace {

// Throws when the lookup fails or the object has no text, so a wrong reference fails the test at
// once instead of passing on an empty string. In the reply, the outer "text" is the component and
// the inner one the string it shows.
std::string text_of(DriverProcess& app, const std::string& ref) {
    json answer = app.cmd({"get", ref});
    if (!answer.value("ok", false) || !answer.contains("text")) throw std::runtime_error("no text on " + ref);
    return answer["text"]["text"];
}

// A reply without "delivered" counts as false, so a failed command and a tap that reaches nothing
// look the same here.
bool delivered(DriverProcess& app, const std::string& ref) { return app.cmd({"tap", ref}).value("delivered", false); }

std::vector<std::string> sounds(DriverProcess& app) {
    std::vector<std::string> out;
    // The reply needs a name: looping straight over a member of a temporary would read it after
    // its destruction.
    const json answer = app.send("sounds");
    for (const json& p : answer["played"]) out.push_back(p["object"]);
    return out;
}

// After the winning tap: banner shown, the cheer 0.3 s later, a fresh deal of the same scene
// 3 s after the win.
void expect_win_and_new_deal(DriverProcess& app, const std::string& scene, const std::string& locked_ref) {
    EXPECT_TRUE(app.send("get Win")["active"]) << scene;
    EXPECT_FALSE(delivered(app, locked_ref)) << scene << ": taps after the win reach nothing";
    // The result is dropped on purpose: reading here clears what the winning taps played, so the
    // next list must hold the cheer alone.
    sounds(app);
    app.send("wait 0.3");
    EXPECT_EQ(sounds(app), (std::vector<std::string>{"very good"})) << scene;
    // The waits add up to 0.3 + 2.5 = 2.8 s, when the banner must still show, and then to 3.1 s,
    // when it must be gone.
    app.send("wait 2.5");
    EXPECT_TRUE(app.send("get Win")["active"]) << scene;
    app.send("wait 0.3");
    EXPECT_FALSE(app.send("get Win")["active"]) << scene;
    EXPECT_EQ(app.send("time")["scene"], scene);
    // The control that refused the tap after the win must be usable again, so `locked_ref` has to
    // name a button that is enabled at the start of a deal.
    EXPECT_TRUE(app.cmd({"get", locked_ref})["button"]["interactable"]) << scene << ": a fresh deal";
}

void load(DriverProcess& app, const std::string& scene) {
    ASSERT_TRUE(app.cmd({"scene", scene})["ok"]) << scene;
    // One frame runs first, then sounds and log are read and discarded, so later checks see only
    // what the play itself causes.
    app.send("frame");
    app.send("sounds");
    app.send("log");
}

void expect_no_errors(DriverProcess& app) {
    const json log = app.send("log");
    // `rfind` with position 0 matches only at the start of a line, so "error" further along does
    // not fail the test.
    for (const json& line : log["lines"])
        EXPECT_NE(line.get<std::string>().rfind("error", 0), 0u) << line;
}


}  // namespace

TEST(ClickChoiceE2E, OxScenes) {
    for (const char* scene : {"Initailization3", "Initailization3_AtoZ"}) {
        DriverProcess app({"--seed", "21"});
        load(app, scene);
        for (int i = 1; i <= 4; ++i) {
            const std::string row = std::to_string(i);
            const std::string cap = text_of(app, "Upper" + row + "/Letter");
            const std::string small = text_of(app, "Lower" + row + "/Letter");
            // Small ASCII letters lie 32 above their capitals: 'A' is 65 and 'a' is 97. The size
            // checks come first, so an empty or longer text counts as a mismatch and gets the X.
            const bool same = small.size() == 1 && cap.size() == 1 && small[0] == cap[0] + 32;
            EXPECT_TRUE(delivered(app, (same ? "O" : "X") + row)) << scene;
        }
        expect_win_and_new_deal(app, scene, "O1");
        expect_no_errors(app);
    }
}

TEST(ClickChoiceE2E, FirstLetterChoiceScenes) {
    for (const char* scene : {"Initialization_6_1", "Initialization_6_1_AtoZ"}) {
        DriverProcess app({"--seed", "22"});
        load(app, scene);
        for (int r = 1; r <= 4; ++r) {
            const std::string row = "blank" + std::to_string(r);
            // The picture's word, "Images/A-Z pic/00_apple", begins with the asked capital.
            const std::string sprite = app.cmd({"get", row + "/Image"})["image"]["sprite"];
            // For "00_apple" the character after the underscore is 'a', 97 - 32 = 65, giving "A".
            // Without an underscore, `npos + 1` wraps to 0 and the path's own first character is
            // used.
            const std::string capital(1, static_cast<char>(sprite.at(sprite.find('_') + 1) - 32));
            int found = 0;
            // The loop goes on after a hit, so a second option with the same letter would raise
            // `found` to 2 and fail the check below.
            for (int c = 1; c <= 4; ++c) {
                const std::string option = row + "/#" + std::to_string(c);
                if (text_of(app, option) != capital) continue;
                ++found;
                EXPECT_TRUE(delivered(app, option));
            }
            EXPECT_EQ(found, 1) << scene << " " << row;
        }
        expect_win_and_new_deal(app, scene, "blank1/#1");
        expect_no_errors(app);
    }
}

TEST(ClickChoiceE2E, FirstLetterFill) {
    DriverProcess app({"--seed", "23"});
    load(app, "Initialization_4_2");
    for (int i = 1; i <= 17; ++i) {
        const std::string word = "Word" + std::to_string(i);
        // Read before the tap, so the answer is compared with the word as it was dealt.
        const std::string shown = text_of(app, word);
        EXPECT_TRUE(delivered(app, word));
        EXPECT_EQ(text_of(app, "Answer" + word + "/Text"), shown.substr(0, 1));
    }
    expect_win_and_new_deal(app, "Initialization_4_2", "Word1");
    expect_no_errors(app);
}

TEST(ClickChoiceE2E, WordHunt) {
    DriverProcess app({"--seed", "24"});
    load(app, "Initialization_5_1");
    for (int w = 1; w <= 8; ++w) {
        // The word to hunt is the untinted picture.
        std::string word;
        for (int p = 1; p <= 8; ++p) {
            json pic = app.cmd({"get", "TopicObject" + std::to_string(p)});
            if (pic["active"] && pic["image"]["color"] == json::array({1.0, 1.0, 1.0, 1.0})) {
                const std::string sprite = pic["image"]["sprite"];
                // Keeps what follows the last slash; with no slash, `npos + 1` is 0 and the whole
                // name stays.
                word = sprite.substr(sprite.rfind('/') + 1);
            }
        }
        ASSERT_FALSE(word.empty()) << "no highlighted picture for word " << w;
        std::vector<std::string> cells;
        // The 108 cells form 12 rows of 9, numbered row by row, and are read again for each word.
        for (int i = 0; i < 108; ++i) cells.push_back(text_of(app, "Field/#" + std::to_string(i)));
        // Every place in a row that spells the word; a found letter turns gray, a look-alike stays black.
        bool solved = false;
        for (int start = 0; start < 108 && !solved; ++start) {
            const int col = start % 9;
            // A word may not wrap into the next row. With five letters, column 4 fits (4 + 5 = 9)
            // and column 5 does not. This also keeps `start + k` below 108.
            if (col + static_cast<int>(word.size()) > 9) continue;
            bool spells = true;
            for (std::size_t k = 0; k < word.size() && spells; ++k) spells = cells[start + k] == word.substr(k, 1);
            if (!spells) continue;
            const std::string first = "Field/#" + std::to_string(start);
            EXPECT_TRUE(delivered(app, first));
            // The first letter serves as a probe: if it has not turned gray, this is a look-alike
            // and the scan moves on.
            if (app.cmd({"get", first})["text"]["color"] != json::array({0.5, 0.5, 0.5, 1.0})) continue;
            for (std::size_t k = 1; k < word.size(); ++k)
                EXPECT_TRUE(delivered(app, "Field/#" + std::to_string(start + static_cast<int>(k))));
            solved = true;
        }
        ASSERT_TRUE(solved) << word;
        // The letters are read under object `w`, so the hunts must come in the order of the topic
        // objects.
        for (std::size_t k = 0; k < word.size(); ++k)
            EXPECT_EQ(text_of(app, "TopicObject" + std::to_string(w) + "/#" + std::to_string(k) + "/#0"),
                      word.substr(k, 1));
    }
    expect_win_and_new_deal(app, "Initialization_5_1", "Field/#0");
    expect_no_errors(app);
}

TEST(ClickChoiceE2E, RowChoiceScenes) {
    for (const char* scene : {"Initialization_4_1", "Initialization_4_1_AtoZ"}) {
        DriverProcess app({"--seed", "25"});
        load(app, scene);
        for (int r = 1; r <= 6; ++r) {
            const std::string row = "Blanks" + std::to_string(r);
            const std::string cap = text_of(app, row + "/Upper");
            // 'B' is 66, so the small letter is 98, 'b'; `at` throws if the capital's text is
            // empty.
            const std::string small(1, static_cast<char>(cap.at(0) + 32));
            int found = 0;
            for (int c = 1; c <= 6; ++c) {
                const std::string b = row + "/Lower" + std::to_string(c);
                if (text_of(app, b) != small) continue;
                ++found;
                EXPECT_TRUE(delivered(app, b));
            }
            // Exactly one of the six choices may match: none means the row cannot be solved, two
            // that it is ambiguous.
            EXPECT_EQ(found, 1) << scene << " " << row;
        }
        expect_win_and_new_deal(app, scene, "Blanks1/Lower1");
        expect_no_errors(app);
    }
}
