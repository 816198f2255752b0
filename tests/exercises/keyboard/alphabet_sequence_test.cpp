// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <set>

#include "app/scene_list.h"
#include "exercises/keyboard/alphabet_sequence.h"
#include "keyboard_test_util.h"
#include "scenes/keyboard_scenes.h"
#include "tests/support/app_harness.h"

using namespace quorin;
using namespace quorin::keyboard;
using namespace keyboard_test;

namespace {
// Plays the alphabet rows in three editions and checks the given letters, the win, the entries
// that must not count and the moment of set-up. Sequence loads an edition's scene and takes its
// controller through the common base class, so the same cases serve each edition; answers() works
// out from the controller's draws which blanks are open and what belongs in them. The controller
// compares the shown texts in the frame step, after the input step that typed them. SequenceRuns
// checks the range of letters, and SequenceSetUp uses a probe component to see in which hook they
// are written.
struct Edition {
    const char* scene;
    int blanks;
    double cheer_delay;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Edition's namespace.
// Failures then name the scene instead of dumping the struct's bytes.
void PrintTo(const Edition& e, std::ostream* os) { *os << e.scene; }

class Sequence : public ::testing::TestWithParam<Edition> {
protected:
    std::unique_ptr<Harness> h;
    // Points into the scene that h owns. A reload destroys that controller, so a test that goes on
    // afterwards has to fetch the pointer again.
    AlphabetSequenceFill* ctl = nullptr;

    void start(std::uint64_t seed = 7) {
        h = std::make_unique<quorin::test_support::AppHarness>(seed);
        ASSERT_TRUE(h->load(GetParam().scene));
        ctl = dynamic_cast<AlphabetSequenceFill*>(h->object("Controller").components().front());
        ASSERT_NE(ctl, nullptr);
        // Empties the list of sounds, so that later calls report what the test itself caused.
        played(*h);
        h->engine().log().take();  // missing pictures and sounds where no assets were made
    }
    void SetUp() override { start(); }

    static std::string top(int n) { return "Top" + std::to_string(n); }
    static std::string bot(int n) { return "Bot" + std::to_string(n); }
    bool given_top(int n) const { return n == ctl->RandomNumber[0] || n == ctl->RandomNumber[1]; }
    bool given_bot(int n) const { return n == ctl->RandomNumber2[0] || n == ctl->RandomNumber2[1]; }
    // run_start() is the code just before the first letter, and blanks count from 1: with 64,
    // blank 1 is 65, 'A'. Lower case lies 32 higher, so small(1) is 64 + 32 + 1 = 97, 'a'.
    std::string capital(int n) const { return letter(ctl->run_start() + n); }
    std::string small(int n) const { return letter(ctl->run_start() + 32 + n); }

