// SPDX-License-Identifier: Apache-2.0
#include "progress/answer_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

#include "progress/answer_writer.h"

namespace quorin::progress {
namespace {

namespace fs = std::filesystem;

// Runs the answer store against real SQLite files in throwaway folders. Answers built by answer()
// go in as batches and come back as a Summary for one account, so the running totals can be
// compared with counts worked out by hand. Some tests go behind the store, opening its file with
// the raw SQLite API or reading its bytes, to set up or check what the class does not show. Inner
// scopes close a store or connection before the file is handed on. AnswerWriter is tested as a
// queue in front of a store it owns.
class TempDir {
public:
    TempDir() {
        // The process id keeps test programs running at the same time apart; the counter keeps
        // folders within one process apart, such as those of the three kill rounds.
        path_ = fs::temp_directory_path() / ("quorin-progress-" + std::to_string(::getpid()) + "-" +
                                             std::to_string(counter_++));
        fs::create_directories(path_);
    }
    ~TempDir() {
        // With an error_code a failed removal leaves the folder behind instead of throwing out of
        // a destructor, which would end the test program.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    static inline int counter_ = 0;
    fs::path path_;
};

// Exercise, family and the 2.5 s duration are fixed, so a test varies just the account, letters,
// verdict and time. `at` is in milliseconds since the epoch and marks the end of the answer: 1000
// with 2.5 s means it began at -1500.
Answer answer(std::string account, std::string asked, std::string given, std::string verdict, std::int64_t at = 0) {
    return {std::move(account), "Initialization_1_1_AtoZ", "match", std::move(asked), std::move(given),
            std::move(verdict), 2.5, at, 0};
}

TEST(AnswerStore, SummaryIsPerAccount) {
    TempDir dir;
    AnswerStore store(dir.path() / "p.sqlite");
    // Five of the six belong to the unnamed account, the win included. "b" is asked twice there,
    // answered once right and once with "d".
    std::vector<Answer> batch{answer("", "b", "d", "wrong"), answer("", "b", "b", "right"),
                              answer("", "d", "b", "wrong"), answer("", "", "", "won"),
                              answer("amy", "q", "p", "wrong"), answer("", "d", "b", "wrong")};
    store.insert(batch);
    Summary s = store.summary("", 1000, 0);
    EXPECT_EQ(s.answers, 5);
    EXPECT_EQ(s.letters[static_cast<std::size_t>(letter_index("b"))].attempts, 2);
    EXPECT_EQ(s.letters[static_cast<std::size_t>(letter_index("b"))].right, 1);
    // A confusion has no direction: b taken for d once and d taken for b twice make one pair with
    // a count of 3.
    ASSERT_EQ(s.confusions.size(), 1u);
    EXPECT_EQ(s.confusions[0].count, 3);
    EXPECT_EQ(s.exercises["Initialization_1_1_AtoZ"].won, 1);
    EXPECT_EQ(store.summary("amy", 1000, 0).answers, 1);
    store.forget("");
    EXPECT_EQ(store.summary("", 1000, 0).answers, 0);
    EXPECT_EQ(store.summary("amy", 1000, 0).answers, 1);
}

TEST(AnswerStore, RefusesANewerSchema) {
    TempDir dir;
    const fs::path file = dir.path() / "p.sqlite";
    { AnswerStore store(file); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    // The store keeps its schema version in user_version. Opening a file with a higher number has
    // to throw, since this code cannot know what its tables mean.
    sqlite3_exec(db, "PRAGMA user_version=99", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_THROW(AnswerStore{file}, StoreError);
}

// A database of the first schema (the answers alone) gets its running totals built once, the
// same figures as answers recorded under the current schema.
TEST(AnswerStore, MigratesAnOlderDatabaseByBuildingTheTotals) {
    TempDir dir;
    const fs::path old_file = dir.path() / "old.sqlite";
    // The times are chosen around the start of the day: the first answer ends at 1 s but took 2.5
    // s, so it straddles midnight. The win at 9500 checks that a win counts as an answer without
    // adding to the practice time.
    const std::vector<Answer> batch{answer("", "b", "d", "wrong", 1000), answer("", "b", "b", "right", 5000),
                                    answer("", "d", "b", "wrong", 9000), answer("", "", "", "won", 9500),
                                    answer("amy", "q", "p", "wrong", 2000)};
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(old_file.string().c_str(), &db), SQLITE_OK);
        std::string sql =
            "CREATE TABLE answers(id INTEGER PRIMARY KEY, account TEXT NOT NULL, exercise TEXT NOT NULL, family TEXT "
            "NOT NULL, asked TEXT NOT NULL, given TEXT NOT NULL, verdict TEXT NOT NULL, seconds REAL NOT NULL, at_ms "
            "INTEGER NOT NULL, utc_offset INTEGER NOT NULL);"
            "CREATE INDEX answers_by_time ON answers(account, at_ms, verdict, utc_offset, seconds);";
        // Plain concatenation works because none of these values holds a quote mark; a value with
        // an apostrophe would break the statement.
        for (const Answer& a : batch)
            sql += "INSERT INTO answers(account, exercise, family, asked, given, verdict, seconds, at_ms, utc_offset) "
                   "VALUES ('" + a.account + "', '" + a.exercise + "', '" + a.family + "', '" + a.asked + "', '" +
                   a.given + "', '" + a.verdict + "', " + std::to_string(a.seconds) + ", " + std::to_string(a.at_ms) +
                   ", 0);";
        // This marks the file as the first schema, which is what makes the store build the totals
        // when it opens it.
        sql += "PRAGMA user_version=1;";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    AnswerStore migrated(old_file);
    AnswerStore fresh(dir.path() / "new.sqlite");
    fresh.insert(batch);
    for (const std::string account : {"", "amy"}) {
        SCOPED_TRACE(account);
        const Summary m = migrated.summary(account, 10'000, 0);
        const Summary f = fresh.summary(account, 10'000, 0);
        EXPECT_EQ(m.answers, f.answers);
        // Without this, two empty summaries would agree and the comparison would prove nothing.
        EXPECT_GT(m.answers, 0);
        for (std::size_t i = 0; i < m.letters.size(); ++i) {
            EXPECT_EQ(m.letters[i].attempts, f.letters[i].attempts) << letter_at(static_cast<int>(i));
            EXPECT_EQ(m.letters[i].right, f.letters[i].right) << letter_at(static_cast<int>(i));
        }
        // Fatal, because the loop below indexes both lists by the length of the first.
        ASSERT_EQ(m.confusions.size(), f.confusions.size());
        for (std::size_t i = 0; i < m.confusions.size(); ++i) EXPECT_EQ(m.confusions[i].count, f.confusions[i].count);
        EXPECT_EQ(m.minutes, f.minutes);
        EXPECT_EQ(m.exercises.size(), f.exercises.size());
    }
    // The first answer began 1.5 s before midnight: 1 s of it is today.
    EXPECT_NEAR(migrated.summary("", 10'000, 0).minutes.back(), (1 + 2.5 + 2.5) / 60, 1e-9);
    // Opened again, the totals are not built a second time.
    AnswerStore again(old_file);
    // "b" was asked at 1000 and at 5000, so 2 is right; totals added a second time would give 4.
    EXPECT_EQ(again.summary("", 10'000, 0).letters[static_cast<std::size_t>(letter_index("b"))].attempts, 2);
}

TEST(AnswerStore, TotalsAddUpAcrossBatches) {
    TempDir dir;
    AnswerStore store(dir.path() / "p.sqlite");
    // The same two answers go in three times: repeated rows are counted again, not merged, and a
    // later batch adds to the totals instead of replacing them.
    for (int i = 0; i < 3; ++i)
        store.insert(std::vector<Answer>{answer("", "b", "d", "wrong", 60'000), answer("", "b", "b", "right", 60'000)});
    const Summary s = store.summary("", 60'000, 0);
    EXPECT_EQ(s.answers, 6);
    EXPECT_EQ(s.letters[static_cast<std::size_t>(letter_index("b"))].attempts, 6);
    EXPECT_EQ(s.letters[static_cast<std::size_t>(letter_index("b"))].right, 3);
    ASSERT_EQ(s.confusions.size(), 1u);
    EXPECT_EQ(s.confusions[0].count, 3);
    // Six answers of 2.5 s make 15 s, or 0.25 minutes. They begin at 57.5 s, so no part falls on
    // the day before.
    EXPECT_NEAR(s.minutes.back(), 6 * 2.5 / 60, 1e-9);
    EXPECT_EQ(s.exercises.at("Initialization_1_1_AtoZ").wrong, 3);
}

TEST(AnswerStore, ForgettingAnAccountClearsItsTotalsOnly) {
    TempDir dir;
    AnswerStore store(dir.path() / "p.sqlite");
    std::vector<Answer> both;
    // The accounts alternate within one batch, so forgetting one has to pick its rows out from
    // between the other's.
    for (int i = 0; i < 3; ++i) both.insert(both.end(), {answer("", "b", "d", "wrong", 1000), answer("amy", "q", "p", "wrong", 1000)});
    store.insert(both);
    store.forget("");
    const Summary gone = store.summary("", 10'000, 0);
    EXPECT_EQ(gone.answers, 0);
    EXPECT_TRUE(gone.confusions.empty());
    EXPECT_EQ(gone.minutes.back(), 0);
    EXPECT_EQ(gone.letters[static_cast<std::size_t>(letter_index("b"))].attempts, 0);
    EXPECT_EQ(store.summary("amy", 10'000, 0).confusions.size(), 1u);
}

TEST(AnswerWriter, FlushWritesEverythingQueued) {
    TempDir dir;
    auto store = std::make_unique<AnswerStore>(dir.path() / "p.sqlite");
    // The writer takes ownership of the store, so this pointer is good just as long as the writer
    // lives.
    AnswerStore* raw = store.get();
    AnswerWriter writer(std::move(store));
    for (int i = 0; i < 1000; ++i) writer.record(answer("", "a", "a", "right", i));
    // record() queues, so the count is reliable only after flush() has returned.
    writer.flush();
    writer.with_store([&](AnswerStore& s) { EXPECT_EQ(s.count(), 1000); });
    EXPECT_EQ(raw->count(), 1000);
}

// A child process writes batches of 50 as fast as it can and is killed at some moment; the
// database opens again, is sound, and holds whole batches only.
TEST(AnswerStore, SurvivesAKillDuringABatchWrite) {
    constexpr int kBatch = 50;
    for (int round = 0; round < 3; ++round) {
        TempDir dir;
        const fs::path file = dir.path() / "p.sqlite";
        { AnswerStore create(file); }
        // The store that created the file is already closed here: an SQLite connection must not be
        // carried across a fork. The child opens its own and loops until it is killed, so it never
        // reaches the parent's checks or the TempDir destructor.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            AnswerStore store(file);
            std::vector<Answer> batch(kBatch, answer("", "b", "d", "wrong"));
            while (true) store.insert(batch);
        }
        // Wait (with a deadline) until some batches are in, then kill at once.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        std::int64_t seen = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            // Opening or reading can fail while the child is writing; `seen` then keeps its last
            // value and the loop tries again.
            try {
                AnswerStore reader(file);
                seen = reader.count();
            } catch (const StoreError&) {
            }
            // The rounds wait for 50, 100 and 150 answers, so the kill lands at a different depth
            // each time.
            if (seen >= kBatch * (round + 1)) break;
            std::this_thread::yield();
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Checked after the child is killed and reaped, so a failure here leaves no process
        // writing.
        ASSERT_GT(seen, 0);

        AnswerStore reopened(file);
        const std::int64_t n = reopened.count();
        // What a reader has seen was committed, so the kill must not take it back; more may have
        // been committed since.
        EXPECT_GE(n, seen);
        EXPECT_EQ(n % kBatch, 0) << "a batch was kept in part";
        EXPECT_EQ(reopened.summary("", 0, 0).answers, n) << "the totals are those of the answers kept";
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* check = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
        ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
        sqlite3_finalize(check);
        sqlite3_close(db);
    }
}

// A parent who forgets expects the answers gone from the disk, not only from the figures: none of
// their bytes stay in the file or its WAL, and the file shrinks to what is kept.
TEST(AnswerStore, ForgettingLeavesNoneOfTheAnswersBytesAndShrinksTheFile) {
    TempDir dir;
    const fs::path file = dir.path() / "p.sqlite";
    AnswerStore store(file);
    std::vector<Answer> batch;
    // The marker text occurs in amy's answers alone, so finding it in the raw bytes means one of
    // her answers is still on disk.
    for (int i = 0; i < 20000; ++i) batch.push_back(answer("amy", "b", "Zebra-Marker-" + std::to_string(i % 10), "wrong", i));
    for (int i = 0; i < 50; ++i) batch.push_back(answer("", "b", "b", "right", i));
    store.insert(batch);
    auto bytes = [&] {
        std::string all;
        for (const char* suffix : {"", "-wal"}) {
            // A WAL that does not exist fails to open and simply adds no bytes.
            std::ifstream in(file.string() + suffix, std::ios::binary);
            all += std::string(std::istreambuf_iterator<char>(in), {});
        }
        return all;
    };
    // Shows that the search can find the marker, so that its absence after forgetting means
    // something.
    ASSERT_NE(bytes().find("Zebra-Marker-"), std::string::npos);
    const auto before = bytes().size();
    std::vector<double> shares;
    store.forget("amy", [&](double s) { shares.push_back(s); });
    EXPECT_EQ(bytes().find("Zebra-Marker-"), std::string::npos);
    // 50 of 20050 answers stay, far below a quarter of the data, so this fails if freed pages are
    // kept in the file.
    EXPECT_LT(bytes().size(), before / 4);
    EXPECT_EQ(store.count(), 50);
    ASSERT_FALSE(shares.empty());
    // The reported shares may repeat but not go back, and the last has to be exactly 1.
    EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
    EXPECT_EQ(shares.back(), 1.0);
}

}  // namespace
}  // namespace quorin::progress
