// SPDX-License-Identifier: Apache-2.0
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
#include "scenes/screen_table.h"
#include "tests/support/app_harness.h"

using namespace quorin;

// Guards the exercise table, the rows from which scenes, labels, win sequences and the build list
// take their settings. The first tests read the rows directly for missing, repeated or badly
// worded entries. The next ones install the table and look rows and label kinds up by name,
// pinning values that are easily lost in an edit. The last two follow the rows outward, into the
// order of the app's scene list and into the scenes as they are really loaded.
TEST(ExerciseTable, EveryRowIsWholeAndNamesItsOwnSceneAndLabel) {
    std::set<std::string_view> names, labels;
    for (const frame::Exercise& e : scenes::exercise_table()) {
        SCOPED_TRACE(std::string(e.name));
        EXPECT_TRUE(names.insert(e.name).second) << "one row a name";
        EXPECT_TRUE(labels.insert(e.label.name).second) << "one label kind a row";
        EXPECT_FALSE(e.label.english.empty());
        EXPECT_FALSE(e.label.chinese.empty());
        EXPECT_FALSE(e.menu_label.empty());
        EXPECT_FALSE(e.spoken_name.empty());
        EXPECT_FALSE(e.family.empty());
        EXPECT_NE(e.build, nullptr);
        // A lesson number is checked for lesson rows alone; an A to Z row passes whatever number
        // it holds.
        EXPECT_TRUE(e.section.kind == frame::MenuSection::a_to_z ||
                    (e.section.lesson_number >= 1 && e.section.lesson_number <= 6));
        // The name also has to match an object in the built scene, where the skeleton test looks
        // the banner up by it.
        EXPECT_TRUE(e.win.banner_field == "Win" || e.win.banner_field == "Bingo");
    }
}

// What the speaker says is the task in a young child's words: short sentences, none of the
// label's grown-up words, in both languages, and never the label's text read out.
TEST(ExerciseTable, EveryRowSaysItsTaskInAChildsWords) {
    // Matched as substrings of the lowered text, so entries here must be lower case, and "pick"
    // also catches "picking".
    const char* grown_up[] = {"key in", "click", "alphabetical", "corresponding", "capital", "according",
                              "pick", "matching", ":", "\n", "\""};
    for (const frame::Exercise& e : scenes::exercise_table()) {
        SCOPED_TRACE(std::string(e.name));
        const std::string en(e.label.said_english), zh(e.label.said_chinese);
        // Stops the test here because an empty text would slip through the checks below: it
        // differs from the label and holds no unwanted word.
        ASSERT_FALSE(en.empty());
        ASSERT_FALSE(zh.empty());
        EXPECT_NE(en, e.label.english);
        EXPECT_NE(zh, e.label.chinese);
        std::string lower = en;
        // The unsigned char parameter matters: std::tolower is undefined for the negative values a
        // plain char can hold.
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        for (const char* word : grown_up) EXPECT_EQ(lower.find(word), std::string::npos) << word;
        // Sentences of at most ten words.
        int words = 0;
        // Runs one step past the last character so that a text without a closing mark still has
        // its last sentence checked. After a closing mark that extra step merely sees a count of
        // 0.
        for (std::size_t i = 0; i <= en.size(); ++i) {
            if (i == en.size() || en[i] == '.' || en[i] == '?') {
                EXPECT_LE(words, 10) << "a sentence ending at " << i;
                words = 0;
            } else if (en[i] == ' ' && i > 0 && en[i - 1] != '.' && en[i - 1] != '?') {
                ++words;
            }
        }
        // The Chinese for "corresponding", "key in" and "click"; there is no case to fold, so the
        // text is searched as it stands.
        for (const char* word : {"相對應", "鍵入", "點選"}) EXPECT_EQ(zh.find(word), std::string::npos) << word;
    }
}

