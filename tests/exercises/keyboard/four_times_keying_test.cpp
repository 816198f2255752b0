// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <algorithm>

#include <set>

#include "app/scene_list.h"
#include "exercises/keyboard/four_times_keying.h"
#include "exercises/keyboard/lesson1_four_times.h"
#include "keyboard_test_util.h"
#include "platform/ui/image.h"
#include "tests/support/app_harness.h"

using namespace quorin;
using namespace quorin::keyboard;
using namespace keyboard_test;

namespace {
// Plays two keyboard exercises in which a letter is answered by four copies of its other case.
// Both fixtures load a scene into an app harness, enter text, end the edit, then read back the
// controller, blanks, banner and sounds. The first scene adds to a score and locks a blank once it
// is right. The second keeps one flag per blank in a static array, leaves a right blank open until
// the win, and wins when all eight flags hold together. Set-up drains the sounds of loading, so
// later checks hear only what the test itself caused.
struct FourTimesAtoZ : ::testing::Test {
    quorin::test_support::AppHarness h{21};
    Initialization_1_3_AtoZ* ctl = nullptr;
    void SetUp() override {
        ASSERT_TRUE(h.load("Initialization_1_3_AtoZ"));
        ctl = &h.get<Initialization_1_3_AtoZ>("Controller");
        played(h);
        h.engine().log().take();
    }
    // The blank is a child named Image under its label, which is why answer() can read the letter
    // from the blank's parent.
    static std::string upper(int k) { return "Upper" + std::to_string(k) + "/Image"; }
    static std::string lower(int m) { return "Lower" + std::to_string(m) + "/Image"; }
    // Ends editing of the blank with this content, as a paste followed by leaving the field.
    void enter(const std::string& blank, const std::string& content) {
        // Setting the text alone is not judged in this exercise; the end of edit is what triggers
        // the check, so both calls are needed and in this order.
        ASSERT_TRUE(h.settext(blank, content));
        ASSERT_TRUE(h.endedit(blank));
    }
    std::string answer(const std::string& blank) {
        // Reads the label at the time of the call, so the answer follows the current deal. The
        // prefix test passes true for an Upper blank: a label showing B then gives "bbbb", while b
        // over a Lower blank gives "BBBB".
        const std::string shown = h.object(blank).parent()->require<Text>().text();
        return keyboard::four_times_answer(shown, blank.rfind("Upper", 0) == 0);
    }
};
}  // namespace

// Ties the dealt arrays to the screen. If RandomNumber[0] is 67 and RandomOrder[0] is 3, Upper1
// shows C, Lower3 shows c (67 + 32 = 99), and the blank of Lower3 sits at index 4 of the field
// list.
TEST_F(FourTimesAtoZ, FourDistinctCapitalsInDrawOrderAndTheirSmallFormsShuffled) {
    std::set<int> codes(ctl->RandomNumber.begin(), ctl->RandomNumber.end());
    EXPECT_EQ(codes.size(), 4u);
    // Comparing with the full set 1 to 4 proves a permutation: a repeated position would leave
    // another one out.
    EXPECT_EQ(std::set<int>(ctl->RandomOrder.begin(), ctl->RandomOrder.end()), (std::set<int>{1, 2, 3, 4}));
    ASSERT_EQ(ctl->inputField_L1ex3.size(), 8u);
    for (int k = 1; k <= 4; ++k) {
        const int code = ctl->RandomNumber[k - 1];
        EXPECT_TRUE(code >= 65 && code <= 90);
        EXPECT_EQ(h.get<Text>("Upper" + std::to_string(k)).text(), letter(code));
        const int m = ctl->RandomOrder[k - 1];
        EXPECT_EQ(h.get<Text>("Lower" + std::to_string(m)).text(), letter(code + 32));
        // The list holds the four capital blanks in order, then the small ones in dealt order.
        // Index k + 3 therefore starts at 4 and pairs each small blank with its capital four
        // places earlier.
        EXPECT_EQ(ctl->inputField_L1ex3[k - 1].get(), &h.get<InputField>(upper(k)));
        EXPECT_EQ(ctl->inputField_L1ex3[k + 3].get(), &h.get<InputField>(lower(m)));
    }
}

