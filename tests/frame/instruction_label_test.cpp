// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include "fixture_exercises.h"
#include "frame/instruction_label.h"
#include "platform/testing/harness.h"
#include "platform/ui/event_trigger.h"

using namespace quorin;

namespace {
// Checks that a label shows its English text normally and its Chinese text, in another font, while
// it is held. The scene wires an EventTrigger's enter and exit events to the label, and the tests
// deliver those events and step frames. The expected texts come from the installed table row, not
// from literals here.
struct Label : ::testing::Test {
    // Members are initialised in declaration order, so the table is in place before the harness is
    // built and before `kind` looks up its row. The comma expression turns a void call into a bool
    // initialiser.
    bool installed = (frame::fixture::install(), true);
    Harness h{{{"s", [](Scene& s) {
        SceneObject& o = s.create("Instruction");
        o.add<Text>().set_text("from the scene");
        auto& l = o.add<frame::InstructionLabel>("Plain");
        auto& t = o.add<EventTrigger>();
        QUORIN_BIND(t.pointer_enter, l, MouseEnter);
        QUORIN_BIND(t.pointer_exit, l, MouseExit);
    }}}};
    const frame::LabelKind& kind = frame::label_kind("Plain");
    void SetUp() override { h.load("s"); }
    const Text& text() { return h.get<Text>("Instruction"); }
    bool chinese() { return text().text() == kind.chinese && text().font.name == "Noto Sans CJK TC"; }
    bool english() { return text().text() == kind.english && text().font.name == "Andika"; }
};
}  // namespace

TEST_F(Label, EnglishFromTheFirstFrameThenChineseWhileHeld) {
    EXPECT_EQ(text().text(), "from the scene");
    h.frame();
    EXPECT_TRUE(english());
    h.engine().post_input([&] { h.get<EventTrigger>("Instruction").deliver(EventTrigger::Kind::enter); });
    h.frame();  // the switch shows in the frame of the event's input step
    EXPECT_TRUE(chinese());
    h.pointer(EventTrigger::Kind::exit, "Instruction");
    EXPECT_TRUE(english());
}

TEST_F(Label, EnterAndExitWithinOneFrameNeverShowChinese) {
    h.frame();
    h.engine().post_input([&] {
        auto& t = h.get<EventTrigger>("Instruction");
        // Both events arrive in one input step, so no frame is shown between them.
        t.deliver(EventTrigger::Kind::enter);
        t.deliver(EventTrigger::Kind::exit);
    });
    h.frame();
    EXPECT_TRUE(english());
}

TEST_F(Label, TwoEntersNeedOnlyOneExit) {
    h.pointer(EventTrigger::Kind::enter, "Instruction");
    h.pointer(EventTrigger::Kind::enter, "Instruction");
    // The hold must act as a flag and not as a count: after two enters a counter would still stand
    // at one after the single exit.
    EXPECT_TRUE(chinese());
    h.pointer(EventTrigger::Kind::exit, "Instruction");
    EXPECT_TRUE(english());
}

TEST_F(Label, OtherWritesAreOverwrittenNextFrame) {
    h.frame();
    h.get<Text>("Instruction").set_text("scribble");
    h.frame();
    EXPECT_TRUE(english());
}

TEST(LabelKinds, ReadFromTheInstalledTable) {
    frame::fixture::install();
    EXPECT_EQ(&frame::label_kind("Touch"), &frame::fixture::kExercises[1].label);
    EXPECT_TRUE(frame::label_kind("Touch").touch);
    EXPECT_THROW(frame::label_kind("EngToChn_9_9"), std::invalid_argument);
}
