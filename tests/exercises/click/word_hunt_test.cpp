// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "exercises/click/word_hunt.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/word_hunt_scene.h"
#include "tests/exercises/click/choice_test_util.h"

using namespace quorin;
using namespace quorin::click;
using namespace choice_test;

namespace {

// In the square, black is a letter not found and gray a found one. Among the pictures, white is
// the current word's and gray the others'.
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kGray{0.5f, 0.5f, 0.5f, 1};
constexpr Color kWhite{1, 1, 1, 1};

// Plays on a square of 108 cells, 12 rows of 9, numbered row by row. The first word is already
// dealt when SetUp ends. Tests read the word's place from the controller, so they don't depend on
// where the seed puts it.
struct Hunt : ::testing::Test {
    std::unique_ptr<Harness> h;
    Initialization_5_1* ctl = nullptr;

    void SetUp() override {
        h = std::make_unique<Harness>(scenes_with("Initialization_5_1", scenes::build_Initialization_5_1), 11);
        ASSERT_TRUE(h->load("Initialization_5_1"));
        ctl = &h->get<Initialization_5_1>("Controller");
        h->frame();
        sounds(*h);
    }
    static std::string cell(int i) { return "Field/#" + std::to_string(i); }
    Text& cell_text(int i) { return h->get<Text>(cell(i)); }
    // temp is the index of the row's first cell and temp2 the column: 27 and 1 give cell 28.
    int first_cell() const { return ctl->temp + ctl->temp2; }
    // Each deal moves key on by one, so the word in the square is the one before it. Use this only
    // while a word is being hunted; the win moves key further.
    const std::string& current_word() const { return Initialization_5_1::kWordList[ctl->key - 1]; }
    // Words count from 0 here but the picture objects from 1. The text stays empty until the
    // letter in that place is found.
    std::string slot(int word, int i) {
        return h->get<Text>("TopicObject" + std::to_string(word + 1) + "/#" + std::to_string(i) + "/#0").text();
    }
    // Taps the current word's cells from its last letter to its first.
    void solve_word(int leave = 0) {
        // Length and start are read before the first tap, because the tap that completes the word
        // deals the next one and changes both.
        const int n = static_cast<int>(current_word().size());
        const int start = first_cell();
        // The cells left out are at the front: with leave at 1, only the word's first letter
        // remains.
        for (int i = n - 1; i >= leave; --i) ASSERT_TRUE(h->tap(cell(start + i)));
    }
    // A cell outside the current word.
    int outside_cell() const { return first_cell() >= 9 ? 0 : 107; }
};

TEST_F(Hunt, EveryWordLandsInOneRowInsideTheSquare) {
    std::vector<std::set<int>> columns(Initialization_5_1::kWords);
    std::set<int> rows;
    for (int w = 0; w < Initialization_5_1::kWords; ++w) {
        const std::string& word = Initialization_5_1::kWordList[w];
        const int len = static_cast<int>(word.size());
        for (int deal = 0; deal < 120; ++deal) {
            // initGame deals the word key points at and then advances key, so setting it
            // beforehand chooses the word.
            ctl->key = w;
            ctl->initGame();
            ASSERT_EQ(ctl->key, w + 1);
            EXPECT_EQ(ctl->score, 0);
            ASSERT_EQ(ctl->temp % 9, 0);
            ASSERT_GE(ctl->temp2, 0);
            // The end may touch the row's edge but not cross it: elephant has 8 letters, so
            // starting in column 1 it ends exactly at 9.
            ASSERT_LE(ctl->temp2 + len, 9) << word << " runs past its row";
            rows.insert(ctl->temp / 9);
            columns[w].insert(ctl->temp2);
            for (int i = 0; i < 108; ++i) {
                const int in_word = i - first_cell();
                const std::string& t = cell_text(i).text();
                if (in_word >= 0 && in_word < len) {
                    EXPECT_EQ(t, word.substr(in_word, 1));
                    // Filler is only required to be a small letter and may equal one of the
                    // word's, so the tag is checked too.
                    EXPECT_EQ(h->object(cell(i)).tag(), "Text");
                } else {
                    ASSERT_EQ(t.size(), 1u);
                    EXPECT_TRUE(t[0] >= 'a' && t[0] <= 'z') << "the only capital is the I of Indian";
                }
                EXPECT_EQ(cell_text(i).color, kBlack);
                EXPECT_TRUE(interactable(*h, cell(i)));
            }
            for (int p = 0; p < Initialization_5_1::kWords; ++p)
                EXPECT_EQ(ctl->TopicObject[p]->require<Image>().color(), p == w ? kWhite : kGray);
        }
    }
    // 108 cells in rows of 9 make 12 rows, and each must turn up. The columns are kept per word
    // because length limits them: 9 - 8 leaves elephant columns 0 and 1, 9 - 2 leaves ox 0 to 7.
    EXPECT_EQ(rows.size(), 12u);
    EXPECT_EQ(columns[0], (std::set<int>{0, 1}));                    // elephant
    EXPECT_EQ(columns[2], (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));  // ox
}

TEST_F(Hunt, EightWordsInOrderThenTheWin) {
    Ref<Initialization_5_1> first(*ctl);
    for (int w = 0; w < Initialization_5_1::kWords; ++w) {
        ASSERT_EQ(ctl->key, w + 1);
        const std::string word = current_word();
        // The page of the last four pictures shows from the tap that completes the fourth word.
        EXPECT_EQ(h->object("TopicObject1").active_self(), w < 4) << word;
        EXPECT_EQ(h->object("TopicObject5").active_self(), w >= 4) << word;
        // Stops one letter short, so the checks below see the state just before completion: 7 for
        // elephant, with key not yet moved.
        solve_word(1);
        EXPECT_EQ(ctl->score, static_cast<int>(word.size()) - 1);
        EXPECT_EQ(ctl->key, w + 1) << "the word is not complete yet";
        if (w == 3) {
            EXPECT_TRUE(h->object("TopicObject1").active_self());
        }
        ASSERT_TRUE(h->tap(cell(first_cell())));  // the first letter completes the word
        // Read after the next word has been dealt, so this also shows that a finished word keeps
        // its letters.
        for (std::size_t i = 0; i < word.size(); ++i) EXPECT_EQ(slot(w, static_cast<int>(i)), word.substr(i, 1));
        if (w < Initialization_5_1::kWords - 1) {
            EXPECT_EQ(ctl->score, 0);
        }
    }
    // The ninth deal refilled the square (all black again) and the win locked it.
    EXPECT_EQ(ctl->key, 10);
    // Key was 1 after the first deal, each of the eight completed words added one, and the win
    // added the last, which makes 10.
    EXPECT_TRUE(h->object("Win").active_self());
    for (int i = 0; i < 108; ++i) {
        EXPECT_EQ(cell_text(i).color, kBlack) << i;
        EXPECT_FALSE(interactable(*h, cell(i))) << i;
    }
    EXPECT_FALSE(h->tap(cell(40)));
    // Discards the clicks of the solving taps, leaving only the win's sound to compare.
    sounds(*h);
    h->wait(0.3);
    EXPECT_EQ(sounds(*h), (std::vector<std::string>{"very good"}));
    h->wait(2.8);
    EXPECT_FALSE(first.alive());
    // The old controller went with the reload, so the pointer has to be fetched again before use.
    ctl = &h->get<Initialization_5_1>("Controller");
    EXPECT_EQ(ctl->key, 1);
    EXPECT_EQ(slot(0, 0), "");
}

// Place decides, not the letter. The tap is accepted and clicks, but fills no slot and leaves the
// cell black; the cell is locked, so a second tap is refused and adds no click.
TEST_F(Hunt, ALookAlikeLetterOutsideTheWordIsWrong) {
    const int c = outside_cell();
    cell_text(c).set_text(current_word().substr(0, 1));
    ASSERT_TRUE(h->tap(cell(c)));
    EXPECT_EQ(ctl->score, 0);
    EXPECT_EQ(slot(0, 0), "");
    EXPECT_EQ(cell_text(c).color, kBlack);
    EXPECT_FALSE(interactable(*h, cell(c)));
    EXPECT_FALSE(h->tap(cell(c)));
    EXPECT_EQ(sounds(*h), (std::vector<std::string>{"click"}));
}

// The word has an e at 0 and at 2, so filling the first free slot or matching by letter alone
// would fail here.
TEST_F(Hunt, EachFoundLetterLandsInItsOwnSlot) {
    // elephant: the second e first.
    ASSERT_TRUE(h->tap(cell(first_cell() + 2)));
    EXPECT_EQ(slot(0, 2), "e");
    EXPECT_EQ(slot(0, 0), "");
    EXPECT_EQ(cell_text(first_cell() + 2).color, kGray);
    // A wrong tap between keeps what was found.
    ASSERT_TRUE(h->tap(cell(outside_cell())));
    ASSERT_TRUE(h->tap(cell(first_cell())));
    EXPECT_EQ(slot(0, 0), "e");
    EXPECT_EQ(ctl->score, 2);
}

// The first tap completes the eighth word and refills the square; the second lands before the win
// has locked it. Both must be accepted, and the win must still come once without errors.
TEST_F(Hunt, ASecondFingerOnTheRefilledSquareBeforeTheWin) {
    for (int w = 0; w < Initialization_5_1::kWords - 1; ++w) solve_word();
    solve_word(1);
    // Both cells are fixed before the taps, since the refill moves the word.
    const int last = first_cell();
    const int other = outside_cell();
    // Empties the log so that the error check covers only the double tap.
    h->engine().log().take();
    EXPECT_EQ(tap_together(*h, {cell(last), cell(other)}), 2);
    EXPECT_TRUE(errors(*h).empty());
    EXPECT_EQ(ctl->key, 10);
    EXPECT_TRUE(h->object("Win").active_self());
}

}  // namespace
