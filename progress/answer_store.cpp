// SPDX-License-Identifier: Apache-2.0
#include "progress/answer_store.h"

#include <sqlite3.h>

#include "progress/answer_totals.h"
#include "progress/statement.h"

namespace quorin::progress {

namespace {
// Version 1: the answers alone.
const char* const kAnswersSchema = R"(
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
)";
// Version 2: the summary reads running totals; the answers are read whole only by the export
// and the forgetting, per account. Version 1's covering indexes served its summary scans.
const char* const kVersion2 = R"(
DROP INDEX IF EXISTS answers_by_time;
DROP INDEX IF EXISTS answers_by_verdict;
DROP INDEX IF EXISTS answers_by_exercise;
CREATE INDEX IF NOT EXISTS answers_by_account ON answers(account, id);
)";
}  // namespace

StoreError::Kind error_kind(int sqlite_code) {
    switch (sqlite_code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: return StoreError::Kind::damaged;
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM: return StoreError::Kind::cannot_write;
        default: return StoreError::Kind::other;
    }
}

namespace {
// The file as an SQLite URI: the characters a URI gives a meaning are percent-encoded.
std::string file_uri(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    std::string uri = "file:";
    static const char* const hex = "0123456789ABCDEF";
    for (const char ch : (ec ? file : absolute).string()) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '%' || c == '?' || c == '#' || c <= ' ' || c >= 0x7f) {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        } else {
            uri += ch;
        }
    }
    return uri;
}
}  // namespace

