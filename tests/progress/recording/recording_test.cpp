#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/app_setup.h"
#include "app/scene_list.h"
#include "exercises/click/initialization_1_1_atoz.h"
#include "platform/fsm/variables.h"
#include "platform/testing/harness.h"
#include "platform/ui/text.h"
#include "progress/progress_recorder.h"

using namespace quorin;
namespace fs = std::filesystem;

namespace {

struct Recording : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("quorin-recording-" + std::to_string(::getpid()));
    Harness h{app::build_list(), 11};
    void SetUp() override {
        fs::create_directories(dir);
        app::install_progress(h.engine(), dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    progress::ExerciseTally tally(const std::string& exercise) {
        return progress::summary(h.engine()).exercises[exercise];
    }
};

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
