// SPDX-License-Identifier: Apache-2.0
#include "platform/store/preferences.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace quorin {
namespace {

using test_support::read_file;
using test_support::TempDir;

// Drives a store of text and integer values by writing through one Preferences object and reading
// back through a fresh one on the same directory, so that what is asserted came from disk and not
// from memory. The inner blocks end the writing store before the reading one opens. Later tests
// damage the file, make a save fail, and let two stores or two processes write to one directory.
// This helper lists what a directory holds, sorted because directory_iterator gives no fixed
// order.
std::vector<std::filesystem::path> files_in(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(Preferences, ValuesSurviveSaveAndReopen) {
    TempDir dir;
    {
        Preferences p(dir.path());
        p.set_text("StartTime", "5250082658427387904");
        p.set_int("SaveAccount", 1);
        p.set_text("KeydateTimeText", "01/02/2024 15:04:05 \"小明\" & =+");
        // This is the smallest 32-bit int, written as a subtraction because 2147483648 does not
        // fit an int before the minus sign is applied.
        p.set_int("Negative", -2147483647 - 1);
        EXPECT_TRUE(p.save());
    }
    Preferences p(dir.path());
    EXPECT_EQ(p.get_text("StartTime"), "5250082658427387904");
    EXPECT_EQ(p.get_int("SaveAccount"), 1);
    EXPECT_EQ(p.get_text("KeydateTimeText"), "01/02/2024 15:04:05 \"小明\" & =+");
    EXPECT_EQ(p.get_int("Negative"), -2147483647 - 1);
    EXPECT_EQ(p.entries().size(), 4u);
}

TEST(Preferences, UnsavedChangesAreNotOnDisk) {
    TempDir dir;
    {
        Preferences p(dir.path());
        p.set_int("SaveAccount", 1);
        p.save();
        // This value is dropped with the store, so reading 1 afterwards shows that neither a
        // setter nor the destructor writes the file.
        p.set_int("SaveAccount", 2);
        p.delete_key("Missing");
    }
    EXPECT_EQ(Preferences(dir.path()).get_int("SaveAccount"), 1);
}

TEST(Preferences, MissingKeysAndOtherKindsGiveTheFallback) {
    TempDir dir;
    Preferences p(dir.path());
    EXPECT_FALSE(p.has("SaveAccount"));
    EXPECT_EQ(p.get_int("SaveAccount"), 0);
    EXPECT_EQ(p.get_int("SaveAccount", 7), 7);
    p.set_text("StartTime", "1");
    EXPECT_TRUE(p.has("StartTime"));
    // The stored text "1" is not converted to a number: a value of the other kind counts as
    // missing, and the fallback comes back.
    EXPECT_EQ(p.get_int("StartTime", -1), -1);
    p.set_int("StartTime", 5);  // replaces the text
    // A key holds one value of one kind, so once the int is in place the text getter falls back
    // too.
    EXPECT_EQ(p.get_text("StartTime", "none"), "none");
    EXPECT_EQ(p.get_int("StartTime"), 5);
}

TEST(Preferences, DeleteAndDeleteAll) {
    TempDir dir;
    {
        Preferences p(dir.path());
        p.set_text("StartTime", "x");
        p.set_int("SaveAccount", 1);
        p.set_text("KeydateTimeText", "y");
        p.delete_key("StartTime");
        EXPECT_FALSE(p.has("StartTime"));
        p.save();
    }
    Preferences p(dir.path());
    EXPECT_FALSE(p.has("StartTime"));
    EXPECT_TRUE(p.has("SaveAccount"));
    p.delete_all();
    p.save();
    // Saving an empty store has to write as well; if it were skipped, SaveAccount from the first
    // save would still be found here.
    EXPECT_TRUE(Preferences(dir.path()).entries().empty());
}

TEST(Preferences, FirstStartIsEmptyAndSilent) {
    TempDir dir;
    std::vector<std::string> lines;
    // The directory does not exist yet. A missing file means a first start and not a corrupt one,
    // so nothing may be logged.
    Preferences p(dir.path() / "not-yet", [&](std::string l) { lines.push_back(l); });
    EXPECT_TRUE(p.entries().empty());
    EXPECT_TRUE(lines.empty());
    p.set_int("SaveAccount", 1);
    EXPECT_TRUE(p.save());  // creates the data directory
    EXPECT_EQ(Preferences(dir.path() / "not-yet").get_int("SaveAccount"), 1);
}

TEST(Preferences, CorruptFileIsKeptAsideWithOneLogLine) {
    // The third entry needs its explicit length, because it begins with a zero byte and a plain C
    // string would end there, leaving it empty. The last one is valid JSON whose number is above
    // 2147483647, so it does not fit a 32-bit int.
    const std::string bad_contents[] = {
        "",                                    // empty
        "{\"format\":1,\"prefs\":{\"Save",     // truncated
        std::string("\x00\xff\xfe garbage \x01", 14),
        "[1,2,3]",                             // JSON, not ours
        "{\"prefs\":{\"SaveAccount\":1.5}}",    // a value of neither kind
        "{\"prefs\":{\"SaveAccount\":99999999999}}",
    };
    for (const std::string& bad : bad_contents) {
        TempDir dir;
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the store opens.
        std::ofstream(dir.path() / "prefs.json", std::ios::binary) << bad;
        std::vector<std::string> lines;
        Preferences p(dir.path(), [&](std::string l) { lines.push_back(l); });
        EXPECT_TRUE(p.entries().empty());
        ASSERT_EQ(lines.size(), 1u) << bad;
        EXPECT_NE(lines[0].find("corrupt"), std::string::npos) << lines[0];

        // One name in the listing means the file was renamed, not copied, and that no new
        // prefs.json appears before a save.
        const auto names = files_in(dir.path());
        ASSERT_EQ(names.size(), 1u);
        // rfind with position 0 can match only at the start, which makes this a prefix test; the
        // part after the dash is left open.
        EXPECT_EQ(names[0].string().rfind("prefs.json.corrupt-", 0), 0u) << names[0];
        EXPECT_EQ(read_file(dir.path() / names[0]), bad);  // kept byte for byte

        p.set_int("SaveAccount", 2);  // the store works on
        EXPECT_TRUE(p.save());
        EXPECT_EQ(Preferences(dir.path()).get_int("SaveAccount"), 2);
    }
}

TEST(Preferences, UnreadableFileIsTreatedAsCorrupt) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "prefs.json");  // reading a directory fails
    std::vector<std::string> lines;
    Preferences p(dir.path(), [&](std::string l) { lines.push_back(l); });
    EXPECT_EQ(lines.size(), 1u);
    // The directory has to be moved out of the way, since the save below could not put a file
    // under a name that a directory holds.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.json"));
    p.set_text("StartTime", "1");
    EXPECT_TRUE(p.save());
}

