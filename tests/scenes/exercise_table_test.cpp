#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/scene_list.h"
#include "frame/exercise_frame.h"
#include "frame/instruction_label.h"
#include "platform/testing/harness.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "scenes/exercise_table.h"
#include "tests/support/app_harness.h"

using namespace quorin;

TEST(ExerciseTable, TwentyEightDistinctExercisesWithTheirWinVariants) {
    const auto table = scenes::exercise_table();
    ASSERT_EQ(table.size(), 28u);
    std::set<std::string_view> scenes, controllers, labels;
    std::set<std::string_view> quick;
    int scale_only = 0, touch = 0;
    for (const frame::Exercise& e : table) {
        scenes.insert(e.scene);
        controllers.insert(e.controller);
        labels.insert(e.label.name);
        scale_only += e.win.fade == frame::Fade::scale_only;
        touch += e.label.touch;
        if (e.win.cheer_delay < 0.2) quick.insert(e.controller);
        EXPECT_FALSE(e.label.english.empty()) << e.scene;
        EXPECT_FALSE(e.label.chinese.empty()) << e.scene;
        EXPECT_FALSE(e.menu_label.empty()) << e.scene;
        EXPECT_TRUE(e.lesson == "A to Z" || e.lesson.rfind("Lesson ", 0) == 0) << e.scene;
        EXPECT_TRUE(e.win.banner_field == "Win" || e.win.banner_field == "Bingo") << e.scene;
    }
    EXPECT_EQ(scenes.size(), 28u);
    EXPECT_EQ(controllers.size(), 28u);
    EXPECT_EQ(labels.size(), 28u);
    EXPECT_EQ(scale_only, 3);
    EXPECT_EQ(touch, 3);
    EXPECT_EQ(quick, (std::set<std::string_view>{"Initialization2", "Initialization2_AtoZ", "LetterInitialization3",
                                                 "DropGame", "DropGame_AtoZ"}));
}

TEST(ExerciseTable, LabelTextsKeepTheirLineBreaksAndMarks) {
    frame::install_exercises(scenes::exercise_table());
    const auto& t3 = frame::label_kind("TouchEngToChn3");
    EXPECT_EQ(std::count(t3.english.begin(), t3.english.end(), '\n'), 2);
    EXPECT_EQ(std::count(t3.chinese.begin(), t3.chinese.end(), '\n'), 0);
    // The O/X kinds use the white circle, not the letter O, in Chinese.
    EXPECT_NE(frame::label_kind("EngToChn3").chinese.find("\"○\""), std::string_view::npos);
    EXPECT_EQ(frame::label_kind("EngToChn_6_2").chinese, "填填看：請依序鍵入大小寫字母。");
}

TEST(ExerciseTable, BuildListAndMenuEntriesFollowTheRows) {
    const std::vector<SceneEntry> list = app::build_list();
    const auto table = scenes::exercise_table();
    ASSERT_GT(list.size(), table.size());
    EXPECT_EQ(list[0].name, "menu");
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(list[i + 1].name, table[i].scene);
        EXPECT_EQ(list[i + 1].menu_label, table[i].menu_label);
        EXPECT_EQ(list[i + 1].menu_group, table[i].lesson);
    }
}

// Every exercise scene carries the skeleton its row describes: the controller that runs the win
// sequence, the row's label kind and the banner named and faded as the row says.
TEST(ExerciseTable, EveryExerciseSceneHasTheSkeletonOfItsRow) {
    quorin::test_support::AppHarness h(4);
    for (const frame::Exercise& e : scenes::exercise_table()) {
        SCOPED_TRACE(std::string(e.scene));
        ASSERT_TRUE(h.load(std::string(e.scene)));
        auto& label = h.get<frame::InstructionLabel>("Instruction");
        EXPECT_EQ(label.kind().name, e.label.name);
        EXPECT_TRUE(h.object("Menu").get<Button>());
        SceneObject& banner = h.object(std::string(e.win.banner_field));
        EXPECT_TRUE(banner.get<Image>());
        bool found = false;
        for (Component* c : h.engine().scene()->components())
            if (auto* f = dynamic_cast<frame::ExerciseFrame*>(c); f && f->type_name() == e.controller)
                found = &f->params() == &e.win;
        EXPECT_TRUE(found);
    }
}
