#include "progress/answer_store.h"

#include <sqlite3.h>

namespace quorin::progress {

namespace {
// A prepared statement, finalized on every path.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
            throw StoreError(std::string("progress store: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int i, const std::string& v) {
        sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int i, std::int64_t v) {
        sqlite3_bind_int64(stmt_, i, v);
        return *this;
    }
    Statement& bind(int i, double v) {
        sqlite3_bind_double(stmt_, i, v);
        return *this;
    }
    // True while there is a row.
    bool step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw StoreError(std::string("progress store: ") + sqlite3_errmsg(db_));
    }
    void reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    std::string text(int col) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col))) : std::string();
    }
    std::int64_t integer(int col) const { return sqlite3_column_int64(stmt_, col); }
    double real(int col) const { return sqlite3_column_double(stmt_, col); }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

const char* const kSchema = R"(
CREATE TABLE IF NOT EXISTS answers(
  id INTEGER PRIMARY KEY,
  account TEXT NOT NULL,
  exercise TEXT NOT NULL,
  family TEXT NOT NULL,
  asked TEXT NOT NULL,
  given TEXT NOT NULL,
  verdict TEXT NOT NULL CHECK (verdict IN ('right', 'wrong', 'won')),
  seconds REAL NOT NULL,
  at_ms INTEGER NOT NULL,
  utc_offset INTEGER NOT NULL);
-- Covering indexes: each figure of the summary reads one index and no table rows.
CREATE INDEX IF NOT EXISTS answers_by_time ON answers(account, at_ms, verdict, utc_offset, seconds);
CREATE INDEX IF NOT EXISTS answers_by_verdict ON answers(account, verdict, asked, given);
CREATE INDEX IF NOT EXISTS answers_by_exercise ON answers(account, exercise, verdict);
)";
}  // namespace

AnswerStore::AnswerStore(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.string().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError("progress store: cannot open " + file.filename().string() + ": " + why);
    }
    try {
        sqlite3_busy_timeout(db_, 2000);
        exec("PRAGMA journal_mode=WAL");
        // In WAL mode a commit survives the process being killed; only a power cut may lose the
        // last batches, never corrupt the file.
        exec("PRAGMA synchronous=NORMAL");
        Statement version(db_, "PRAGMA user_version");
        version.step();
        const std::int64_t v = version.integer(0);
        if (v > kSchemaVersion)
            throw StoreError("progress store: written by a newer version (schema " + std::to_string(v) + ")");
        if (v < kSchemaVersion) {
            exec("BEGIN");
            exec(kSchema);
            exec(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
            exec("COMMIT");
        }
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

AnswerStore::~AnswerStore() { sqlite3_close(db_); }

void AnswerStore::exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string why = error ? error : "unknown error";
        sqlite3_free(error);
        throw StoreError("progress store: " + why);
    }
}

void AnswerStore::insert(std::span<const Answer> answers) {
    if (answers.empty()) return;
    Statement insert(db_,
                     "INSERT INTO answers(account, exercise, family, asked, given, verdict, seconds, at_ms, utc_offset)"
                     " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    exec("BEGIN IMMEDIATE");
    try {
        for (const Answer& a : answers) {
            insert.bind(1, a.account).bind(2, a.exercise).bind(3, a.family).bind(4, a.asked).bind(5, a.given);
            insert.bind(6, a.verdict).bind(7, a.seconds).bind(8, a.at_ms).bind(9, static_cast<std::int64_t>(a.utc_offset));
            insert.step();
            insert.reset();
        }
        exec("COMMIT");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

Summary AnswerStore::summary(const std::string& account, std::int64_t now_ms, std::int32_t utc_offset) {
    Summary s;
    s.account = account;
    {
        Statement q(db_,
                    "SELECT exercise, verdict, COUNT(*) FROM answers WHERE account = ?1 GROUP BY exercise, verdict");
        q.bind(1, account);
        while (q.step()) {
            ExerciseTally& t = s.exercises[q.text(0)];
            const std::string verdict = q.text(1);
            const int n = static_cast<int>(q.integer(2));
            (verdict == "right" ? t.right : verdict == "wrong" ? t.wrong : t.won) += n;
            s.answers += n;
        }
    }
    {
        Statement q(db_,
                    "SELECT verdict, asked, given, COUNT(*) FROM answers WHERE account = ?1 AND verdict IN "
                    "('right', 'wrong') AND length(asked) = 1 GROUP BY verdict, asked, given");
        q.bind(1, account);
        std::vector<WrongCount> wrong;
        while (q.step()) {
            const int i = letter_index(q.text(1));
            if (i < 0) continue;
            const int n = static_cast<int>(q.integer(3));
            LetterTally& t = s.letters[static_cast<std::size_t>(i)];
            t.attempts += n;
            if (q.text(0) == "right") t.right += n;
            else wrong.push_back({q.text(1), q.text(2), n});
        }
        s.confusions = confused_pairs(wrong, 5);
    }
    {
        Statement q(db_, "SELECT at_ms, utc_offset, seconds FROM answers WHERE account = ?1 AND at_ms >= ?2 AND "
                         "verdict <> 'won'");
        q.bind(1, account).bind(2, minutes_cutoff_ms(now_ms, utc_offset));
        std::vector<Timed> timed;
        while (q.step()) timed.push_back({q.integer(0), static_cast<std::int32_t>(q.integer(1)), q.real(2)});
        s.minutes = minutes_per_day(timed, now_ms, utc_offset);
    }
    return s;
}

void AnswerStore::for_each(const std::string& account, const std::function<void(const Answer&)>& fn) {
    Statement q(db_,
                "SELECT account, exercise, family, asked, given, verdict, seconds, at_ms, utc_offset FROM answers "
                "WHERE account = ?1 ORDER BY id");
    q.bind(1, account);
    while (q.step())
        fn({q.text(0), q.text(1), q.text(2), q.text(3), q.text(4), q.text(5), q.real(6), q.integer(7),
            static_cast<std::int32_t>(q.integer(8))});
}

void AnswerStore::forget(const std::string& account) {
    Statement q(db_, "DELETE FROM answers WHERE account = ?1");
    q.bind(1, account);
    q.step();
}

std::int64_t AnswerStore::count() {
    Statement q(db_, "SELECT COUNT(*) FROM answers");
    q.step();
    return q.integer(0);
}

}  // namespace quorin::progress
