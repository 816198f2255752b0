// SPDX-License-Identifier: Apache-2.0
// Every exercise played once through `quorin-abc --drive`, one deliberate wrong answer each,
// then solved; the `progress` summary shows exactly those answers, and keeps them across runs
// in the data directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "driver_process.h"
#include "pair_deal.h"
#include "solve_choice.h"
#include "solve_drag.h"
#include "solve_keyboard.h"
#include "solve_lines.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// A wrong answer as the exercise judges it: the letter (or word) asked and what was given.
struct Mistake {
    std::string asked, given;
};

struct Play {
    const char* scene;
    int right;    // right answers the solve gives
    bool judged;  // whether the exercise judges the deliberate wrong answer (else it records nothing)
    // The deliberate wrong answer; what the exercise hears when it judges it.
    std::function<Mistake(DriverProcess&)> mistake;
    // Solves the deal; returns the wrong answers it gave on the way (a look-alike word, say).
    std::function<int(DriverProcess&)> solve;
};

bool is_letter(const std::string& s) { return s.size() == 1 && std::isalpha(static_cast<unsigned char>(s[0])); }

// Another letter of the same case, for a blank that takes any text.
std::string neighbour(const std::string& letter) {
    const char c = letter.at(0);
    return std::string(1, static_cast<char>(c == 'z' || c == 'Z' ? c - 1 : c + 1));
}

template <typename F>
std::function<int(DriverProcess&)> just(F f) {
    return [f](DriverProcess& app) {
        f(app);
        return 0;
    };
}

using solve::tap;
using solve::text_of;

// The first button of a family showing none of the texts.
std::string showing_none(DriverProcess& app, const std::string& family, int from, int to,
                         const std::set<std::string>& texts) {
    for (int n = from; n <= to; ++n) {
        const json o = app.cmd({"get", family + std::to_string(n)});
        if (o.value("ok", false) && !texts.count(o["text"]["text"])) return family + std::to_string(n);
    }
    ADD_FAILURE() << "every " << family << " shows one of the texts";
    return family + std::to_string(from);
}

// ---- the deliberate wrong answers ----

Mistake lesson1_pairs_wrong(DriverProcess& app) {
    const std::string small = showing_none(app, "Q", 1, 9, {"a", "b", "c", "d"});
    EXPECT_TRUE(tap(app, "ButtonA"));
    EXPECT_TRUE(tap(app, small));
    return {"A", text_of(app, small)};
}

Mistake pairs_wrong(DriverProcess& app) {
    std::set<std::string> matching;
    for (const auto& [upper, lower] : read_pairs(app)) matching.insert(text_of(app, lower));
    const std::string small = showing_none(app, "Lower", 1, 9, matching);
    EXPECT_TRUE(tap(app, "Upper1"));
    EXPECT_TRUE(tap(app, small));
    return {text_of(app, "Upper1"), text_of(app, small)};
}

Mistake ox_wrong(DriverProcess& app) {
    const Mistake m{text_of(app, "Upper1/Letter"), solve::ox_same(app, 1) ? "no match" : "match"};
    EXPECT_TRUE(tap(app, solve::ox_answer(app, 1, false)));
    return m;
}

// The other three rows of the deal right; a deal with a wrong row is dealt again.
int ox_after_wrong(DriverProcess& app) {
    solve::ox(app, 2);
    app.send("frame");
    solve::ox(app);
    return 0;
}

Mistake row_choice_wrong(DriverProcess& app) {
    const std::string asked = solve::row_choice_asked(app, 1);
    const std::string other = showing_none(app, "Blanks1/Lower", 1, 6, {solve::small_of(asked)});
    EXPECT_TRUE(tap(app, other));
    return {asked, text_of(app, other)};
}

// Nothing to get wrong: a second tap on a filled word reaches nothing.
Mistake first_letter_fill_wrong(DriverProcess& app) {
    EXPECT_TRUE(tap(app, "Word1"));
    EXPECT_FALSE(tap(app, "Word1"));
    return {};
}

Mistake word_hunt_wrong(DriverProcess& app) {
    const std::string word = solve::word_hunted(app);
    const std::vector<std::string> cells = solve::word_hunt_cells(app);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (word.find(cells[i]) != std::string::npos) continue;
        EXPECT_TRUE(tap(app, "Field/#" + std::to_string(i)));
        return {word, cells[i]};
    }
    ADD_FAILURE() << "every cell is a letter of " << word;
    return {};
}

Mistake first_letter_choice_wrong(DriverProcess& app) {
    const std::string asked = solve::first_letter_asked(app, 1);
    const std::string other = showing_none(app, "blank1/#", 1, 4, {asked});
    EXPECT_TRUE(tap(app, other));
    return {asked, text_of(app, other)};
}

