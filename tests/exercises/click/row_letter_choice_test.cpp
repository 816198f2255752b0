// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "exercises/click/row_letter_choice.h"
#include "platform/ui/text.h"
#include "scenes/row_choice_scenes.h"
#include "tests/exercises/click/choice_test_util.h"

using namespace quorin;
using namespace quorin::click;
using namespace choice_test;

namespace {

// One entry per scene under test: every Rows test runs once with each. The builder goes to
// scenes_with, while lo and hi bound the capitals a deal may show. Both must be capitals, since
// the small-letter bounds are worked out by adding 32.
struct Edition {
    const char* scene;
    void (*build)(Scene&);
    char lo, hi;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in Edition's namespace.
// Failure messages then name the scene instead of dumping the struct's bytes.
void PrintTo(const Edition& e, std::ostream* os) { *os << e.scene; }
const Edition kEditions[] = {
    {"Initialization_4_1", scenes::build_Initialization_4_1, 'A', 'P'},
    {"Initialization_4_1_AtoZ", scenes::build_Initialization_4_1_AtoZ, 'A', 'Z'},
};

struct Rows : ::testing::TestWithParam<Edition> {
    std::unique_ptr<Harness> h;
    RowLetterChoice* ctl = nullptr;

    // Called by each test rather than by SetUp, so that one test can go through many seeds. Each
    // call replaces the harness, so pointers taken from an earlier start, apart from the refreshed
    // ctl, must not be used again.
    void start(std::uint64_t seed = 9) {
        h = std::make_unique<Harness>(scenes_with(GetParam().scene, GetParam().build), seed);
        ASSERT_TRUE(h->load(GetParam().scene));
        ctl = &h->get<RowLetterChoice>("Controller");
        h->frame();
        // Drops what has played so far, so that later comparisons see only the sounds a test
        // causes.
        sounds(*h);
    }
    static std::string small(int row, int c) {
        return "Blanks" + std::to_string(row) + "/Lower" + std::to_string(c);
    }
    std::string capital(int row) { return h->get<Text>("Blanks" + std::to_string(row) + "/Upper").text(); }
    std::string text(const std::string& ref) { return h->get<Text>(ref).text(); }
    // Finds the match from the texts shown now, so a test that rewrites a letter can change the
    // result. Capital D (68) matches the letter with code 100, d. A row without a match gives an
    // empty string.
    std::string right(int row) {
        for (int c = 1; c <= 6; ++c)
            if (text(small(row, c))[0] == capital(row)[0] + 32) return small(row, c);
        return "";
    }
};

TEST_P(Rows, EveryRowHoldsExactlyOneMatch) {
    const Edition e = GetParam();
    // IfNotUpper tells which of two ways a row's match came about. The flags gather both over all
    // seeds, so the test can't pass on deals that took only one of them.
    bool drawn = false, placed = false;
    for (std::uint64_t seed = 1; seed <= 150; ++seed) {
        start(seed);
        std::set<std::string> capitals;
        for (int r = 1; r <= 6; ++r) {
            const std::string cap = capital(r);
            ASSERT_EQ(cap.size(), 1u);
            EXPECT_GE(cap[0], e.lo);
            EXPECT_LE(cap[0], e.hi);
            capitals.insert(cap);
            std::set<std::string> letters;
            int matches = 0;
            for (int c = 1; c <= 6; ++c) {
                const std::string t = text(small(r, c));
                ASSERT_EQ(t.size(), 1u);
                EXPECT_GE(t[0], e.lo + 32);
                EXPECT_LE(t[0], e.hi + 32);
                letters.insert(t);
                if (t[0] == cap[0] + 32) ++matches;
            }
            // Six different letters rule out a second copy of the match as well as a repeated
            // wrong letter.
            EXPECT_EQ(letters.size(), 6u) << "seed " << seed << " row " << r;
            EXPECT_EQ(matches, 1) << "seed " << seed << " row " << r;
            (ctl->IfNotUpper[r - 1] ? drawn : placed) = true;
        }
        EXPECT_EQ(capitals.size(), 6u) << "seed " << seed;
    }
    EXPECT_TRUE(drawn);
    EXPECT_TRUE(placed);
}

TEST_P(Rows, SixMatchesWin) {
    start();
    // The reload destroys this controller, so its end is observed through a Ref; ctl must not be
    // followed after that.
    Ref<RowLetterChoice> first(*ctl);
    for (int r = 1; r <= 6; ++r) {
        const std::string b = right(r);
        ASSERT_TRUE(h->tap(b));
        EXPECT_TRUE(h->object(b + "/#0").active_self());
        EXPECT_FALSE(interactable(*h, b));
    }
    EXPECT_TRUE(h->object("Win").active_self());
    // Six matches count one each; the seventh step comes with the win.
    EXPECT_EQ(ctl->key, 7);
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 6; ++c) EXPECT_FALSE(interactable(*h, small(r, c)));
    EXPECT_FALSE(h->tap(small(1, 1)));
    EXPECT_EQ(sounds(*h), (std::vector<std::string>(6, "click")));
    h->wait(0.3);
    EXPECT_EQ(sounds(*h), (std::vector<std::string>{"very good"}));
    // Together with the 0.3 before it this makes 3.1 seconds, enough for the scene to have
    // reloaded with a fresh controller.
    h->wait(2.8);
    EXPECT_FALSE(first.alive());
    EXPECT_EQ(h->get<RowLetterChoice>("Controller").key, 0);
}

TEST_P(Rows, WrongLettersOnlyClick) {
    start();
    for (int c = 1; c <= 6; ++c) {
        const std::string b = small(2, c);
        if (b == right(2)) continue;
        ASSERT_TRUE(h->tap(b));
        EXPECT_TRUE(interactable(*h, b));
        EXPECT_FALSE(h->object(b + "/#0").active_self());
    }
    EXPECT_EQ(ctl->key, 0);
    // Five clicks: six letters in the row less the skipped match. Wrong letters stay tappable.
    EXPECT_EQ(sounds(*h), (std::vector<std::string>(5, "click")));
}

TEST_P(Rows, ALetterIsJudgedByItsOwnRow) {
    start();
    // Row 1 shows the small form of row 2's capital where it has no match.
    std::string b;
    for (int c = 1; c <= 6 && b.empty(); ++c)
        if (small(1, c) != right(1)) b = small(1, c);
    // Capitals differ between rows, so row 2's small letter can't also be right for row 1.
    h->get<Text>(b).set_text(std::string(1, static_cast<char>(capital(2)[0] + 32)));
    ASSERT_TRUE(h->tap(b));
    EXPECT_EQ(ctl->key, 0);
}

TEST_P(Rows, AMatchCountsOnce) {
    start();
    const std::string b = right(4);
    // Both taps arrive together, yet only one gets through: the first match already locks the
    // letter.
    EXPECT_EQ(tap_together(*h, {b, b}), 1);
    EXPECT_FALSE(h->tap(b));
    EXPECT_EQ(ctl->key, 1);
}

// The scene name becomes part of each test's name, so it may hold only letters, digits and
// underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(Editions, Rows, ::testing::ValuesIn(kEditions),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