    // Every blank to type, with its letter, top row first.
    std::vector<std::pair<std::string, std::string>> answers() const {
        std::vector<std::pair<std::string, std::string>> out;
        // Two blanks of each row are given and left out, so eight a row leave 6 + 6 = 12 answers
        // and five leave 3 + 3 = 6. The bottom row is added last, so back() is one of its blanks.
        for (int n = 1; n <= GetParam().blanks; ++n)
            if (!given_top(n)) out.emplace_back(top(n), capital(n));
        for (int n = 1; n <= GetParam().blanks; ++n)
            if (!given_bot(n)) out.emplace_back(bot(n), small(n));
        return out;
    }
    void type_all_but_last() {
        auto a = answers();
        // Comparing i + 1 leaves the last answer open and, unlike size() - 1, does not wrap round
        // on an empty list.
        for (std::size_t i = 0; i + 1 < a.size(); ++i) ASSERT_TRUE(h->type(a[i].first, a[i].second));
    }
};
}  // namespace

TEST_P(Sequence, GivenLettersAreWrittenLockedAndStyledAsInitBlankSays) {
    for (const auto* draw : {&ctl->RandomNumber, &ctl->RandomNumber2}) {
        ASSERT_EQ(draw->size(), 2u);
        EXPECT_NE((*draw)[0], (*draw)[1]);
        for (int v : *draw) EXPECT_TRUE(v >= 1 && v <= GetParam().blanks) << v;
    }
    for (int n = 1; n <= GetParam().blanks; ++n) {
        for (bool is_top : {true, false}) {
            std::string b = is_top ? top(n) : bot(n);
            bool given = is_top ? given_top(n) : given_bot(n);
            // Child 1 is the text that shows the entry, in given and open blanks alike.
            const Text& t = h->object(b).child(1).require<Text>();
            if (!given) {
                EXPECT_TRUE(editable(*h, b)) << b;
                EXPECT_EQ(t.text(), "") << b;
                continue;
            }
            EXPECT_TRUE(locked(*h, b)) << b;
            EXPECT_EQ(t.text(), is_top ? capital(n) : small(n));
            EXPECT_EQ(t.color, (Color{0, 0, 1, 1}));
            EXPECT_EQ(t.font, ctl->Engfont);
            EXPECT_EQ(t.alignment, TextAlignment::middle_center);
            EXPECT_TRUE(t.best_fit);
            EXPECT_EQ(t.max_size, 150);
            EXPECT_EQ(t.min_size, 1);
            EXPECT_EQ(t.style, FontStyle::bold);
        }
    }
    EXPECT_FALSE(h->object("Win").active_self());
}

TEST_P(Sequence, WinsOnTheFrameTheLastLetterShowsAndOnlyOnce) {
    type_all_but_last();
    auto last = answers().back();
    h->frame(5);
    EXPECT_FALSE(h->object("Win").active_self());
    EXPECT_FALSE(ctl->Final);
    ASSERT_TRUE(h->type(last.first, last.second));
    // The letter was typed in this frame's input step; its frame step saw it.
    EXPECT_TRUE(ctl->Final);
    EXPECT_TRUE(h->object("Win").active_self());
    // key is the one-shot latch: 1 in a new scene, 0 once the win has run. Final follows the shown
    // texts and can change again, so it could not keep a second win from starting.
    EXPECT_EQ(ctl->key, 0);
    for (int n = 1; n <= GetParam().blanks; ++n) {
        EXPECT_TRUE(locked(*h, top(n)));
        EXPECT_TRUE(locked(*h, bot(n)));
    }
    // Typing after the win reaches nothing.
    EXPECT_FALSE(h->type(last.first, "x"));
    EXPECT_EQ(shown(*h, last.first), last.second);

    // At 60 frames a second 0.1 s is 6 frames and 0.3 s is 18; the 0.5 rounds to the nearest frame
    // before the cut to int. One frame plus cheer_frames - 2 is the last silent one, and the next
    // plays the cheer.
    const int cheer_frames = static_cast<int>(GetParam().cheer_delay * 60 + 0.5);
    h->frame(cheer_frames - 2);  // the rejected type above used one frame
    EXPECT_TRUE(played(*h).empty());
    h->frame();
    EXPECT_EQ(played(*h), std::vector<std::string>{"very good"});

    // A blank shown wrong and right again after the win changes Final but wins no more.
    Text& t = h->object(last.first).child("Text").require<Text>();
    // Set on the Text itself, because the blank is locked by now and takes no typing.
    t.set_text("?");
    h->frame();
    EXPECT_FALSE(ctl->Final);
    t.set_text(last.second);
    h->frame();
    EXPECT_TRUE(ctl->Final);
    EXPECT_EQ(ctl->key, 0);

    // The reload comes 180 frames after the win's frame, once.
    Ref<AlphabetSequenceFill> old(*ctl);
    // Since the win cheer_frames + 2 frames have passed, the 2 being the wrong and the mended
    // text. With a cheer at 6 this runs 180 - 8 - 1 = 171 frames and ends on frame 179, the last
    // one before the reload.
    h->frame(180 - (cheer_frames + 2) - 1);
    EXPECT_TRUE(old);
    h->frame();
    EXPECT_FALSE(old);
    // 200 frames outlast the 180 of the reload wait, so a second reload or cheer still pending
    // would show up here.
    h->frame(200);
    EXPECT_TRUE(played(*h).empty());  // one cheer only, no second reload
    ctl = dynamic_cast<AlphabetSequenceFill*>(h->object("Controller").components().front());
    EXPECT_EQ(ctl->key, 1);
    EXPECT_FALSE(h->object("Win").active_self());
    EXPECT_FALSE(ctl->Final);
}

TEST_P(Sequence, ExactCaseSensitiveTextOnlyAndWrongLettersStay) {
    type_all_but_last();
    auto [last, answer] = answers().back();
    for (const std::string& wrong : wrong_entries_for(answer)) {
        ASSERT_TRUE(h->settext(last, wrong));
        h->frame();
        // The message shows the first 8 characters only, which keeps it short for a long entry.
        EXPECT_FALSE(ctl->Final) << wrong.substr(0, 8);
        EXPECT_FALSE(h->object("Win").active_self());
        EXPECT_EQ(shown(*h, last), wrong);  // neither marked nor removed
        EXPECT_TRUE(editable(*h, last));
    }
    // Ending the edit changes nothing; mending the entry wins.
    EXPECT_TRUE(h->endedit(last));
    EXPECT_FALSE(h->object("Win").active_self());
    // No h->frame() is needed before the check: setting the text runs a frame, and its frame step
    // sees the mended entry.
    ASSERT_TRUE(h->settext(last, answer));
    EXPECT_TRUE(h->object("Win").active_self());
    EXPECT_TRUE(h->engine().log().take().empty());
}

TEST_P(Sequence, TheOtherRowsCaseNeverCounts) {
    // Every blank holds the right letter in the other case: nothing is solved.
    for (auto& [b, a] : answers()) {
        // The two cases lie 32 apart: 'A' (65) turns into 'a' (97), and 'a' back into 'A'.
        char c = a[0];
        ASSERT_TRUE(h->settext(b, letter(c >= 'a' ? c - 32 : c + 32)));
    }
    h->frame();
    EXPECT_FALSE(ctl->Final);
    EXPECT_FALSE(h->object("Win").active_self());
}

TEST_P(Sequence, GivenBlanksAreNeverCompared) {
    for (int n = 1; n <= GetParam().blanks; ++n) {
        // Written straight into the Text, since a locked blank refuses input. One row gets a wrong
        // word and the other an empty text, and the win at the end shows that neither stands in
        // its way.
        if (given_top(n)) h->object(top(n)).child("Text").require<Text>().set_text("wrong");
        if (given_bot(n)) h->object(bot(n)).child("Text").require<Text>().set_text("");
    }
    // A locked blank takes neither typing nor an end of edit.
    std::string given = top(ctl->RandomNumber[0]);
    EXPECT_FALSE(h->type(given, "A"));
    EXPECT_FALSE(h->endedit(given));
    for (auto& [b, a] : answers()) ASSERT_TRUE(h->type(b, a));
    EXPECT_TRUE(h->object("Win").active_self());
}

TEST_P(Sequence, TappingAnOpenBlankAsksForTheKeyboardAndMenuLeaves) {
    auto [open, answer] = answers().front();
    EXPECT_TRUE(h->tap(open));
    EXPECT_EQ(keyboard_requests(*h), 1);
    EXPECT_FALSE(h->tap(top(ctl->RandomNumber[0])));  // locked: its trigger is off
    // The count is a running total, so still 1 means that the refused tap asked for nothing.
    EXPECT_EQ(keyboard_requests(*h), 1);
    EXPECT_TRUE(h->tap("Menu"));
    EXPECT_EQ(h->engine().scene()->name(), "menu");
}

// Each row gives the scene, the blanks in a row and the cheer delay in seconds. The scene name
// becomes the end of the test's name, so it must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Editions, Sequence,
                         ::testing::Values(Edition{"Initialization2", 8, 0.1}, Edition{"Initialization2_AtoZ", 8, 0.1},
                                           Edition{"InItialization_6_2", 5, 0.3}),
                         [](const auto& info) { return std::string(info.param.scene); });

