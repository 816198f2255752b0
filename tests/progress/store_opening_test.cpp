// SPDX-License-Identifier: Apache-2.0
#include "progress/store_opening.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/support/temp_dir.h"

namespace quorin::progress {
namespace {

namespace fs = std::filesystem;
using test_support::read_file;
using test_support::TempDir;

Answer answer(std::string asked, std::string given, std::int64_t at = 0) {
    return {"", "Initialization_1_1_AtoZ", "match", asked, given, asked == given ? "right" : "wrong", 2.5, at, 0};
}

// A sound store of a few thousand answers, closed (its WAL folded in).
void write_store(const fs::path& file, int answers = 3000) {
    AnswerStore store(file);
    std::vector<Answer> batch;
    for (int i = 0; i < answers; ++i) batch.push_back(answer(std::string(1, char('a' + i % 26)), "b", i));
    store.insert(batch);
}

void write_bytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

void exec(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

std::vector<fs::path> asides(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) found.push_back(e.path());
    return found;
}

struct HostileFile {
    const char* name;
    std::function<void(const fs::path&)> make;
};

// Files that are not a whole store this code wrote. Each one is set aside untouched and a fresh
// store starts in its place, with one log line; the next start is quiet.
TEST(StoreOpening, SetsADamagedStoreAsideAndStartsAFreshOne) {
    const std::vector<HostileFile> cases = {
        {"random bytes", [](const fs::path& f) { write_bytes(f, std::string(8192, '\x5a')); }},
        {"an SQLite header and nothing more", [](const fs::path& f) {
             write_store(f);
             write_bytes(f, read_file(f).substr(0, 100));
         }},
        {"truncated to half", [](const fs::path& f) {
             write_store(f);
             fs::resize_file(f, fs::file_size(f) / 2);
         }},
        {"a page in the middle overwritten", [](const fs::path& f) {
             write_store(f);
             std::string bytes = read_file(f);
             std::fill(bytes.begin() + static_cast<long>(bytes.size() / 2),
                       bytes.begin() + static_cast<long>(bytes.size() / 2) + 4096, '\xff');
             write_bytes(f, bytes);
         }},
        {"another program's database claiming this schema", [](const fs::path& f) {
             exec(f, "CREATE TABLE answers(x); PRAGMA user_version=2;");
         }},
        {"the answers without their totals", [](const fs::path& f) {
             write_store(f);
             exec(f, "DROP TABLE day_totals;");
         }},
    };
    // At once, or with the pages read later (as the app does, off its start).
    const std::vector<std::pair<const char*, std::function<OpenedStore(const fs::path&)>>> ways = {
        {"whole at once", [](const fs::path& f) { return open_store(f); }},
        {"pages later", [](const fs::path& f) {
             OpenedStore opened = open_store(f, AnswerStore::Check::schema);
             check_opened(opened, f);
             return opened;
         }},
    };
    for (const auto& [way, open] : ways) {
        for (const HostileFile& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + way);
            TempDir dir;
            const fs::path file = dir.path() / "progress.sqlite";
            c.make(file);
            const std::string before = read_file(file);

            OpenedStore opened = open(file);
            ASSERT_TRUE(opened.store);
            EXPECT_FALSE(opened.read_only);
            ASSERT_EQ(opened.log.size(), 1u);
            EXPECT_NE(opened.log[0].find("a fresh store is started"), std::string::npos) << opened.log[0];
            const std::vector<fs::path> kept = asides(dir.path());
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_TRUE(read_file(kept[0]) == before) << "the damaged file is kept as it was";
            EXPECT_EQ(opened.store->count(), 0);
            opened.store->insert(std::vector<Answer>{answer("b", "b")});
            opened.store.reset();

            OpenedStore again = open_store(file);
            ASSERT_TRUE(again.store);
            EXPECT_TRUE(again.log.empty()) << again.log[0];
            EXPECT_EQ(again.store->count(), 1);
            EXPECT_EQ(asides(dir.path()).size(), 1u);
        }
    }
}

// What is not damage keeps the file where it is: an empty file or a sound store is used, a
// store of a newer version is left for that version.
TEST(StoreOpening, KeepsFilesThatAreNotDamaged) {
    TempDir dir;
    const fs::path file = dir.path() / "progress.sqlite";
    write_bytes(file, "");
    EXPECT_TRUE(open_store(file).store);
    write_store(file, 10);
    OpenedStore sound = open_store(file);
    ASSERT_TRUE(sound.store);
    EXPECT_EQ(sound.store->count(), 10);
    sound.store.reset();

    exec(file, "PRAGMA user_version=99");
    const std::string before = read_file(file);
    OpenedStore newer = open_store(file);
    EXPECT_FALSE(newer.store);
    ASSERT_EQ(newer.log.size(), 1u);
    EXPECT_NE(newer.log[0].find("newer version"), std::string::npos);
    EXPECT_TRUE(asides(dir.path()).empty());
    EXPECT_TRUE(read_file(file) == before);
}

TEST(StoreOpening, MakesAMissingDataFolder) {
    TempDir dir;
    const fs::path file = dir.path() / "new" / "data" / "progress.sqlite";
    OpenedStore opened = open_store(file);
    ASSERT_TRUE(opened.store) << (opened.log.empty() ? "" : opened.log[0]);
    EXPECT_TRUE(opened.log.empty());
    opened.store->insert(std::vector<Answer>{answer("b", "d")});
    EXPECT_EQ(opened.store->count(), 1);
}

// A folder the app may read but not write, as a user who does not own it sees it: the store is
// shown read-only, once with the WAL still beside it (a run that was killed), once closed cleanly.
TEST(StoreOpening, OpensAStoreInAReadOnlyFolderForReading) {
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "WAL beside it" : "closed cleanly");
        TempDir dir;
        const fs::path data = dir.path() / "data";
        const fs::path file = data / "progress.sqlite";
        fs::create_directories(data);
        write_store(file, 40);
        if (killed) {
            // Answers committed to the WAL, the process gone before the last close.
            const pid_t writer = ::fork();
            ASSERT_GE(writer, 0);
            if (writer == 0) {
                AnswerStore* store = new AnswerStore(file);  // never closed
                store->insert(std::vector<Answer>{answer("b", "d"), answer("d", "b")});
                ::_exit(0);
            }
            int status = 0;
            ::waitpid(writer, &status, 0);
            ASSERT_TRUE(fs::exists(data / "progress.sqlite-wal"));
        }
        const std::int64_t expected = killed ? 42 : 40;
        // Root may write anywhere: the check runs as another user where it can.
        fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        fs::permissions(data, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        for (const auto& e : fs::directory_iterator(data))
            fs::permissions(e.path(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                          fs::perms::others_read);
        if (::geteuid() != 0) fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
        const pid_t reader = ::fork();
        ASSERT_GE(reader, 0);
        if (reader == 0) {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
            OpenedStore opened = open_store(file);
            if (!opened.store) ::_exit(11);
            if (!opened.read_only || opened.log.size() != 1) ::_exit(12);
            if (opened.log[0].find("shown but not recorded") == std::string::npos) ::_exit(13);
            if (opened.store->summary("", 0, 0).answers != expected) ::_exit(14);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(reader, &status, 0);
        fs::permissions(data, fs::perms::owner_all);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "10 no other user, 11 no store, 12 not read-only or not one line, "
                                             "13 wrong line, 14 wrong figures";
    }
}

}  // namespace
}  // namespace quorin::progress