// A single deal could be free of repeats by luck, so a fresh harness is built for each of 150
// seeds. A repeated capital would shrink the set below four.
TEST_F(FourTimesAtoZ, NoCapitalIsDrawnTwiceOverManyDeals) {
    for (std::uint64_t seed = 1; seed <= 150; ++seed) {
        quorin::test_support::AppHarness other(seed);
        ASSERT_TRUE(other.load("Initialization_1_3_AtoZ"));
        auto& c = other.get<Initialization_1_3_AtoZ>("Controller");
        ASSERT_EQ(std::set<int>(c.RandomNumber.begin(), c.RandomNumber.end()).size(), 4u) << seed;
    }
}

TEST_F(FourTimesAtoZ, CapitalBTakesExactlyBbbbAndSmallBTakesExactlyBBBB) {
    // The expected entry follows the letter shown when the edit ends.
    h.get<Text>("Upper1").set_text("B");
    h.get<Text>("Lower1").set_text("b");
    struct Case {
        std::string blank;
        std::vector<std::string> wrong;
        std::string right;
    };
    // The wrong entries cover the wrong case, too few or too many letters, inner and outer blanks,
    // a line break, lookalike characters and a very long text. Only an exact match may score.
    const Case cases[] = {
        {upper(1), {"BBBB", "bbb", "bbbbb", "b b b b", "bbbb ", " bbbb", "bBbb", "", "b", "bbbb\n", "ｂｂｂｂ",
                    "bbbb\xCC\x81", std::string(50000, 'b')}, "bbbb"},
        {lower(1), {"bbbb", "BBB", "BBBBB", "B B B B", "BBBB ", "", "B"}, "BBBB"},
    };
    // Expected score, kept beside the controller's own. It stays put through each wrong entry and
    // rises by one per right blank, ending at 2.
    int score = 0;
    for (const Case& c : cases) {
        for (const std::string& wrong : c.wrong) {
            enter(c.blank, wrong);
            EXPECT_EQ(ctl->score, score) << wrong.substr(0, 10);
            EXPECT_TRUE(editable(h, c.blank));
            EXPECT_EQ(shown(h, c.blank), wrong);  // the wrong text stays
        }
        enter(c.blank, c.right);
        EXPECT_EQ(ctl->score, ++score);
        EXPECT_TRUE(locked(h, c.blank));
        // Counted once: a locked blank sends no end of edit and takes no typing.
        EXPECT_FALSE(h.endedit(c.blank));
        EXPECT_FALSE(h.type(c.blank, "x"));
        EXPECT_EQ(ctl->score, score);
    }
    EXPECT_TRUE(h.engine().log().take().empty());
}

// Two blanks hold text and the second is selected when the first one's edit ends. A judge that
// looked at the selection would see "zzzz" and leave the score at 0.
TEST_F(FourTimesAtoZ, TheBlankJudgedIsTheOneWhoseEditEndedNotTheSelection) {
    const std::string right = answer(upper(1));
    ASSERT_TRUE(h.settext(upper(1), right));
    ASSERT_TRUE(h.settext(upper(2), "zzzz"));  // now the selected field
    ASSERT_EQ(h.engine().selected(), &h.object(upper(2)));
    ASSERT_TRUE(h.endedit(upper(1)));
    EXPECT_EQ(ctl->score, 1);
    EXPECT_TRUE(locked(h, upper(1)));
    EXPECT_TRUE(editable(h, upper(2)));
}

TEST_F(FourTimesAtoZ, EightRightBlanksWinWithTheScaleOnlyBannerCheerAndReload) {
    std::vector<std::string> blanks;
    // Alternates the two kinds, Upper1, Lower1, Upper2 and so on, so the win cannot depend on
    // filling one row before the other.
    for (int i = 1; i <= 4; ++i) blanks.push_back(upper(i)), blanks.push_back(lower(i));
    for (std::size_t i = 0; i < blanks.size(); ++i) {
        // Checked before each entry, the eighth included, so seven right blanks must not be enough
        // to show the banner.
        EXPECT_FALSE(h.object("Win").active_self());
        ASSERT_TRUE(h.type(blanks[i], answer(blanks[i])));
        ASSERT_TRUE(h.endedit(blanks[i]));
    }
    // The eighth end of edit and the win share one frame.
    EXPECT_TRUE(h.object("Win").active_self());
    // Eight right blanks give 8, and the win itself adds one more.
    EXPECT_EQ(ctl->score, 9);
    EXPECT_EQ(h.object("Win").transform().local_scale(), (Vec3{0, 1, 0}));  // scale-only from x 0
    EXPECT_EQ(h.get<Image>("Win").color().a, 1.0f);                         // colour untouched
    // Seventeen silent frames and the cheer on the eighteenth pin its delay to 18 frames.
    h.frame(17);
    EXPECT_TRUE(played(h).empty());
    h.frame();
    EXPECT_EQ(played(h), std::vector<std::string>{"very good"});
    EXPECT_GT(h.object("Win").transform().local_scale().x, 0.9f);
    // Tracks the controller's lifetime across the reload. The raw ctl pointer is stale once this
    // reference turns false, so the checks after that fetch the controller again.
    Ref<Initialization_1_3_AtoZ> old(*ctl);
    // 18 frames have already run, so this reaches frame 179 with the old scene alive; the next
    // frame, the 180th, must replace it.
    h.frame(180 - 18 - 1);
    EXPECT_TRUE(old);
    h.frame();
    EXPECT_FALSE(old);
    EXPECT_EQ(h.get<Initialization_1_3_AtoZ>("Controller").score, 0);
    EXPECT_TRUE(editable(h, upper(1)));
}

