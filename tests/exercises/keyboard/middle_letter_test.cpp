// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <set>

#include "app/scene_list.h"
#include "exercises/keyboard/middle_letter.h"
#include "keyboard_test_util.h"
#include "tests/support/app_harness.h"

using namespace quorin;
using namespace quorin::keyboard;
using namespace keyboard_test;

namespace {
// Runs one set of tests over two editions of an exercise that asks for the letter between two
// others, such as D for C _ E. The fixture loads the edition's scene, and the tests compare the
// controller's drawn numbers with the question texts, then fill the five blanks. Unlike exercises
// judged at the end of an edit, a blank here counts as soon as its text changes, so the tests only
// type or set text. Sounds and log lines from loading are drained first, which lets later checks
// expect silence.
struct Edition {
    const char* scene;
    int last_first;  // highest first capital
};

// Lets GoogleTest name the scene in its messages instead of dumping the bytes of the struct.
void PrintTo(const Edition& e, std::ostream* os) { *os << e.scene; }

class Middle : public ::testing::TestWithParam<Edition> {
protected:
    std::unique_ptr<Harness> h;
    MiddleLetterFill* ctl = nullptr;
    void start(std::uint64_t seed) {
        h = std::make_unique<quorin::test_support::AppHarness>(seed);
        ASSERT_TRUE(h->load(GetParam().scene));
        // Both editions are reached through the shared base class. The cast relies on the
        // controller being the first component of its object and gives null otherwise, which the
        // next line catches.
        ctl = dynamic_cast<MiddleLetterFill*>(h->object("Controller").components().front());
        ASSERT_NE(ctl, nullptr);
        played(*h);
        h->engine().log().take();
    }
    void SetUp() override { start(9); }
    static std::string answer(int k) { return "Answer" + std::to_string(k); }
    // Each question k uses two of these objects: 2k shows its first letter and 2k + 1 its last.
    std::string question_text(int i) {
        return h->object("Question" + std::to_string(i)).child(0).require<Text>().text();
    }
};
}  // namespace

TEST_P(Middle, QuestionsAreTwoLettersOneApartInOneCaseWithDistinctFirstLetters) {
    std::set<std::string> lasts;
    bool all_capital = false, all_small = false, mixed = false;
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        start(seed);
        EXPECT_EQ(std::set<int>(ctl->RandomNumber.begin(), ctl->RandomNumber.end()).size(), 5u);
        int capitals = 0;
        for (int k = 0; k < 5; ++k) {
            const int R = ctl->RandomNumber[k];
            ASSERT_TRUE(R >= 65 && R <= GetParam().last_first) << R;
            ASSERT_TRUE(ctl->LowerNumber[k] == 0 || ctl->LowerNumber[k] == 1);
            // LowerNumber 1 means capitals and 0 small letters. With R = 67 and LowerNumber 0 the
            // shift is 32, so the question reads c _ e and expects d (67 + 1 + 32 = 100).
            const int shift = ctl->LowerNumber[k] == 1 ? 0 : 32;
            capitals += ctl->LowerNumber[k];
            EXPECT_EQ(question_text(2 * k), letter(R + shift));
            EXPECT_EQ(question_text(2 * k + 1), letter(R + 2 + shift));
            EXPECT_EQ(ctl->expected(static_cast<std::size_t>(k)), letter(R + 1 + shift));
            lasts.insert(letter(R + 2));
        }
        // Collected over all seeds: the case is drawn per question, so deals of one case only and
        // mixed deals must all turn up.
        all_capital |= capitals == 5;
        all_small |= capitals == 0;
        mixed |= capitals > 0 && capitals < 5;
    }
    EXPECT_TRUE(all_capital && all_small && mixed);
    // The highest last letter is L for the lesson edition, Z for the whole alphabet.
    EXPECT_EQ(*lasts.rbegin(), letter(GetParam().last_first + 2));
}

TEST_P(Middle, TheMiddleLetterInTheQuestionsCaseSolvesOnTheFrameItShows) {
    // Solves four questions first, so the fifth blank alone decides whether the win appears.
    for (int k = 0; k < 4; ++k) ASSERT_TRUE(h->type(answer(k), ctl->expected(static_cast<std::size_t>(k))));
    const std::string want = ctl->expected(4);
    for (const std::string& wrong : wrong_entries_for(want)) {
        ASSERT_TRUE(h->settext(answer(4), wrong));
        EXPECT_FALSE(h->object("Win").active_self()) << wrong.substr(0, 8);
        EXPECT_EQ(shown(*h, answer(4)), wrong);
    }
    // Empties the blank after the last wrong entry, so that the letter typed next stands alone.
    ASSERT_TRUE(h->settext(answer(4), ""));
    EXPECT_FALSE(h->object("Win").active_self());
    ASSERT_TRUE(h->type(answer(4), want));
    EXPECT_TRUE(h->object("Win").active_self());
    EXPECT_EQ(ctl->key, 0);
    for (int k = 0; k < 5; ++k) EXPECT_TRUE(locked(*h, answer(k)));
    EXPECT_FALSE(h->type(answer(0), "x"));  // typing after the win reaches nothing
    h->frame(16);
    EXPECT_TRUE(played(*h).empty());
    h->frame();
    EXPECT_EQ(played(*h), std::vector<std::string>{"very good"});  // 0.3 s
    Ref<MiddleLetterFill> old(*ctl);
    // 17 frames have run since the counting began; these 161 bring it to 178 with the scene still
    // alive, and the next one reloads it.
    h->frame(180 - 18 - 1);
    EXPECT_TRUE(old);
    h->frame();
    EXPECT_FALSE(old);
    EXPECT_TRUE(h->engine().log().take().empty());
}

TEST_P(Middle, ASmallQuestionWantsASmallLetter) {
    // Question 0 judged as c _ e: "d" counts, "D" does not.
    ctl->RandomNumber[0] = 'C';
    // Changes only the numbers, not the letters on screen, which shows that entries are judged by
    // the drawn numbers. The expected letter becomes 67 + 1 + 32 = 100, d.
    ctl->LowerNumber[0] = 0;
    for (int k = 1; k < 5; ++k) ASSERT_TRUE(h->type(answer(k), ctl->expected(static_cast<std::size_t>(k))));
    ASSERT_TRUE(h->type(answer(0), "D"));
    EXPECT_FALSE(h->object("Win").active_self());
    ASSERT_TRUE(h->settext(answer(0), "d"));
    EXPECT_TRUE(h->object("Win").active_self());
}

TEST_P(Middle, AQuestionOfNeitherCaseIsSkipped) {
    // 2 is neither the capital nor the small case. Blank 2 stays empty, and the other four must be
    // enough to win.
    ctl->LowerNumber[2] = 2;
    for (int k = 0; k < 5; ++k) {
        if (k == 2) continue;
        ASSERT_TRUE(h->type(answer(k), ctl->expected(static_cast<std::size_t>(k))));
    }
    EXPECT_TRUE(h->object("Win").active_self());
}

TEST_P(Middle, TappingABlankAsksForTheKeyboard) {
    EXPECT_TRUE(h->tap(answer(2)));
    EXPECT_EQ(keyboard_requests(*h), 1);
}

// The limits follow from the last letter shown being two past the first: J leads to L, X to Z. The
// scene name becomes the test name suffix, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Editions, Middle,
                         ::testing::Values(Edition{"Initialization_3_1", 'J'}, Edition{"Initialization_3_1_AtoZ", 'X'}),
                         [](const auto& info) { return std::string(info.param.scene); });