// Capital A to picture B: no line, and nothing judged.
Mistake lesson1_pictures_wrong(DriverProcess& app) {
    EXPECT_TRUE(tap(app, solve::showing(app, "ButtonU", 1, 4, "A")));
    EXPECT_TRUE(tap(app, "MatchB"));
    app.send("frame");
    return {};
}

Mistake capital_small_picture_wrong(DriverProcess& app) {
    const std::string capital = text_of(app, "letterButtons1");
    const std::string small = showing_none(app, "letterButtons", 5, 8, {solve::small_of(capital)});
    EXPECT_TRUE(tap(app, "letterButtons1"));
    EXPECT_TRUE(tap(app, small));
    return {capital, text_of(app, small)};
}

Mistake capital_to_small_wrong(DriverProcess& app) {
    const std::string capital = text_of(app, "texts1");
    const std::string small = showing_none(app, "texts", 6, 10, {solve::small_of(capital)});
    EXPECT_TRUE(tap(app, "texts1"));
    EXPECT_TRUE(tap(app, small));
    return {capital, text_of(app, small)};
}

Mistake capital_picture_small_wrong(DriverProcess& app) {
    const std::string capital = text_of(app, "Upper1");
    const auto pictures = solve::pictures_on_screen(app, "Images/A-Z pic/");
    for (const auto& [letter, picture] : pictures) {
        if (std::string(1, letter) == capital) continue;
        EXPECT_TRUE(tap(app, "Upper1"));
        EXPECT_TRUE(tap(app, picture));
        return {capital, std::string(1, letter)};
    }
    ADD_FAILURE() << "no other picture than " << capital;
    return {};
}

// A blank judged when its editing ends: a wrong letter entered, then the blank emptied.
Mistake ended_wrong(DriverProcess& app, const std::string& blank, const std::string& asked) {
    const std::string given = neighbour(asked);
    EXPECT_TRUE(app.cmd({"settext", blank, given})["delivered"]) << blank;
    EXPECT_TRUE(app.cmd({"endedit", blank})["delivered"]) << blank;
    EXPECT_TRUE(app.cmd({"settext", blank, ""})["delivered"]) << blank;
    return {asked, given};
}

Mistake lesson1_four_times_wrong(DriverProcess& app) {
    return ended_wrong(app, "InputField1", solve::other_case(text_of(app, "InputField1/#2")));
}

Mistake four_times_wrong(DriverProcess& app) {
    return ended_wrong(app, "Upper1/Image", solve::other_case(text_of(app, "Upper1")));
}

Mistake crossword_wrong(DriverProcess& app) {
    const json board = app.send("tree Puzzle")["tree"][0]["children"];
    for (std::size_t i = 0; i < board.size(); ++i) {
        const std::string ref = "Puzzle/#" + std::to_string(i);
        const json cell = app.cmd({"get", ref});
        if (cell.contains("input")) return ended_wrong(app, ref, cell["name"]);
    }
    ADD_FAILURE() << "the crossword has no blank";
    return {};
}

// A blank checked only as a whole: a wrong letter in it for a frame, then taken out.
std::function<Mistake(DriverProcess&)> unjudged_letter(const std::string& blank) {
    return [blank](DriverProcess& app) {
        EXPECT_TRUE(app.cmd({"settext", blank, "Q"})["delivered"]) << blank;
        app.send("frame");
        EXPECT_TRUE(app.cmd({"settext", blank, ""})["delivered"]) << blank;
        return Mistake{};
    };
}

// The first open blank of the top row.
Mistake sequence_wrong(DriverProcess& app) {
    for (int n = 1; n <= 8; ++n)
        if (solve::open_blank(app, "Top" + std::to_string(n))) return unjudged_letter("Top" + std::to_string(n))(app);
    ADD_FAILURE() << "no open blank";
    return {};
}

// A tile dropped into another row's slot comes back.
Mistake arrange_wrong(DriverProcess& app) {
    const auto moves = solve::arrange_moves(app);
    EXPECT_TRUE(app.cmd({"drag", moves[0].first, moves[7].second})["delivered"]);
    return {};
}

int arrange(DriverProcess& app) {
    for (const auto& [tile, slot] : solve::arrange_moves(app)) EXPECT_TRUE(app.cmd({"drag", tile, slot})["delivered"]);
    return 0;
}