TEST(Preferences, FailedSaveKeepsOldFileAndSaysWhy) {
    TempDir dir;
    Preferences p(dir.path());
    p.set_int("SaveAccount", 1);
    ASSERT_TRUE(p.save());
    // A directory where the lock file must go makes the save fail.
    std::filesystem::remove(dir.path() / "prefs.json.lock");
    std::filesystem::create_directory(dir.path() / "prefs.json.lock");
    std::vector<std::string> lines;
    Preferences q(dir.path(), [&](std::string l) { lines.push_back(l); });
    q.set_int("SaveAccount", 2);
    EXPECT_FALSE(q.save());
    // A single line also shows that opening the store was silent; only the save complained.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("not saved"), std::string::npos);
    // The failed save keeps the change in memory, while the file still holds the 1 from the
    // earlier save.
    EXPECT_EQ(q.get_int("SaveAccount"), 2);
    EXPECT_EQ(Preferences(dir.path()).get_int("SaveAccount"), 1);
}

TEST(Preferences, FileIsPrivateToTheUser) {
    TempDir dir;
    Preferences p(dir.path());
    p.set_int("SaveAccount", 1);
    ASSERT_TRUE(p.save());
    struct stat st{};
    ASSERT_EQ(::stat(p.file().c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also carries. 0600 is read and write for the
    // owner and nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace quorin

namespace quorin {
namespace {

// Two stores open on one data directory (two instances of the app): each save keeps the keys the
// other saved in the meantime, and only what this store set or deleted wins.
TEST(Preferences, TwoStoresKeepEachOthersKeys) {
    test_support::TempDir dir;
    {
        Preferences first(dir.path());
        first.set_int("Shared", 1);
        first.set_int("Gone", 1);
        ASSERT_TRUE(first.save());
    }
    // Both stores load before either saves, so each starts with Shared and Gone at 1 and has not
    // seen the other's changes.
    Preferences a(dir.path()), b(dir.path());
    a.set_text("StartTime", "5250082658427387904");
    a.set_int("Shared", 2);
    ASSERT_TRUE(a.save());
    b.set_int("SaveAccount", 1);
    b.delete_key("Gone");
    // b loaded Shared as 1 and never had StartTime. Writing out its whole memory would undo both
    // of a's changes, so the save has to merge with the file.
    ASSERT_TRUE(b.save());
    EXPECT_EQ(b.get_text("StartTime"), "5250082658427387904") << "what the other saved is read back";
    EXPECT_EQ(b.get_int("Shared"), 2) << "a key this store did not change keeps the other's value";

    Preferences after(dir.path());
    EXPECT_EQ(after.get_text("StartTime"), "5250082658427387904");
    EXPECT_EQ(after.get_int("SaveAccount"), 1);
    EXPECT_EQ(after.get_int("Shared"), 2);
    EXPECT_FALSE(after.has("Gone"));

    // Deleting everything deletes what was there at that save, not what is set after it.
    a.delete_all();
    a.set_int("Fresh", 3);
    ASSERT_TRUE(a.save());
    Preferences cleared(dir.path());
    // SaveAccount goes as well, although b saved it after a's last save: delete_all covers what
    // the file holds when a saves.
    EXPECT_EQ(cleared.entries().size(), 1u);
    EXPECT_EQ(cleared.get_int("Fresh"), 3);
}

// The same with two processes saving different keys at the same moment, many times over.
TEST(Preferences, TwoProcessesSavingDifferentKeysLoseNothing) {
    test_support::TempDir dir;
    constexpr int kSaves = 40;
    pid_t children[2];
    for (int id = 0; id < 2; ++id) {
        // The store is opened after the fork, so each process has its own and they meet only
        // through the files.
        children[id] = ::fork();
        ASSERT_GE(children[id], 0);
        if (children[id] == 0) {
            Preferences p(dir.path());
            for (int n = 0; n < kSaves; ++n) {
                p.set_int("Key" + std::to_string(id) + "_" + std::to_string(n), n);
                // _Exit runs no destructors, so a child does not remove the shared directory while
                // the other process is still saving. Code 3 marks a failed save for the parent.
                if (!p.save()) std::_Exit(3);
            }
            std::_Exit(0);
        }
    }
    for (pid_t c : children) {
        int status = 0;
        ::waitpid(c, &status, 0);
        // WEXITSTATUS has a meaning only after a normal exit, hence the order of the two checks.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    Preferences p(dir.path());
    // The keys run from Key0_0 to Key1_39, all different, so 2 * 40 = 80 entries remain only if no
    // save overwrote the other process's.
    EXPECT_EQ(p.entries().size(), 2u * kSaves);
}

}  // namespace
}  // namespace quorin
