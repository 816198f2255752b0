#include <gtest/gtest.h>

#include <set>

#include "frame/instruction_label.h"
#include "platform/testing/harness.h"
#include "platform/ui/event_trigger.h"

using namespace quorin;

namespace {
struct Label : ::testing::Test {
    Harness h{{{"s", [](Scene& s) {
        SceneObject& o = s.create("Instruction");
        o.add<Text>().set_text("from the scene");
        auto& l = o.add<frame::InstructionLabel>("EngToChn_1_1_AtoZ");
        auto& t = o.add<EventTrigger>();
        QUORIN_BIND(t.pointer_enter, l, MouseEnter);
        QUORIN_BIND(t.pointer_exit, l, MouseExit);
    }}}};
    const frame::LabelKind& kind = frame::label_kind("EngToChn_1_1_AtoZ");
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
        t.deliver(EventTrigger::Kind::enter);
        t.deliver(EventTrigger::Kind::exit);
    });
    h.frame();
    EXPECT_TRUE(english());
}

TEST_F(Label, TwoEntersNeedOnlyOneExit) {
    h.pointer(EventTrigger::Kind::enter, "Instruction");
    h.pointer(EventTrigger::Kind::enter, "Instruction");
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

TEST(LabelKinds, TwentyEightDistinctKindsWithTheirLineBreaks) {
    std::size_t n = 0;
    const frame::LabelKind* all = frame::all_label_kinds(n);
    EXPECT_EQ(n, 28u);
    std::set<std::string_view> names;
    int touch = 0;
    for (std::size_t i = 0; i < n; ++i) {
        names.insert(all[i].name);
        touch += all[i].touch;
        EXPECT_FALSE(all[i].english.empty());
        EXPECT_FALSE(all[i].chinese.empty());
    }
    EXPECT_EQ(names.size(), 28u);
    EXPECT_EQ(touch, 3);
    const auto& t3 = frame::label_kind("TouchEngToChn3");
    EXPECT_EQ(std::count(t3.english.begin(), t3.english.end(), '\n'), 2);
    EXPECT_EQ(std::count(t3.chinese.begin(), t3.chinese.end(), '\n'), 0);
    // The O/X kinds use the white circle, not the letter O, in Chinese.
    EXPECT_NE(frame::label_kind("EngToChn3").chinese.find("\"○\""), std::string_view::npos);
    EXPECT_EQ(frame::label_kind("EngToChn_6_2").chinese, "填填看：請依序鍵入大小寫字母。");
    EXPECT_THROW(frame::label_kind("EngToChn_9_9"), std::invalid_argument);
}