AnswerStore::AnswerStore(const std::filesystem::path& file, Mode mode, Check check) {
    const bool read_only = mode == Mode::read_only;
    auto open = [&](const std::string& name, int flags) {
        sqlite3_close(db_);
        db_ = nullptr;
        const int rc = sqlite3_open_v2(name.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc == SQLITE_OK) return true;
        std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError("progress store: cannot open " + file.filename().string() + ": " + why, error_kind(rc));
    };
    auto user_version = [&] {
        Statement version(db_, "PRAGMA user_version");
        version.step();
        return version.integer(0);
    };
    if (read_only) {
        open(file_uri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    } else {
        open(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    }
    try {
        sqlite3_busy_timeout(db_, 2000);
        std::int64_t v = 0;
        if (read_only) {
            try {
                v = user_version();
            } catch (const StoreError&) {
                // A WAL store closed cleanly leaves no shared-memory file, and a read-only folder
                // cannot take one: read the file as it stands, nothing else writes there.
                open(file_uri(file) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
                v = user_version();
            }
        } else {
            // SQLite opens a file it may not write for reading without a word.
            if (sqlite3_db_readonly(db_, "main") == 1)
                throw StoreError("progress store: " + file.filename().string() + " cannot be written",
                                 StoreError::Kind::cannot_write);
            v = user_version();
        }
        if (v > kSchemaVersion)
            throw StoreError("progress store: written by a newer version (schema " + std::to_string(v) + ")");
        // Checked before anything is written to it, so that a damaged file is set aside as it was.
        if (v == kSchemaVersion) check_schema();
        if (v == kSchemaVersion && check == Check::whole) check_pages();
        if (!read_only) {
            exec("PRAGMA journal_mode=WAL");
            // In WAL mode a commit survives the process being killed; only a power cut may lose
            // the last batches, never corrupt the file.
            exec("PRAGMA synchronous=NORMAL");
        }
        if (v < kSchemaVersion) {
            if (read_only)
                throw StoreError("progress store: an older store cannot be updated in a read-only folder",
                                 StoreError::Kind::cannot_write);
            migrate(v);
            check_schema();
            if (check == Check::whole) check_pages();
        }
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

// The tables this code reads, with their columns: a file that is not a store of this schema is
// damaged, whatever its version says.
void AnswerStore::check_schema() {
    static const char* const kReads[] = {
        "SELECT id, account, exercise, family, asked, given, verdict, seconds, at_ms, utc_offset FROM answers",
        "SELECT account, letter, attempts, right FROM letter_totals",
        "SELECT account, asked, given, count FROM wrong_totals",
        "SELECT account, day, minutes FROM day_totals",
        "SELECT account, exercise, right, wrong, won FROM exercise_totals",
    };
    for (const char* sql : kReads) {
        try {
            Statement probe(db_, sql);
        } catch (const StoreError& e) {
            if ((sqlite3_errcode(db_) & 0xff) != SQLITE_ERROR) throw;
            throw StoreError(e.what(), StoreError::Kind::damaged);
        }
    }
}

void AnswerStore::check_pages() {
    Statement q(db_, "PRAGMA quick_check(1)");
    q.step();
    if (q.text(0) != "ok") throw StoreError("progress store: damaged (" + q.text(0) + ")", StoreError::Kind::damaged);
}

AnswerStore::~AnswerStore() { sqlite3_close(db_); }

void AnswerStore::exec(const char* sql) {
    char* error = nullptr;
    if (const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error); rc != SQLITE_OK) {
        std::string why = error ? error : "unknown error";
        sqlite3_free(error);
        throw StoreError("progress store: " + why, error_kind(rc));
    }
}

void AnswerStore::insert(std::span<const Answer> answers) {
    if (answers.empty()) return;
    Statement insert(db_,
                     "INSERT INTO answers(account, exercise, family, asked, given, verdict, seconds, at_ms, utc_offset)"
                     " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    exec("BEGIN IMMEDIATE");
    try {
        AnswerTotals totals;
        for (const Answer& a : answers) {
            totals.add(a);
            insert.bind(1, a.account).bind(2, a.exercise).bind(3, a.family).bind(4, a.asked).bind(5, a.given);
            insert.bind(6, a.verdict).bind(7, a.seconds).bind(8, a.at_ms).bind(9, static_cast<std::int64_t>(a.utc_offset));
            insert.step();
            insert.reset();
        }
        totals.write(db_);
        exec("COMMIT");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

Summary AnswerStore::summary(const std::string& account, std::int64_t now_ms, std::int32_t utc_offset) {
    return read_totals(db_, account, now_ms, utc_offset);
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

void AnswerStore::forget(const std::string& account, const std::function<void(double)>& progress) {
    // The deleted answers' bytes are overwritten, and the file is rebuilt without their pages.
    exec("PRAGMA secure_delete=ON");
    constexpr int kRowsAtOnce = 8192;
    exec("BEGIN IMMEDIATE");
    try {
        const std::int64_t total = count(account);
        Statement q(db_,
                    "DELETE FROM answers WHERE id IN (SELECT id FROM answers WHERE account = ?1 ORDER BY id LIMIT ?2)");
        std::int64_t deleted = 0;
        while (true) {
            q.bind(1, account).bind(2, static_cast<std::int64_t>(kRowsAtOnce));
            q.step();
            q.reset();
            const int n = sqlite3_changes(db_);
            if (n == 0) break;
            deleted += n;
            if (progress && total > 0) progress(0.8 * static_cast<double>(deleted) / static_cast<double>(total));
        }
        forget_totals(db_, account);
        exec("COMMIT");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    // The file shrinks to what is kept, and the WAL, which held the pages as they were, is emptied.
    exec("VACUUM");
    exec("PRAGMA wal_checkpoint(TRUNCATE)");
    if (progress) progress(1);
}

// From `version` up to kSchemaVersion in one transaction: a kill part-way leaves the older
// version whole, to be migrated at the next start.
void AnswerStore::migrate(std::int64_t version) {
    exec("BEGIN IMMEDIATE");
    try {
        {
            // Another process may have migrated it while this one waited for the write lock.
            Statement again(db_, "PRAGMA user_version");
            again.step();
            version = again.integer(0);
        }
        if (version < 1) exec(kAnswersSchema);
        if (version < 2) {
            exec(kVersion2);
            exec(kTotalsSchema);
            // The totals of the answers kept so far, built once.
            AnswerTotals totals;
            {
                Statement q(db_, "SELECT account, exercise, verdict, asked, given, seconds, at_ms, utc_offset FROM answers");
                while (q.step())
                    totals.add({q.text(0), q.text(1), "", q.text(3), q.text(4), q.text(2), q.real(5), q.integer(6),
                                static_cast<std::int32_t>(q.integer(7))});
            }
            totals.write(db_);
        }
        exec(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
        exec("COMMIT");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

std::int64_t AnswerStore::count() {
    Statement q(db_, "SELECT COUNT(*) FROM answers");
    q.step();
    return q.integer(0);
}

std::int64_t AnswerStore::count(const std::string& account) {
    Statement q(db_, "SELECT COUNT(*) FROM answers WHERE account = ?1");
    q.bind(1, account);
    q.step();
    return q.integer(0);
}

}  // namespace quorin::progress
