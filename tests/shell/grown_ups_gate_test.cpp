// SPDX-License-Identifier: Apache-2.0
#include "shell/grown_ups_gate.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/ui/line.h"
#include "platform/ui/text.h"
#include "tests/shell/shell_test_util.h"

using namespace quorin;
using namespace quorin::shell;

namespace {

// The menu's gate with its ring, the question panel, the "Resting" sign and the grown-ups' panel.
Harness gate_scene() {
    return shell_test::one_scene([](Scene& s) {
        SceneObject& ring = s.create("Ring");
        ring.add<Line>();
        SceneObject& question = s.create("Question");
        for (const char* name : {"Prompt", "Entered"}) {
            s.create(name).set_parent(&question);
            // The texts are added to the children by name, after set_parent has put each under the
            // question.
            question.child(name).add<Text>();
        }
        // Question and panel start hidden, so finding either one active later means the gate has
        // shown it.
        question.set_active(false);
        SceneObject& panel = s.create("Panel");
        panel.set_active(false);
        // Left active, unlike the other two: a test that finds it hidden shows that the gate put
        // it away itself.
        SceneObject& resting = s.create("Resting");
        auto& gate = s.create("GrownUps").add<GrownUpsGate>();
        gate.Ring = ring;
        gate.Question = question;
        gate.Panel = panel;
        gate.Resting = resting;
    });
}

// Keeps the harness and the gate of its current scene together. The harness is declared first
// because the constructor's load needs it. A press made by hold stays down until the test calls
// PointerUp itself.
struct Gate {
    Harness h = gate_scene();
    GrownUpsGate* gate = nullptr;
    Gate() { load(); }
    // Can be called again to enter the scene anew on the same engine and clock. The pointer is
    // fetched after each load, as the earlier one belonged to the scene that was replaced. EXPECT
    // is used because a constructor calls this and ASSERT is for plain void functions.
    void load() {
        EXPECT_TRUE(h.load("test"));
        gate = &h.get<GrownUpsGate>("GrownUps");
    }
    bool active(const char* name) { return h.engine().scene()->require(name).active_self(); }
    bool asking() { return active("Question"); }
    bool open() { return active("Panel"); }
    // Holds for n frames of 1/60 s.
    void hold(int frames) {
        gate->PointerDown();
        h.frame(frames, 1.0 / 60);
    }
    // The wrong answer is one off at each digit, with the remainder keeping it on the pad: 9
    // becomes 0.
    void answer(bool right) {
        for (int d : gate->question().digits) gate->Press(right ? d : (d + 1) % 10);
    }
};

// At 60 frames a second, 119 frames are 1.98 s and the next one makes 2 s. Holding brings up the
// question and leaves the panel closed; that takes the right digits.
TEST(GrownUpsGate, AsksOnlyAfterTwoSecondsHeld) {
    Gate g;
    g.hold(119);  // just under 2 s
    EXPECT_FALSE(g.asking());
    EXPECT_GT(g.h.engine().scene()->require("Ring").require<Line>().points.size(), 40u);
    g.h.frame(1, 1.0 / 60);  // 2 s
    EXPECT_TRUE(g.asking());
    EXPECT_FALSE(g.open());
}

// The two holds last 1.67 s each, 3.33 s together. If the time of the first were carried over, the
// question would appear during the second.
TEST(GrownUpsGate, LettingGoEarlyStartsAgain) {
    Gate g;
    g.hold(100);
    g.gate->PointerUp();
    g.hold(100);
    EXPECT_FALSE(g.asking());
    g.gate->PointerUp();
    EXPECT_EQ(g.gate->held(), 0);
    EXPECT_FALSE(g.h.engine().scene()->require("Ring").active_self());
}

TEST(GrownUpsGate, TheNamedDigitsInOrderOpenIt) {
    Gate g;
    g.hold(121);
    ASSERT_TRUE(g.asking());
    // A copy, so that the comparison below does not depend on what the gate does with its question
    // as digits come in.
    const auto digits = g.gate->question().digits;
    g.gate->Press(digits[0]);
    g.gate->Press(digits[1]);
    EXPECT_TRUE(g.asking()) << "two of three";
    // Digits typed so far stand in order, two spaces apart, with an underscore for the one still
    // to come: 4 and 0 would read "4  0  _".
    EXPECT_EQ(g.h.get<Text>("Entered").text(), std::to_string(digits[0]) + "  " + std::to_string(digits[1]) + "  _");
    g.gate->Press(digits[2]);
    EXPECT_FALSE(g.asking());
    EXPECT_TRUE(g.open());
    EXPECT_FALSE(g.active("Resting"));
}

TEST(GrownUpsGate, AWrongDigitRestsEveryGateForAMinute) {
    Gate g;
    g.hold(121);
    // No frame runs between this reading and the wrong digit, so it is the exact time from which
    // the rest is counted.
    const double wrong_at = g.h.engine().clock().time();
    g.gate->Press(g.gate->question().digits[0]);
    g.gate->Press((g.gate->question().digits[1] + 1) % 10);  // the second digit wrong
    // The question closes at the second digit, without waiting for a third.
    EXPECT_FALSE(g.asking());
    EXPECT_FALSE(g.open());
    EXPECT_TRUE(g.active("Resting"));
    // Another scene (or this one again) finds the gates resting too.
    g.load();
    // The gate is a new object after the load, so the rest cannot be kept in the gate itself.
    EXPECT_TRUE(g.active("Resting"));
    // Just under a minute: a hold does not start, a tap gate's Ask asks nothing.
    g.h.frame(1, 60 - 0.05 - (g.h.engine().clock().time() - wrong_at));
    // The clock stands at 59.95 s after the wrong answer and this frame adds 0.017 s, which still
    // falls inside the minute.
    g.hold(1);
    EXPECT_EQ(g.gate->held(), 0);
    g.gate->Ask();
    EXPECT_FALSE(g.asking());
    EXPECT_TRUE(g.active("Resting"));
    // A minute after the wrong answer it asks again.
    g.h.frame(1, 60 - (g.h.engine().clock().time() - wrong_at));
    // Exactly 60 s ends the rest: the limit itself no longer belongs to it.
    EXPECT_FALSE(g.active("Resting"));
    g.gate->Ask();
    EXPECT_TRUE(g.asking());
}

// With hold off, 130 frames of pressing (2.17 s) bring no question; Ask does it at once. Closing
// the question neither runs the guarded action nor starts a rest, as the next Ask works with no
// time passed. A right answer runs the action once and a wrong one leaves the count alone.
TEST(GrownUpsGate, ATapGateAsksAtOnceAndRunsWhatItGuards) {
    Gate g;
    g.gate->hold = false;
    int opened = 0;
    g.gate->on_open.add([&] { ++opened; });
    g.hold(130);
    EXPECT_FALSE(g.asking()) << "not held";
    g.gate->PointerUp();
    g.gate->Ask();
    ASSERT_TRUE(g.asking());
    g.gate->Close();
    EXPECT_FALSE(g.asking());
    EXPECT_EQ(opened, 0);
    g.gate->Ask();
    g.answer(true);
    EXPECT_EQ(opened, 1);
    g.gate->Ask();
    g.answer(false);
    EXPECT_EQ(opened, 1);
}

// A child tapping the pad at random, a try after every rest, in the scene.
TEST(GrownUpsGate, RandomTappingSeldomOpensIt) {
    Gate g;
    g.gate->hold = false;
    int opened = 0;
    g.gate->on_open.add([&] { ++opened; });
    Random taps(11);
    const int tries = 3000;
    for (int t = 0; t < tries; ++t) {
        g.gate->Ask();
        // Fails if a rest outlasts the time stepped at the end of the previous round; without it
        // the tries would silently become fewer.
        ASSERT_TRUE(g.asking()) << t;
        while (g.asking()) g.gate->Press(taps.range(0, 10));
        // One long frame jumps over the whole rest, so thousands of tries need no real waiting.
        g.h.frame(1, kGateRestSeconds);
    }
    // With a mean of 3 the standard deviation is about 1.7, so 12 lies some five deviations above
    // it.
    EXPECT_LE(opened, 12) << "about 3 expected in 3000 tries";
}

TEST(GateQuestion, NamesThreeDifferentDigitsInWords) {
    Random random(3);
    std::set<std::string> texts;
    for (int k = 0; k < 40; ++k) {
        GateQuestion q = draw_gate_question(random);
        EXPECT_EQ(std::set<int>(q.digits.begin(), q.digits.end()).size(), 3u);
        // The digits are given as words, so matching the shapes on the pad is not enough; the text
        // has to be read.
        EXPECT_EQ(q.text.find_first_of("0123456789"), std::string::npos) << q.text;
        // rfind from position 0 can match at the very start and nowhere else, which makes it a
        // prefix test.
        EXPECT_EQ(q.text.rfind("Tap ", 0), 0u) << q.text;
        EXPECT_NE(q.text.find(", then "), std::string::npos) << q.text;
        texts.insert(q.text);
    }
    // There are 10 x 9 x 8 = 720 ordered questions, so 40 draws repeat about one; 30 leaves ample
    // room and still catches a draw that hardly varies.
    EXPECT_GE(texts.size(), 30u);
    Random one(5);
    GateQuestion q = draw_gate_question(one);
    const char* words[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    EXPECT_EQ(q.text, std::string("Tap ") + words[q.digits[0]] + ", then " + words[q.digits[1]] + ", then " +
                          words[q.digits[2]]);
}

// Random answers to random questions: opened at most about once in a thousand.
TEST(GateAnswer, RandomDigitsOpenAboutOnceInAThousand) {
    Random random(8);
    const int tries = 200000;
    int right = 0;
    for (int t = 0; t < tries; ++t) {
        // Works on the question and answer logic alone, with no scene, clock or rest, which makes
        // so many tries affordable.
        GateAnswer a(draw_gate_question(random));
        GateAnswer::Result r;
        do r = a.press(random.range(0, 10));
        while (r == GateAnswer::Result::More);
        // The comparison adds 1 for a right answer and 0 for a wrong one.
        right += r == GateAnswer::Result::Right;
    }
    // 200 expected; the bounds are over five standard deviations wide.
    EXPECT_GE(right, 130);
    EXPECT_LE(right, 270);
}

}  // namespace