TEST_F(FourTimesAtoZ, TappingABlankAsksForTheKeyboard) {
    EXPECT_TRUE(h.tap(lower(3)));
    EXPECT_EQ(keyboard_requests(h), 1);
}

namespace {
struct FourTimesLesson1 : ::testing::Test {
    std::unique_ptr<Harness> h;
    LetterInitialization3* ctl = nullptr;
    void SetUp() override { start(4); }
    // Replaces the whole harness, so a test can deal again with another seed. The controller
    // pointer has to be fetched anew because the old scene goes with the old harness.
    void start(std::uint64_t seed) {
        h = std::make_unique<quorin::test_support::AppHarness>(seed);
        ASSERT_TRUE(h->load("LetterInitialization3"));
        ctl = &h->get<LetterInitialization3>("LetterInitialization3");
        played(*h);
    }
    static std::string field(int n) { return "InputField" + std::to_string(n); }
    // The letter to answer is the third child of the blank here, not its parent as in the other
    // scene.
    std::string label(int n) { return h->object(field(n)).child(2).require<Text>().text(); }
    // The blank whose label shows this letter.
    std::string field_showing(const std::string& l) {
        for (int n = 1; n <= 8; ++n)
            if (label(n) == l) return field(n);
        return "";
    }
    void enter(const std::string& blank, const std::string& content) {
        ASSERT_TRUE(h->settext(blank, content));
        ASSERT_TRUE(h->endedit(blank));
    }
    // The flags are static, so they are read without a controller and outlive any one scene.
    // Fields count from 1, the array from 0.
    static bool flag(int n) { return LetterInitialization3::score[static_cast<std::size_t>(n - 1)]; }
};
}  // namespace