// Every row of the exercise table. Right answers: one per pair, join, row, letter or blank of
// a deal; the O/X scenes judge four rows of the deal they deal again after the mistake too.
const std::vector<Play> kPlays = {
    {"GameController", 4, true, lesson1_pairs_wrong, just(solve::lesson1_pairs)},
    {"Initialization_1_1_AtoZ", 4, true, pairs_wrong,
     [](DriverProcess& app) {
         for (const auto& [upper, lower] : read_pairs(app)) {
             EXPECT_TRUE(tap(app, upper));
             EXPECT_TRUE(tap(app, lower));
         }
         return 0;
     }},
    {"Initailization3", 3 + 4, true, ox_wrong, ox_after_wrong},
    {"Initialization_4_1", 6, true, row_choice_wrong, just(solve::row_choice)},
    {"Initialization_4_2", 0, false, first_letter_fill_wrong, just([](DriverProcess& a) { solve::first_letter_fill(a, 2); })},
    {"Initialization_5_1", 8 + 6 + 2 + 4 + 5 + 3 + 4 + 5, true, word_hunt_wrong, solve::word_hunt},
    {"Initialization_6_1", 4, true, first_letter_choice_wrong, just(solve::first_letter_choice)},
    {"Initailization3_AtoZ", 3 + 4, true, ox_wrong, ox_after_wrong},
    {"Initialization_4_1_AtoZ", 6, true, row_choice_wrong, just(solve::row_choice)},
    {"Initialization_6_1_AtoZ", 4, true, first_letter_choice_wrong, just(solve::first_letter_choice)},
    {"LetterInitialization2", 8, false, lesson1_pictures_wrong, just([](DriverProcess& a) { solve::lesson1_pictures(a); })},
    {"Initialization_3_2", 8, true, capital_small_picture_wrong,
     just([](DriverProcess& a) { solve::capital_small_picture(a); })},
    {"Initialization_6_3", 5, true, capital_to_small_wrong, just([](DriverProcess& a) { solve::capital_to_small(a); })},
    {"Initialization_1_2_AtoZ", 8, true, capital_picture_small_wrong,
     just([](DriverProcess& a) { solve::capital_picture_small(a); })},
    {"Initialization_6_3_AtoZ", 5, true, capital_to_small_wrong, just([](DriverProcess& a) { solve::capital_to_small(a); })},
    {"LetterInitialization3", 8, true, lesson1_four_times_wrong, just(solve::lesson1_four_times)},
    {"Initialization2", 0, false, sequence_wrong, just([](DriverProcess& a) { solve::sequence(a, 8); })},
    {"Initialization_3_1", 0, false, unjudged_letter("Answer0"), just(solve::middle)},
    {"Initialization_3_3", 0, false, unjudged_letter("BlankO1"), just(solve::pictures)},
    {"Initialization_4_3", 0, false, unjudged_letter("BlankO1"), just(solve::pictures)},
    {"InItialization_6_2", 0, false, sequence_wrong, just([](DriverProcess& a) { solve::sequence(a, 5); })},
    {"Initialization_6_4", 25, true, crossword_wrong, just(solve::crossword)},
    {"Initialization2_AtoZ", 0, false, sequence_wrong, just([](DriverProcess& a) { solve::sequence(a, 8); })},
    {"Initialization_1_3_AtoZ", 8, true, four_times_wrong, just(solve::four_times)},
    {"Initialization_3_1_AtoZ", 0, false, unjudged_letter("Answer0"), just(solve::middle)},
    {"Initialization_3_3_AtoZ", 0, false, unjudged_letter("BlankO1"), just(solve::pictures)},
    {"DropGame", 0, false, arrange_wrong, arrange},
    {"DropGame_AtoZ", 0, false, arrange_wrong, arrange},
};

json summary(DriverProcess& app) {
    const json answer = app.send("progress");
    EXPECT_TRUE(answer.value("ok", false)) << app.last_line();
    return answer["value"];
}

// The most confused pairs as the summary orders them: by count, then in character order.
json confusions_of(const std::vector<Mistake>& mistakes) {
    std::map<std::pair<std::string, std::string>, int> pairs;
    for (const Mistake& m : mistakes)
        if (is_letter(m.asked) && is_letter(m.given) && m.asked != m.given) ++pairs[std::minmax(m.asked, m.given)];
    // A pair is shown once confused three times.
    std::erase_if(pairs, [](const auto& p) { return p.second < 3; });
    std::vector<std::pair<std::pair<std::string, std::string>, int>> order(pairs.begin(), pairs.end());
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    json out = json::array();
    for (std::size_t i = 0; i < order.size() && i < 5; ++i)
        out.push_back({{"pair", {order[i].first.first, order[i].first.second}}, {"count", order[i].second}});
    return out;
}