// The win variants the exercises are known by (a row that loses its variant fails here).
TEST(ExerciseTable, WinVariantsOfTheirRows) {
    // The lookups by name below read the installed table, so this comes first.
    frame::install_exercises(scenes::exercise_table());
    const auto& pairs = frame::exercise("GameController").win;
    EXPECT_EQ(pairs.banner_field, "Bingo");
    EXPECT_FALSE(pairs.has_go_menu);
    EXPECT_EQ(frame::exercise("Initialization_1_1_AtoZ").win.fade, frame::Fade::scale_only);
    EXPECT_DOUBLE_EQ(frame::exercise("DropGame").win.cheer_delay, 0.1);
    EXPECT_EQ(frame::exercise("Initialization_6_4").win.restart_by, frame::RestartBy::win_trigger);
    // This name and the next two differ only in upper and lower case, and the comparison is exact,
    // so tidying the spelling in one place fails here.
    EXPECT_EQ(frame::operation_name(frame::exercise("Initialization_3_1").win.keyboard), "ShowKeyBoard");
    EXPECT_EQ(frame::operation_name(frame::exercise("Initialization_3_3").win.keyboard), "showKeyboard");
    EXPECT_EQ(frame::operation_name(frame::exercise("Initialization2").win.keyboard), "ShowKeyboard");
    EXPECT_EQ(frame::operation_name(frame::exercise("Initialization_4_2").win.keyboard), "");
    EXPECT_EQ(frame::section_name(frame::exercise("Initialization_5_1").section), "Lesson 5");
    EXPECT_EQ(frame::section_name(frame::exercise("DropGame_AtoZ").section), "A to Z");
}

TEST(ExerciseTable, LabelTextsKeepTheirLineBreaksAndMarks) {
    frame::install_exercises(scenes::exercise_table());
    // Looked up by the name of the label kind, which is not the name of the exercise.
    const auto& t3 = frame::label_kind("TouchEngToChn3");
    // Two breaks make three lines in English, while the Chinese stays on one.
    EXPECT_EQ(std::count(t3.english.begin(), t3.english.end(), '\n'), 2);
    EXPECT_EQ(std::count(t3.chinese.begin(), t3.chinese.end(), '\n'), 0);
    // The O/X kinds use the white circle, not the letter O, in Chinese.
    EXPECT_NE(frame::label_kind("EngToChn3").chinese.find("\"○\""), std::string_view::npos);
    // Compared whole, so the full-width colon and full stop count too.
    EXPECT_EQ(frame::label_kind("EngToChn_6_2").chinese, "填填看：請依序鍵入大小寫字母。");
}

TEST(ExerciseTable, TheBuildListIsTheMenuThenTheRowsThenTheScreens) {
    const std::vector<SceneEntry> list = app::build_list();
    const auto table = scenes::exercise_table();
    const auto screens = scenes::screen_table();
    // Must hold before the indexing below, which would otherwise run past the end. With 2 rows and
    // 3 screens the list has 6 entries: the menu at 0, rows at 1 and 2, screens at 3 to 5.
    ASSERT_EQ(list.size(), 1 + table.size() + screens.size());
    EXPECT_EQ(list[0].name, "menu");
    for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(list[i + 1].name, table[i].name);
    for (std::size_t i = 0; i < screens.size(); ++i) EXPECT_EQ(list[1 + table.size() + i].name, screens[i].name);
}

// Every exercise scene carries the skeleton its row describes: the controller that runs the win
// sequence, the row's label kind and the banner named and faded as the row says.
TEST(ExerciseTable, EveryExerciseSceneHasTheSkeletonOfItsRow) {
    quorin::test_support::AppHarness h(4);
    for (const frame::Exercise& e : scenes::exercise_table()) {
        SCOPED_TRACE(std::string(e.name));
        ASSERT_TRUE(h.load(std::string(e.name)));
        // Fetched anew for each row, since the label belongs to the scene just loaded.
        auto& label = h.get<frame::InstructionLabel>("Instruction");
        EXPECT_EQ(label.kind().name, e.label.name);
        EXPECT_TRUE(h.object("Menu").get<Button>());
        SceneObject& banner = h.object(std::string(e.win.banner_field));
        EXPECT_TRUE(banner.get<Image>());
        bool found = false;
        // Compares addresses, not values: the controller must refer to the row's own win settings,
        // and an equal copy would fail. The flag also stays false when no component is an exercise
        // frame with the row's name.
        for (Component* c : h.engine().scene()->components())
            if (auto* f = dynamic_cast<frame::ExerciseFrame*>(c); f && f->type_name() == e.name)
                found = &f->params() == &e.win;
        EXPECT_TRUE(found);
    }
}