TEST_F(FourTimesLesson1, LettersAreDealtAtCreationAndEachBlankExpectsTheOtherCaseFourTimes) {
    std::set<std::string> capitals, small;
    for (int n = 1; n <= 4; ++n) capitals.insert(h->get<Text>("Uppercase" + std::to_string(n)).text());
    for (int n = 1; n <= 4; ++n) small.insert(h->get<Text>("Lowercase" + std::to_string(n)).text());
    EXPECT_EQ(capitals, (std::set<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(small, (std::set<std::string>{"a", "b", "c", "d"}));
    // RandomUppercase maps a letter index to the place that shows it: index 1 is B, and index 3 of
    // RandomLowercase is d.
    EXPECT_EQ(h->get<Text>("Uppercase" + std::to_string(ctl->RandomUppercase[1])).text(), "B");
    EXPECT_EQ(h->get<Text>("Lowercase" + std::to_string(ctl->RandomLowercase[3])).text(), "d");
    for (int n = 1; n <= 8; ++n) {
        auto& judge = h->get<GameController3>(field(n));
        const char c = label(n).at(0);
        // Codes up to 'Z' are capitals and move up by 32, others move down: A (65) expects a (97),
        // and c (99) expects C (67).
        const std::string other(1, static_cast<char>(c <= 'Z' ? c + 32 : c - 32));
        EXPECT_EQ(judge.LetterForPlus, other);
        EXPECT_EQ(judge.Letter, other + other + other + other);
        EXPECT_FALSE(flag(n));
    }
    EXPECT_FALSE(h->object("Bingo").active_self());
}

TEST_F(FourTimesLesson1, AFlagFollowsTheLatestEditRightOrWrong) {
    const std::string a = field_showing("A");
    // The last character is enough to get the number, since the fields run from 1 to 8.
    const int n = a.back() - '0';
    enter(a, "aaaa");
    EXPECT_TRUE(flag(n));
    EXPECT_TRUE(editable(*h, a));  // not locked
    enter(a, "aaa");
    EXPECT_FALSE(flag(n));
    enter(a, "aaaa");
    EXPECT_TRUE(flag(n));
    for (const std::string& wrong : {std::string("AAAA"), std::string("aaaa "), std::string("a a a a"),
                                     std::string("aaaaa"), std::string("\xF0\x9F\x98\x80")}) {
        enter(a, wrong);
        EXPECT_FALSE(flag(n)) << wrong;
    }
    const std::string b = field_showing("b");
    enter(b, "BBBB");
    EXPECT_TRUE(flag(b.back() - '0'));
    h->frame(3);
    EXPECT_FALSE(h->object("Bingo").active_self());
}

TEST_F(FourTimesLesson1, AllEightRightInOneFrameWinOnceLockAndClearTheFlags) {
    std::vector<std::pair<std::string, std::string>> right;
    // The answers come from each blank's own judge, so this test does not depend on which letter
    // was dealt where.
    for (int n = 1; n <= 8; ++n) right.emplace_back(field(n), h->get<GameController3>(field(n)).Letter);
    // Seven right and one wrong: no win. Mending the last wins in the frame of its edit.
    for (int n = 1; n <= 7; ++n) enter(right[n - 1].first, right[n - 1].second);
    enter(field(8), "xxxx");
    EXPECT_FALSE(h->object("Bingo").active_self());
    // Taking the sounds here also empties the list, so the check for silence after the win is not
    // upset by the wrong entry's sound.
    const std::vector<std::string> wrong_sounds = played(*h);
    EXPECT_NE(std::find(wrong_sounds.begin(), wrong_sounds.end(), "oops"), wrong_sounds.end()) << "the wrong entry is heard";
    enter(field(8), right[7].second);
    EXPECT_TRUE(h->object("Bingo").active_self());
    for (int n = 1; n <= 8; ++n) {
        // The win clears the flags at once, although the blanks still hold right answers; static
        // flags left true would carry over into the reloaded scene.
        EXPECT_FALSE(flag(n));
        EXPECT_TRUE(locked(*h, field(n)));
    }
    EXPECT_EQ(h->get<Image>("Bingo").color(), (Color{1, 1, 1, 0}));  // fade-and-scale from alpha 0
    h->frame(5);
    EXPECT_TRUE(played(*h).empty());
    h->frame();
    EXPECT_EQ(played(*h), std::vector<std::string>{"very good"});  // 0.1 s
    Ref<LetterInitialization3> old(*ctl);
    // 6 frames have run, so this stops at frame 179; the reload is due on the 180th.
    h->frame(180 - 6 - 1);
    EXPECT_TRUE(old);
    h->frame();
    EXPECT_FALSE(old);
    EXPECT_TRUE(played(*h).empty());
    EXPECT_FALSE(h->object("Bingo").active_self());
}

TEST_F(FourTimesLesson1, LeavingThroughTheMenuAndComingBackStartsWithAllFlagsFalse) {
    enter(field_showing("C"), "cccc");
    enter(field_showing("d"), "DDDD");
    int set = 0;
    for (int n = 1; n <= 8; ++n) set += flag(n);
    // Makes sure there are flags to clear; without it the final loop would pass even if no entry
    // had counted.
    ASSERT_EQ(set, 2);
    EXPECT_TRUE(h->tap("Menu"));
    EXPECT_EQ(h->engine().scene()->name(), "menu");
    ASSERT_TRUE(h->load("LetterInitialization3"));
    for (int n = 1; n <= 8; ++n) EXPECT_FALSE(flag(n));
}

// The flag is chosen by the blank's name, so a right answer under a name that is not exactly
// InputField1 to InputField8 must change nothing. The names try a number past either end, an extra
// digit, another case and no digit.
TEST_F(FourTimesLesson1, AnEndOfEditOnABlankOfAnotherNameChangesNoFlag) {
    SceneObject& b = h->object(field(3));
    const std::string right = b.require<GameController3>().Letter;
    for (const char* name : {"InputField9", "InputField0", "InputField33", "inputField3", "InputField"}) {
        b.set_name(name);
        ASSERT_TRUE(h->settext(name, right));
        ASSERT_TRUE(h->endedit(name));
        for (int n = 1; n <= 8; ++n) EXPECT_FALSE(flag(n)) << name;
    }
}
