// SPDX-License-Identifier: Apache-2.0
#pragma once
// The answers on the device: one SQLite database in the data directory, in WAL mode, so that
// a kill at any moment leaves every committed batch and nothing half-written. The schema
// carries its version (user_version) for later migrations.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "progress/answer.h"
#include "progress/summary.h"

struct sqlite3;

namespace quorin::progress {

struct StoreError : std::runtime_error {
    enum class Kind {
        other,
        damaged,       // not a store this code wrote, or its pages are broken
        cannot_write,  // the file or its folder is read-only
    };
    explicit StoreError(const std::string& what, Kind kind = Kind::other) : std::runtime_error(what), kind(kind) {}
    Kind kind;
};

// What an SQLite result code says about the file.
StoreError::Kind error_kind(int sqlite_code);

inline constexpr int kSchemaVersion = 2;

class AnswerStore {
public:
    enum class Mode { read_write, read_only };
    // How much of the file opening reads: its tables and columns only, or every page too (which
    // takes a while for a long history; check_pages() does it later).
    enum class Check { schema, whole };
    // Opens or creates the database and checks it; throws StoreError when it cannot, when it is
    // damaged, or when it was written by a newer schema. Read-only opens an existing file of the
    // current schema without writing anything beside it (for a read-only folder).
    explicit AnswerStore(const std::filesystem::path& file, Mode mode = Mode::read_write, Check check = Check::whole);
    // Reads every page; throws StoreError (damaged) when one is broken.
    void check_pages();
    ~AnswerStore();
    AnswerStore(const AnswerStore&) = delete;
    AnswerStore& operator=(const AnswerStore&) = delete;

    // All of them in one transaction.
    void insert(std::span<const Answer> answers);
    // The figures of the progress screen for one account; `now_ms` and `utc_offset` fix today.
    Summary summary(const std::string& account, std::int64_t now_ms, std::int32_t utc_offset);
    // Every answer of the account, oldest first.
    void for_each(const std::string& account, const std::function<void(const Answer&)>& fn);
    // Deletes every answer of the account so that none of it stays in the file: deleted bytes
    // are overwritten and the file shrinks. `progress` hears the share done, 0 to 1.
    void forget(const std::string& account, const std::function<void(double)>& progress = {});
    std::int64_t count();
    std::int64_t count(const std::string& account);

private:
    void exec(const char* sql);
    void migrate(std::int64_t version);
    void check_schema();
    sqlite3* db_ = nullptr;
};

}  // namespace quorin::progress