// 64 is the code before 'A' and 85 the one before 'V'. Eight blanks from 64 end at 72, 'H', and
// five from 85 end at 90, 'Z', which is why the shorter edition has no Top6.
TEST(SequenceRuns, FixedRunsAreAtoHAndVtoZ) {
    quorin::test_support::AppHarness h(3);
    ASSERT_TRUE(h.load("Initialization2"));
    EXPECT_EQ(h.get<Initialization2>("Controller").run_start(), 64);
    ASSERT_TRUE(h.load("InItialization_6_2"));
    auto& ctl = h.get<InItialization_6_2>("Controller");
    EXPECT_EQ(ctl.run_start(), 85);
    EXPECT_EQ(h.get<Text>(std::string("Top") + std::to_string(ctl.RandomNumber[0]) + "/Text").text(),
              letter(85 + ctl.RandomNumber[0]));
    EXPECT_FALSE(h.resolve("Top6"));
}

// The full-alphabet run starts anywhere from A to S and never leaves A to Z.
TEST(SequenceRuns, AtoZStartLetterFromAToSAndBothEndsPlay) {
    std::set<int> starts;
    // Tries seeds until all 19 starts from 64 to 82 have turned up, 400 at the most. If one has
    // not come by then, the size check after the loop fails.
    for (std::uint64_t seed = 1; seed <= 400 && starts.size() < 19; ++seed) {
        quorin::test_support::AppHarness h(seed);
        ASSERT_TRUE(h.load("Initialization2_AtoZ"));
        auto& ctl = h.get<Initialization2_AtoZ>("Controller");
        ASSERT_GE(ctl.StartLetter, 64);
        // 82 is the highest start that keeps eight letters inside the alphabet: 82 + 8 = 90, 'Z'.
        ASSERT_LE(ctl.StartLetter, 82);
        // insert().second is false for a start seen before. So the play-through below runs once
        // for 64 and once for 82, and the other starts get the range check only.
        if (!starts.insert(ctl.StartLetter).second || (ctl.StartLetter != 64 && ctl.StartLetter != 82)) continue;
        // Both ends: A to H / a to h, and S to Z / s to z.
        const int s = ctl.StartLetter;
        const std::string given = "Top" + std::to_string(ctl.RandomNumber[0]);
        EXPECT_EQ(h.object(given).child(1).require<Text>().text(), letter(s + ctl.RandomNumber[0]));
        for (int n = 1; n <= 8; ++n) {
            if (n != ctl.RandomNumber[0] && n != ctl.RandomNumber[1]) {
                ASSERT_TRUE(h.type("Top" + std::to_string(n), letter(s + n)));
            }
            if (n != ctl.RandomNumber2[0] && n != ctl.RandomNumber2[1]) {
                ASSERT_TRUE(h.type("Bot" + std::to_string(n), letter(s + 32 + n)));
            }
        }
        EXPECT_TRUE(h.object("Win").active_self()) << "start " << s;
        EXPECT_EQ(letter(s + 8), s == 64 ? "H" : "Z");
    }
    EXPECT_EQ(starts.size(), 19u);
    EXPECT_TRUE(starts.count(64) && starts.count(82));
}

