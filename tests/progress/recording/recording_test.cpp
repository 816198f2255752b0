// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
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

// Plays the real scenes through a test harness and checks what the progress recorder keeps of
// them. Taps, drags and edits go in through the harness, the exercise's rules judge them, and the
// result is read back through progress::summary or from the stored rows. Tests on this fixture
// start with an empty data folder and share one engine from start to end. The RecordingStart tests
// prepare a folder first, damaged or read-only, and then start a harness on it, because what they
// check is decided at start.
struct Recording : ::testing::Test {
    // Declared before the harness because members are initialised in order and the harness is
    // built from this path. The name holds just the process id, so tests of one process use the
    // same folder in turn and rely on TearDown to empty it.
    fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("quorin-recording-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    Harness h{test_support::app_modules(dir), app::build_list(), 11};
    // gtest calls this before the members are destroyed, so the folder goes while the harness
    // still exists.
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Indexing adds a value-initialised tally for an exercise without answers, so a test can
    // compare its counts instead of meeting an exception.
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
    // May be empty, as for "arrange"; the test then stops after checking that the first input left
    // no record.
    std::function<void(Harness&)> judged;
};

// An ASSERT inside one of these lambdas leaves just the lambda: the test is marked failed but goes
// on with the checks that follow.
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
             // The drop point is the slot's position in the running scene, so the case does not
             // depend on fixed coordinates.
             ASSERT_TRUE(h.drag("Tile5", h.object("Blue5").transform().position()));
             h.frame(2);
         },
         nullptr},
    };
}

