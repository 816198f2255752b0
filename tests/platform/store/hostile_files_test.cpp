// SPDX-License-Identifier: Apache-2.0
// Preferences files that are not what a save left: FIFOs, devices, links, huge files, and texts
// that are not UTF-8.
#include "platform/store/preferences.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace quorin {
namespace {

using test_support::read_file;
using test_support::TempDir;

// Runs body in a child process; false when it has not finished (and passed) within the limit,
// so a hang fails the test instead of stalling the run.
bool finishes_in_time(const std::function<void()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        body();
        std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Opening the store on what is in dir moves prefs.json aside with one log line and starts empty.
void expect_kept_aside(const std::filesystem::path& dir) {
    std::vector<std::string> lines;
    Preferences p(dir, [&](std::string l) { lines.push_back(l); });
    EXPECT_TRUE(p.entries().empty());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("corrupt"), std::string::npos) << lines[0];
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir / "prefs.json")));
    p.set_int("SaveAccount", 1);
    EXPECT_TRUE(p.save());
    EXPECT_EQ(Preferences(dir).get_int("SaveAccount"), 1);
}

TEST(PreferencesHostileFiles, FifoOrDeviceIsKeptAsideWithoutBlockingOrReading) {
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "fifo" : "link to /dev/zero");
        TempDir dir;
        if (fifo) ASSERT_EQ(::mkfifo((dir.path() / "prefs.json").c_str(), 0600), 0);
        else std::filesystem::create_symlink("/dev/zero", dir.path() / "prefs.json");
        EXPECT_TRUE(finishes_in_time([&] { expect_kept_aside(dir.path()); }));
    }
}

TEST(PreferencesHostileFiles, OversizedFileIsKeptAside) {
    TempDir dir;
    {
        std::ofstream out(dir.path() / "prefs.json", std::ios::binary);
        out << "{\"format\":1,\"prefs\":{\"SaveAccount\":2}}" << std::string(5 * 1024 * 1024, ' ');
    }
    expect_kept_aside(dir.path());
}

TEST(PreferencesHostileFiles, LinkedTemporaryNameLeavesItsTargetAlone) {
    TempDir dir;
    const auto victim = dir.path() / "victim";
    std::ofstream(victim) << "keep me";
    for (const char* name : {"prefs.json.tmp", "prefs.json.lock"})
        std::filesystem::create_symlink(victim, dir.path() / name);
    Preferences p(dir.path());
    p.set_int("SaveAccount", 1);
    p.save();  // may refuse the linked lock file, but never writes through a link
    EXPECT_EQ(read_file(victim), "keep me");
    EXPECT_FALSE(std::filesystem::is_symlink(dir.path() / "prefs.json"));
}

TEST(PreferencesHostileFiles, InvalidUtf8IsRefusedNeverChanged) {
    TempDir dir;
    std::vector<std::string> lines;
    {
        Preferences p(dir.path(), [&](std::string l) { lines.push_back(l); });
        EXPECT_TRUE(p.set_text("KeydateTimeText", "kept"));
        for (const std::string bad : {"\xff", "ab\xc3", "\xed\xa0\x80", "\xc0\xaf"}) {
            EXPECT_FALSE(p.set_text("KeydateTimeText", bad));
            EXPECT_FALSE(p.set_text(bad, "x"));
            EXPECT_FALSE(p.set_int(bad, 1));
        }
        EXPECT_EQ(p.get_text("KeydateTimeText"), "kept");
        EXPECT_TRUE(p.set_text("Name", "小明 \x7f"));
        EXPECT_TRUE(p.save());
    }
    EXPECT_EQ(lines.size(), 12u);
    Preferences again(dir.path());
    EXPECT_EQ(again.get_text("KeydateTimeText"), "kept");
    EXPECT_EQ(again.get_text("Name"), "小明 \x7f");
    EXPECT_EQ(again.entries().size(), 2u);
}

}  // namespace
}  // namespace quorin
