// SPDX-License-Identifier: Apache-2.0
// Kills a process that saves the preferences in a loop, at random moments, and checks that the
// file on disk is always whole and holds the old or the new contents.
#include "platform/store/preferences.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <random>
#include <thread>

namespace quorin {
namespace {

// Large enough that a write takes several system calls; derived from n so a mix of two saves
// cannot pass for either.
std::string payload(int n) {
    std::string s;
    s.reserve(200'000);
    while (s.size() < 200'000) s += std::to_string(n) + ":小明&=+ ";
    return s;
}

[[noreturn]] void save_forever(const std::filesystem::path& dir) {
    Preferences p(dir);
    int n = p.get_int("Counter");
    while (true) {
        ++n;
        p.set_int("Counter", n);
        p.set_text("Payload", payload(n));
        p.save();
    }
}

TEST(PreferencesCrash, KilledSaverAlwaysLeavesOldOrNewContents) {
    test_support::TempDir dir;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay_us(0, 20'000);

    int last_seen = 0;
    int checked = 0;
    for (int round = 0; round < 60; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) save_forever(dir.path());
        // Until a first save has landed, let the saver get that far (a loaded machine may need
        // long for it); after that, kill at random moments.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (last_seen == 0 && !std::filesystem::exists(dir.path() / "prefs.json") &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        if (!std::filesystem::exists(dir.path() / "prefs.json")) {
            ASSERT_EQ(last_seen, 0) << "the file vanished after round " << round;
            continue;
        }
        std::vector<std::string> lines;
        Preferences p(dir.path(), [&](std::string l) { lines.push_back(l); });
        ASSERT_TRUE(lines.empty()) << "round " << round << ": " << lines.front();
        const int n = p.get_int("Counter");
        ASSERT_GE(n, last_seen) << "round " << round << " went back to older contents";
        ASSERT_EQ(p.get_text("Payload"), payload(n)) << "round " << round;
        last_seen = n;
        ++checked;
    }
    EXPECT_GT(checked, 0);
    EXPECT_GT(last_seen, 0);
}

// Two processes saving to one data directory at once: every file a reader sees is one whole save,
// and when both are done the file holds the last save of one of them.
TEST(PreferencesCrash, TwoSaversOnOneDirectoryNeverMix) {
    test_support::TempDir dir;
    constexpr int kSaves = 150;
    auto small_payload = [](int n) {  // whole characters only: texts must stay UTF-8
        const std::string p = payload(n);
        return p.substr(0, p.rfind(' ', 30'000));
    };
    auto saver = [&](int id) {
        Preferences p(dir.path());
        for (int n = 1; n <= kSaves; ++n) {
            p.set_int("Counter", id * 100000 + n);
            p.set_text("Payload", small_payload(id * 100000 + n));
            if (!p.save()) std::_Exit(3);
        }
        std::_Exit(0);
    };
    pid_t children[2];
    for (int id = 0; id < 2; ++id) {
        children[id] = ::fork();
        ASSERT_GE(children[id], 0);
        if (children[id] == 0) saver(id + 1);
    }
    auto check = [&](const std::string& text) {
        std::string why;
        const auto values = Preferences::parse(text, why);
        ASSERT_TRUE(values) << why;
        const int n = std::get<int>(values->at("Counter"));
        EXPECT_EQ(std::get<std::string>(values->at("Payload")), small_payload(n));
    };
    int reads = 0;
    for (int done = 0; done < 2;) {
        int status = 0;
        for (pid_t& c : children)
            if (c > 0 && ::waitpid(c, &status, WNOHANG) == c) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
                c = -1;
                ++done;
            }
        std::ifstream in(dir.path() / "prefs.json", std::ios::binary);
        if (!in) continue;
        std::ostringstream text;
        text << in.rdbuf();
        check(text.str());
        if (::testing::Test::HasFailure()) break;
        ++reads;
    }
    EXPECT_GT(reads, 0);
    std::vector<std::string> lines;
    Preferences p(dir.path(), [&](std::string l) { lines.push_back(l); });
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(p.get_int("Counter") % 100000, kSaves);
}

}  // namespace
}  // namespace quorin
