#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <vector>

#include "app/app_setup.h"
#include "app/scene_list.h"
#include "exercises/click/initialization_1_1_atoz.h"
#include "frame/exercise_table.h"
#include "platform/fsm/variables.h"
#include "platform/core/application.h"
#include "platform/device/device_services.h"
#include "platform/testing/harness.h"
#include "platform/ui/text.h"
#include "progress/progress_recorder.h"
#include "tests/support/app_modules.h"

using namespace quorin;
namespace fs = std::filesystem;

namespace {

struct Recording : ::testing::Test {
    fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("quorin-recording-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    Harness h{test_support::app_modules(dir), app::build_list(), 11};
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    progress::ExerciseTally tally(const std::string& exercise) {
        return progress::summary(h.engine()).exercises[exercise];
    }
};

// One exercise of each family of the exercise table: input its rules do not judge, then one
// input they do.
struct FamilyCase {
    const char* family;
    const char* scene;
    std::function<void(Harness&)> not_judged;
    std::function<void(Harness&)> judged;
};

std::vector<FamilyCase> family_cases() {
    return {
        {"match", "Initialization_1_1_AtoZ", [](Harness& h) { ASSERT_TRUE(h.tap("Upper1")); },  // choosing a capital
         [](Harness& h) { ASSERT_TRUE(h.tap("Lower1")); }},
        {"true_false", "Initailization3", [](Harness& h) { h.frame(3); },
         [](Harness& h) { ASSERT_TRUE(h.tap("O1")); }},
        {"choice", "Initialization_4_1", [](Harness& h) { h.frame(3); },
         [](Harness& h) { ASSERT_TRUE(h.tap("Blanks1/Lower1")); }},
        {"word_hunt", "Initialization_5_1", [](Harness& h) { h.frame(3); },
         [](Harness& h) { ASSERT_TRUE(h.tap("Field/#40")); }},
        // A blank is judged when its editing ends, not while it is typed in.
        {"keying", "Initialization_1_3_AtoZ", [](Harness& h) { ASSERT_TRUE(h.settext("Upper1/Image", "bb")); },
         [](Harness& h) { ASSERT_TRUE(h.endedit("Upper1/Image")); }},
        // Tiles dropped into slots are not judged one by one: only the solved board is.
        {"arrange", "DropGame",
         [](Harness& h) {
             ASSERT_TRUE(h.drag("Tile5", h.object("Blue5").transform().position()));
             h.frame(2);
         },
         nullptr},
    };
}

TEST_F(Recording, OneRecordPerJudgementOfEachFamilyNoneForInputNotJudged) {
    ASSERT_TRUE(h.load("menu"));  // the scenes' kit installs the exercise table
    std::set<std::string> families;
    for (const frame::Exercise& e : frame::exercises()) families.insert(std::string(e.family));
    std::set<std::string> covered;
    for (const FamilyCase& c : family_cases()) {
        SCOPED_TRACE(c.family);
        covered.insert(c.family);
        progress::forget(h.engine());
        ASSERT_TRUE(h.load(c.scene));
        ASSERT_EQ(std::string(frame::exercise(c.scene).family), c.family);
        c.not_judged(h);
        EXPECT_EQ(progress::summary(h.engine()).answers, 0);
        if (!c.judged) continue;
        c.judged(h);
        const progress::Summary s = progress::summary(h.engine());
        EXPECT_EQ(s.answers, 1);
        const progress::ExerciseTally t = s.exercises.count(c.scene) ? s.exercises.at(c.scene) : progress::ExerciseTally{};
        EXPECT_EQ(t.right + t.wrong, 1);
        EXPECT_EQ(t.won, 0);
        std::vector<std::string> recorded;
        progress::recorder(h.engine())->writer().with_store([&](progress::AnswerStore& store) {
            store.for_each("", [&](const progress::Answer& a) { recorded.push_back(a.family); });
        });
        EXPECT_EQ(recorded, std::vector<std::string>{c.family});
    }
    EXPECT_EQ(covered, families) << "a family of the exercise table has no case";
}

TEST_F(Recording, OneRecordPerJudgementNoneForTapsNotJudged) {
    ASSERT_TRUE(h.load("Initialization_1_1_AtoZ"));
    auto& ctl = h.get<click::Initialization_1_1_AtoZ>("Controller");
    h.tap("Upper1");  // choosing a capital is not judged
    EXPECT_EQ(progress::summary(h.engine()).answers, 0);
    const std::string right = "Lower" + std::to_string(ctl.RandomPick[0]);
    const std::string wrong = "Lower" + std::to_string(ctl.RandomPick[5]);
    h.tap(wrong);
    h.tap(right);
    progress::ExerciseTally t = tally("Initialization_1_1_AtoZ");
    EXPECT_EQ(t.right, 1);
    EXPECT_EQ(t.wrong, 1);
    EXPECT_EQ(t.won, 0);
}

TEST_F(Recording, WinIsRecordedOnce) {
    ASSERT_TRUE(h.load("Initialization_1_1_AtoZ"));
    auto& ctl = h.get<click::Initialization_1_1_AtoZ>("Controller");
    for (int i = 1; i <= 4; ++i) {
        h.tap("Upper" + std::to_string(i));
        h.tap("Lower" + std::to_string(ctl.RandomPick[static_cast<std::size_t>(i - 1)]));
    }
    h.frame(5);
    progress::ExerciseTally t = tally("Initialization_1_1_AtoZ");
    EXPECT_EQ(t.right, 4);
    EXPECT_EQ(t.wrong, 0);
    EXPECT_EQ(t.won, 1);
}

TEST_F(Recording, KeptPerAccount) {
    ASSERT_TRUE(h.load("Initialization_1_1_AtoZ"));
    h.tap("Upper1");
    h.tap("Lower" + std::to_string(h.get<click::Initialization_1_1_AtoZ>("Controller").RandomPick[6]));
    EXPECT_EQ(progress::summary(h.engine()).answers, 1);
    global_variables(h.engine()).set("account", FsmValue(std::string("amy")));
    EXPECT_EQ(progress::summary(h.engine()).answers, 0);
    EXPECT_EQ(progress::summary(h.engine()).account, "amy");
}

}  // namespace