namespace {
// Records, when it is created and when it starts, whether the controller's given letters are
// already written. It is created after the controller, so its hooks run after the controller's.
struct Probe : Component {
    QUORIN_COMPONENT(Probe)
    bool at_create = false, at_start = false;
    // True when exactly two top blanks show a text. Blanks that the scene does not have are passed
    // over, so the same loop serves the edition with five.
    bool written() {
        int written = 0;
        for (int n = 1; n <= 8; ++n)
            if (SceneObject* o = scene().find("Top" + std::to_string(n)))
                written += !o->child(1).require<Text>().text().empty();
        return written == 2;
    }
    void on_create() override { at_create = written(); }
    void on_start() override { at_start = written(); }
};
}  // namespace

TEST(SequenceSetUp, CreationTimeForAtoHAndAtoZStartTimeForVtoZ) {
    struct Case {
        const char* name;
        void (*build)(Scene&);
        bool at_create;
    };
    for (Case c : {Case{"Initialization2", scenes::build_Initialization2, true},
                   Case{"Initialization2_AtoZ", scenes::build_Initialization2_AtoZ, true},
                   Case{"InItialization_6_2", scenes::build_InItialization_6_2, false}}) {
        // The scene keeps the exercise's name: the builder reads the exercise's row by it.
        Harness h({{"menu", [](Scene&) {}}, {c.name, [c](Scene& s) {
                                                 c.build(s);
                                                 s.create("Probe").add<Probe>();
                                             }}});
        ASSERT_TRUE(h.load(c.name));
        auto& probe = h.get<Probe>("Probe");
        // For V to Z the probe must find nothing at creation and both letters at start, which pins
        // the writing to the controller's start hook.
        EXPECT_EQ(probe.at_create, c.at_create) << c.name;
        EXPECT_TRUE(probe.at_start) << c.name;
    }
}
