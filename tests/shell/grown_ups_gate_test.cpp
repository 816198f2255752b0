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

// The gate with its ring, a question panel of four choices and the grown-ups' panel.
Harness gate_scene() {
    return shell_test::one_scene([](Scene& s) {
        SceneObject& ring = s.create("Ring");
        ring.add<Line>();
        SceneObject& question = s.create("Question");
        s.create("Prompt").set_parent(&question);
        question.child("Prompt").add<Text>();
        for (int i = 1; i <= 4; ++i) {
            SceneObject& c = s.create("Choice" + std::to_string(i));
            c.set_parent(&question);
            c.add<Text>();
        }
        SceneObject& panel = s.create("Panel");
        auto& gate = s.create("GrownUps").add<GrownUpsGate>();
        gate.Ring = ring;
        gate.Question = question;
        gate.Panel = panel;
    });
}

struct Gate {
    Harness h = gate_scene();
    GrownUpsGate* gate = nullptr;
    Gate() {
        EXPECT_TRUE(h.load("test"));
        gate = &h.get<GrownUpsGate>("GrownUps");
    }
    bool asking() { return h.engine().scene()->require("Question").active_self(); }
    bool open() { return h.engine().scene()->require("Panel").active_self(); }
    // Holds for n frames of 1/60 s.
    void hold(int frames) {
        gate->PointerDown();
        h.frame(frames, 1.0 / 60);
    }
    int choice_of(int digit) {
        for (int i = 0; i < 4; ++i)
            if (gate->question().choices[static_cast<std::size_t>(i)] == digit) return i + 1;
        return 0;
    }
};

TEST(GrownUpsGate, AsksOnlyAfterTwoSecondsHeld) {
    Gate g;
    g.hold(119);  // just under 2 s
    EXPECT_FALSE(g.asking());
    EXPECT_GT(g.h.engine().scene()->require("Ring").require<Line>().points.size(), 40u);
    g.h.frame(1, 1.0 / 60);  // 2 s
    EXPECT_TRUE(g.asking());
    EXPECT_FALSE(g.open());
}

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

TEST(GrownUpsGate, RightAnswerOpensWrongAnswerCloses) {
    for (bool right : {true, false}) {
        Gate g;
        g.hold(121);
        ASSERT_TRUE(g.asking());
        const GateQuestion& q = g.gate->question();
        int pick = g.choice_of(q.answer);
        if (!right) pick = pick % 4 + 1;
        g.gate->Choose(pick);
        EXPECT_FALSE(g.asking());
        EXPECT_EQ(g.open(), right);
    }
}

TEST(GateQuestion, NeedsReadingAndVaries) {
    Random random(3);
    std::set<std::string> texts;
    for (int k = 0; k < 40; ++k) {
        GateQuestion q = draw_gate_question(random);
        std::set<int> distinct(q.choices.begin(), q.choices.end());
        EXPECT_EQ(distinct.size(), 4u);
        EXPECT_TRUE(distinct.count(q.answer));
        EXPECT_EQ(q.text.find_first_of("0123456789"), std::string::npos) << q.text;
        texts.insert(q.text);
    }
    EXPECT_GE(texts.size(), 5u);
}

}  // namespace