TEST(ProgressE2E, EveryExerciseOnceWithOneWrongAnswerShowsExactlyThoseAnswers) {
    const fs::path data = fs::temp_directory_path() / ("quorin-progress-e2e-" + std::to_string(getpid()));
    fs::create_directories(data);
    std::vector<std::string> table_scenes;
    for (const Play& p : kPlays) table_scenes.push_back(p.scene);
    ASSERT_EQ(std::set<std::string>(table_scenes.begin(), table_scenes.end()).size(), 28u);

    json exercises = json::object();
    std::vector<Mistake> mistakes;
    std::int64_t answers = 0;
    {
        DriverProcess app({"--seed", "7", "--data-dir", data.string()});
        app.send("now 2026-03-02T09:00:00Z");  // all of it on one local day
        const json empty = summary(app);
        EXPECT_EQ(empty["answers"], 0);
        EXPECT_EQ(empty["account"], "this device");
        const double started = app.send("time")["time"];
        for (const Play& p : kPlays) {
            SCOPED_TRACE(p.scene);
            ASSERT_TRUE(app.cmd({"scene", p.scene})["ok"]) << app.last_line();
            app.send("frame");
            const Mistake m = p.mistake(app);
            EXPECT_EQ(summary(app)["answers"], answers + (p.judged ? 1 : 0)) << "the wrong answer's record";
            if (p.judged) mistakes.push_back(m);
            const int wrong_on_the_way = p.solve(app);
            const json banner = app.send("get Win").value("ok", false) ? app.send("get Win") : app.send("get Bingo");
            EXPECT_TRUE(banner["active"]) << "won";
            const int wrong = (p.judged ? 1 : 0) + wrong_on_the_way;
            exercises[p.scene] = {{"right", p.right}, {"wrong", wrong}, {"won", 1}};
            answers += p.right + wrong + 1;
            const json now = summary(app);
            EXPECT_EQ(now["exercises"][p.scene], exercises[p.scene]);
            EXPECT_EQ(now["answers"], answers);
        }
        const json v = summary(app);
        EXPECT_EQ(v["account"], "this device");
        EXPECT_EQ(v["answers"], answers);
        EXPECT_EQ(v["exercises"], exercises);
        EXPECT_EQ(v["confusions"], confusions_of(mistakes));

        // Letters: every answer but the word hunt's asks for one; each wrong one is a mistake above.
        int letter_answers = 0, letter_right = 0;
        for (const Play& p : kPlays) {
            if (std::string(p.scene) == "Initialization_5_1") continue;
            letter_answers += exercises[p.scene]["right"].get<int>() + exercises[p.scene]["wrong"].get<int>();
            letter_right += exercises[p.scene]["right"].get<int>();
        }
        std::map<std::string, int> wrong_per_letter;
        for (const Mistake& m : mistakes)
            if (is_letter(m.asked)) ++wrong_per_letter[m.asked];
        int attempts = 0, right = 0;
        for (const auto& [letter, tally] : v["letters"].items()) {
            attempts += tally["attempts"].get<int>();
            right += tally["right"].get<int>();
            const int wrong = tally["attempts"].get<int>() - tally["right"].get<int>();
            EXPECT_EQ(wrong, wrong_per_letter[letter]) << letter;
            if (tally["attempts"].get<int>() < 3) {
                EXPECT_TRUE(tally["sureness"].is_null()) << letter;
            }
        }
        EXPECT_EQ(attempts, letter_answers);
        EXPECT_EQ(right, letter_right);

        // Today's minutes are the time the exercises took, at most the whole run.
        const double played = app.send("time")["time"].get<double>() - started;
        const json minutes = v["minutes"];
        ASSERT_EQ(minutes.size(), 14u);
        for (std::size_t d = 0; d + 1 < 14; ++d) EXPECT_EQ(minutes[d], 0.0) << d;
        EXPECT_GT(minutes[13].get<double>(), 0.0);
        EXPECT_LE(minutes[13].get<double>(), played / 60 + 1e-6);

        const json log = app.send("log");
        for (const json& line : log["lines"]) EXPECT_NE(line.get<std::string>().rfind("error", 0), 0u) << line;
        EXPECT_EQ(app.send("quit"), (json{{"ok", true}}));
        EXPECT_EQ(app.finish(), 0);
    }
    {
        // Another run on the same data directory still has them; another account has none.
        DriverProcess app({"--seed", "8", "--data-dir", data.string()});
        const json again = summary(app);
        EXPECT_EQ(again["answers"], answers);
        EXPECT_EQ(again["exercises"], exercises);
        app.send("var account amy");
        EXPECT_EQ(summary(app)["answers"], 0);
        EXPECT_EQ(app.send("quit"), (json{{"ok", true}}));
        EXPECT_EQ(app.finish(), 0);
    }
    fs::remove_all(data);
}

}  // namespace