TEST_F(Recording, OneRecordPerJudgementOfEachFamilyNoneForInputNotJudged) {
    ASSERT_TRUE(h.load("menu"));  // the scenes' kit installs the exercise table
    std::set<std::string> families;
    // The families are gathered from the table itself and compared with those covered at the end,
    // so a family added to the table without a case fails the test.
    for (const frame::Exercise& e : frame::exercises()) families.insert(std::string(e.family));
    std::set<std::string> covered;
    for (const FamilyCase& c : family_cases()) {
        SCOPED_TRACE(c.family);
        covered.insert(c.family);
        // The cases share one engine and account; without this the answers of the previous family
        // would be counted in this one.
        progress::forget(h.engine());
        ASSERT_TRUE(h.load(c.scene));
        // Guards the case list: if the scene moved to another family, the checks below would be
        // testing the wrong one.
        ASSERT_EQ(std::string(frame::exercise(c.scene).family), c.family);
        c.not_judged(h);
        EXPECT_EQ(progress::summary(h.engine()).answers, 0);
        if (!c.judged) continue;
        c.judged(h);
        const progress::Summary s = progress::summary(h.engine());
        // No flush is called first: the test relies on the summary including an answer recorded
        // just before it.
        EXPECT_EQ(s.answers, 1);
        // The summary is const, so a missing exercise is replaced by an empty tally; it then fails
        // the next check instead of throwing from at().
        const progress::ExerciseTally t = s.exercises.count(c.scene) ? s.exercises.at(c.scene) : progress::ExerciseTally{};
        EXPECT_EQ(t.right + t.wrong, 1);
        EXPECT_EQ(t.won, 0);
        std::vector<std::string> recorded;
        // Reads the rows themselves. Comparing with a list of one element checks both the family
        // written and that there is a single row.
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
    // RandomPick[i] is the number of the small letter that belongs to capital i + 1, so index 0
    // answers Upper1 and index 5 is the partner of another capital.
    const std::string right = "Lower" + std::to_string(ctl.RandomPick[0]);
    const std::string wrong = "Lower" + std::to_string(ctl.RandomPick[5]);
    // The wrong letter goes first and Upper1 is not tapped again, so the test also expects the
    // chosen capital to stay chosen after a mistake.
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
    // Four pairs finish the exercise. The last match is both a right answer and the cause of the
    // win, and the two are recorded apart: 4 right and 1 won.
    for (int i = 1; i <= 4; ++i) {
        h.tap("Upper" + std::to_string(i));
        h.tap("Lower" + std::to_string(ctl.RandomPick[static_cast<std::size_t>(i - 1)]));
    }
    // Extra frames after the win give a second record the chance to appear if the win were
    // reported on every frame.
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
    // Changing the variable is enough to switch accounts: the answer just given stays with the
    // unnamed one, and the next summary starts from nothing.
    global_variables(h.engine()).set("account", FsmValue(std::string("amy")));
    EXPECT_EQ(progress::summary(h.engine()).answers, 0);
    EXPECT_EQ(progress::summary(h.engine()).account, "amy");
}

// Export and forgetting wait for the store off the frame thread: while something else holds the
// store, the tap's frame ends and the screen says how far the work is; once the store is free the
// work ends on a later frame.
TEST_F(Recording, ExportAndForgettingRunOffTheFrameWithAProgressLine) {
    ASSERT_TRUE(h.load("Initialization_1_1_AtoZ"));
    h.tap("Upper1");
    h.tap("Lower" + std::to_string(h.get<click::Initialization_1_1_AtoZ>("Controller").RandomPick[0]));
    ASSERT_TRUE(h.load("progress"));
    struct Step {
        std::function<void()> act;
        // An empty `finished` means that the status line is not checked once the job is done.
        std::string running, finished;
    };
    // Export comes first, since after forgetting there would be nothing left to save.
    const std::vector<Step> steps = {
        {[&] { ASSERT_TRUE(h.tap("Export")); }, "Saving... 0%", "Saved as progress.csv"},
        {[&] {
             ASSERT_TRUE(h.tap("Forget"));
             // Forgetting takes a second tap to confirm; the first one does not start the job.
             ASSERT_TRUE(h.tap("ForgetYes"));
         },
         "Forgetting... 0%", ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.running);
        std::atomic<bool> held{false}, release{false};
        std::thread holder([&] {
            progress::recorder(h.engine())->writer().with_store([&](progress::AnswerStore&) {
                held = true;
                // Let go after a while in any case, so a frame that waits for the store ends.
                for (int i = 0; i < 300 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            });
        });
        while (!held) std::this_thread::yield();
        step.act();
        h.frame(2);
        const bool frames_ran_while_held = !release;
        // Copied before the store is released, because afterwards the job could move the line on.
        const std::string line = h.get<Text>("Status").text();
        // The holder is joined before the checks: a std::thread destroyed while still joinable
        // ends the whole program.
        release = true;
        holder.join();
        EXPECT_TRUE(frames_ran_while_held) << "the frame waited for the store";
        EXPECT_EQ(line, step.running);
        // The job's end is taken up on a frame, so frames have to keep running while waiting. The
        // limit of 500 rounds keeps a stuck job from hanging the test.
        for (int i = 0; i < 500 && progress::job_running(h.engine()); ++i) {
            h.frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        h.frame();
        EXPECT_FALSE(progress::job_running(h.engine()));
        if (!step.finished.empty()) {
            EXPECT_EQ(h.get<Text>("Status").text(), step.finished);
        }
    }
    // Forgetting clears the store but leaves the file exported earlier where it is.
    EXPECT_TRUE(fs::exists(dir / "progress.csv"));
    EXPECT_EQ(progress::summary(h.engine()).answers, 0);
}

// A store whose pages are broken, found by the check the writer runs off the start: set aside
// once, with one log line, and the answers of this run go to a fresh store.
TEST(RecordingStart, ADamagedStoreIsSetAsideOnceAndRecordingGoesOn) {
    const fs::path dir = fs::temp_directory_path() / ("quorin-recording-damaged-" + std::to_string(::getpid()));
    // This test has no fixture, so it clears what an earlier run with the same process id may have
    // left.
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        progress::AnswerStore store(dir / progress::kStoreFile);
        // Enough rows to fill many pages, so that cutting the file in half loses real data. The
        // store is closed before the cut, which brings its rows into the main file.
        std::vector<progress::Answer> answers(3000, {"", "Initialization_1_1_AtoZ", "match", "b", "d", "wrong", 1, 0, 0});
        store.insert(answers);
    }
    fs::resize_file(dir / progress::kStoreFile, fs::file_size(dir / progress::kStoreFile) / 2);
    auto lines_with = [](Harness& h, const std::string& part) {
        int n = 0;
        for (const std::string& line : h.engine().log().lines()) n += line.find(part) != std::string::npos;
        return n;
    };
    {
        Harness h(test_support::app_modules(dir), app::build_list(), 11);
        ASSERT_TRUE(h.load("Initialization_1_1_AtoZ"));
        h.tap("Upper1");
        h.tap("Lower" + std::to_string(h.get<click::Initialization_1_1_AtoZ>("Controller").RandomPick[0]));
        // The 3000 old answers are not carried over: the fresh store holds just the one given in
        // this run.
        EXPECT_EQ(progress::summary(h.engine()).answers, 1);
        h.frame();
        EXPECT_EQ(lines_with(h, "a fresh store is started"), 1);
        EXPECT_EQ(lines_with(h, "not recorded"), 0);
    }
    {
        Harness h(test_support::app_modules(dir), app::build_list(), 11);
        // The answer of the first run is still there, so it reached the disk before that harness
        // was gone.
        EXPECT_EQ(progress::summary(h.engine()).answers, 1);
        h.frame();
        EXPECT_EQ(lines_with(h, "progress store"), 0) << "the next start is quiet";
    }
    int asides = 0;
    for (const auto& e : fs::directory_iterator(dir)) asides += e.path().filename().string().find(".corrupt-") != std::string::npos;
    // The second start must accept the fresh store; setting that aside too would make this 2.
    EXPECT_EQ(asides, 1);
    fs::remove_all(dir);
}

// A data folder the app may read but not write (as a user who does not own it): the progress
// screen shows what is kept and says it cannot record, and new answers are not taken.
TEST(RecordingStart, AReadOnlyFolderShowsItsProgressAndSaysItCannotRecord) {
    const fs::path dir = fs::temp_directory_path() / ("quorin-recording-read-only-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        progress::AnswerStore store(dir / progress::kStoreFile);
        std::vector<progress::Answer> answers(40, {"", "Initialization_1_1_AtoZ", "match", "b", "d", "wrong", 1, 0, 0});
        store.insert(answers);
    }
    using fs::perms;
    // Others may list and enter the folder, and read the file, but not write, which is what the
    // child needs after it has given up root.
    fs::permissions(dir, perms::owner_all | perms::group_read | perms::group_exec | perms::others_read | perms::others_exec);
    fs::permissions(dir / progress::kStoreFile, perms::owner_read | perms::owner_write | perms::group_read | perms::others_read);
    // Permission bits do not hold root back, so this works just for an ordinary user; as root, the
    // child changes to another user instead.
    if (::geteuid() != 0) fs::permissions(dir, perms::owner_read | perms::owner_exec);
    // Before any thread of this test starts: the check runs in a process of its own.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // A failed gtest check in the child would not reach the parent, so the child reports through
    // its exit code.
    if (child == 0) {
        // The group goes first: once the user id is no longer root's, the process may not change
        // its group.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
        int code = 0;
        {
            Harness h(test_support::app_modules(dir), app::build_list(), 11);
            if (!h.load("Initialization_1_1_AtoZ")) ::_exit(11);
            h.tap("Upper1");
            h.tap("Lower" + std::to_string(h.get<click::Initialization_1_1_AtoZ>("Controller").RandomPick[0]));
            if (!h.load("progress")) ::_exit(11);
            if (h.get<Text>("Status").text() != "Cannot record: the data folder is read-only") code = 12;
            else if (progress::summary(h.engine()).answers != 40) code = 13;
        }
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Write permission has to come back before the folder's entries can be removed. Cleaning up
    // ahead of the checks means a failure leaves nothing behind.
    fs::permissions(dir, perms::owner_all);
    fs::remove_all(dir);
    // A child ended by a signal has no exit code, so this is checked before the code is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10 no other user, 11 no scene, 12 the screen does not say it, "
                                         "13 the answers kept are not shown or a new one was taken";
}

}  // namespace
