#include "progress/answer_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "progress/answer_writer.h"

namespace quorin::progress {
namespace {

namespace fs = std::filesystem;

class TempDir {
public:
    TempDir() {
        path_ = fs::temp_directory_path() / ("quorin-progress-" + std::to_string(::getpid()) + "-" +
                                             std::to_string(counter_++));
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    static inline int counter_ = 0;
    fs::path path_;
};

Answer answer(std::string account, std::string asked, std::string given, std::string verdict, std::int64_t at = 0) {
    return {std::move(account), "Initialization_1_1_AtoZ", "match", std::move(asked), std::move(given),
            std::move(verdict), 2.5, at, 0};
}

TEST(AnswerStore, SummaryIsPerAccount) {
    TempDir dir;
    AnswerStore store(dir.path() / "p.sqlite");
    std::vector<Answer> batch{answer("", "b", "d", "wrong"), answer("", "b", "b", "right"),
                              answer("", "d", "b", "wrong"), answer("", "", "", "won"),
                              answer("amy", "q", "p", "wrong")};
    store.insert(batch);
    Summary s = store.summary("", 1000, 0);
    EXPECT_EQ(s.answers, 4);
    EXPECT_EQ(s.letters[static_cast<std::size_t>(letter_index("b"))].attempts, 2);
    EXPECT_EQ(s.letters[static_cast<std::size_t>(letter_index("b"))].right, 1);
    ASSERT_EQ(s.confusions.size(), 1u);
    EXPECT_EQ(s.confusions[0].count, 2);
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
    sqlite3_exec(db, "PRAGMA user_version=99", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_THROW(AnswerStore{file}, StoreError);
}

TEST(AnswerWriter, FlushWritesEverythingQueued) {
    TempDir dir;
    auto store = std::make_unique<AnswerStore>(dir.path() / "p.sqlite");
    AnswerStore* raw = store.get();
    AnswerWriter writer(std::move(store));
    for (int i = 0; i < 1000; ++i) writer.record(answer("", "a", "a", "right", i));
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
            try {
                AnswerStore reader(file);
                seen = reader.count();
            } catch (const StoreError&) {
            }
            if (seen >= kBatch * (round + 1)) break;
            std::this_thread::yield();
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_GT(seen, 0);

        AnswerStore reopened(file);
        const std::int64_t n = reopened.count();
        EXPECT_GE(n, seen);
        EXPECT_EQ(n % kBatch, 0) << "a batch was kept in part";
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

}  // namespace
}  // namespace quorin::progress
