// SPDX-License-Identifier: Apache-2.0
#include "devservice/account_store.h"

#include "devservice/password_hash.h"
#include "platform/device/digest.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <ctime>
#include <optional>
#include <stdexcept>

namespace quorin::devservice {
namespace {

// One prepared statement with positional text/int binding.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        // When prepare fails, SQLite leaves the statement pointer null, so throwing here leaks
        // nothing although the destructor will not run.
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("SQL error: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(const std::string& text) {
        // SQLite numbers parameters from 1, hence the increment first; the order of bind() calls
        // must follow the question marks. SQLITE_TRANSIENT makes SQLite copy the text, which is
        // needed because callers pass temporaries that may be gone by the time step() runs.
        sqlite3_bind_text(stmt_, ++index_, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(long long value) {
        sqlite3_bind_int64(stmt_, ++index_, value);
        return *this;
    }
    // True while there is a row to read.
    bool step() {
        // An INSERT or UPDATE without result rows ends in SQLITE_DONE at once, so false means
        // finished, not failed. Errors throw, including a database still locked after the busy
        // timeout.
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw std::runtime_error(std::string("SQL error: ") + sqlite3_errmsg(db_));
    }
    std::string text(int column) {
        // NULL reads as an empty string. The byte count is asked for after the text, as fetching
        // the text may convert the value, and it preserves embedded zero bytes.
        const auto* p = sqlite3_column_text(stmt_, column);
        return p ? std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                 : std::string();
    }
    long long integer(int column) { return sqlite3_column_int64(stmt_, column); }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    int index_ = 0;
};

long long now_seconds() { return static_cast<long long>(std::time(nullptr)); }

// A repeated name yields its first value, a missing one an empty string.
std::string field(const Fields& form, const std::string& name) {
    for (const auto& [k, v] : form)
        if (k == name) return v;
    return {};
}

}  // namespace

AccountStore::AccountStore(const std::string& path, int hash_iterations) : hash_iterations_(hash_iterations) {
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. The message belongs to that
        // handle, so it is copied before the close, and the close must happen here because the
        // destructor does not run after a throwing constructor.
        const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("cannot open database " + path + ": " + why);
    }
    // Waits up to 2000 ms for another connection's lock before giving up. Write-ahead logging then
    // lets readers carry on during a write.
    sqlite3_busy_timeout(db_, 2000);
    exec("PRAGMA journal_mode=WAL");
    // IF NOT EXISTS allows an existing database to be reopened, but it also means that a column
    // added to these statements does not reach tables created earlier.
    exec("CREATE TABLE IF NOT EXISTS accounts(name TEXT PRIMARY KEY, salt TEXT NOT NULL,"
         " hash TEXT NOT NULL, iterations INTEGER NOT NULL, school TEXT DEFAULT '',"
         " uname TEXT DEFAULT '', bdate TEXT DEFAULT '', phone TEXT DEFAULT '')");
    // AUTOINCREMENT hands out rising ids and does not reuse them, so the highest id is the latest
    // login. check_token depends on this rather than on the clock.
    exec("CREATE TABLE IF NOT EXISTS logins(id INTEGER PRIMARY KEY AUTOINCREMENT,"
         " account TEXT NOT NULL, device TEXT NOT NULL, token_hash TEXT NOT NULL,"
         " client_time TEXT, at INTEGER, ended INTEGER NOT NULL DEFAULT 0)");
    // The two indexes serve check_token's lookups of the newest row for a device and for an
    // account.
    exec("CREATE INDEX IF NOT EXISTS logins_device ON logins(device, id)");
    exec("CREATE INDEX IF NOT EXISTS logins_account ON logins(account, id)");
    exec("CREATE TABLE IF NOT EXISTS logouts(id INTEGER PRIMARY KEY AUTOINCREMENT, account TEXT,"
         " token_matched INTEGER, at INTEGER)");
    exec("CREATE TABLE IF NOT EXISTS registrations(id INTEGER PRIMARY KEY AUTOINCREMENT,"
         " school TEXT, account TEXT, uname TEXT, bdate TEXT, phone TEXT, token_matched INTEGER,"
         " at INTEGER)");
    exec("CREATE TABLE IF NOT EXISTS journal(id INTEGER PRIMARY KEY AUTOINCREMENT, path TEXT,"
         " fields TEXT, at INTEGER)");
}

AccountStore::~AccountStore() { sqlite3_close(db_); }

void AccountStore::exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // The message is SQLite's own allocation: copied first, then released before the throw.
        const std::string why = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("SQL error: " + why);
    }
}

void AccountStore::put_account(const std::string& name, const std::string& password) {
    // The stored hash covers the login digest, the value a client sends as its secret, and not the
    // bare password. For an existing name only salt, hash and iterations are replaced, so the
    // profile fields and login rows remain.
    const SecretHash h = hash_secret(login_digest(name, password), hash_iterations_);
    std::lock_guard lock(mutex_);
    Statement(db_, "INSERT INTO accounts(name, salt, hash, iterations) VALUES(?, ?, ?, ?)"
                   " ON CONFLICT(name) DO UPDATE SET salt=excluded.salt, hash=excluded.hash,"
                   " iterations=excluded.iterations")
        .bind(name).bind(h.salt).bind(h.hash).bind(static_cast<long long>(h.iterations)).step();
}

// Gives 411 for an unknown account, 412 for a wrong secret and 100 with a fresh token and the
// stored phone. Two separate locked sections surround the hash check: one reads the account, the
// other writes the login.
AccountStore::LoginReply AccountStore::login(const std::string& account, const std::string& secret,
                                             const std::string& device, const std::string& client_time) {
    SecretHash stored;
    std::string phone;
    {
        std::lock_guard lock(mutex_);
        Statement q(db_, "SELECT salt, hash, iterations, phone FROM accounts WHERE name = ?");
        q.bind(account);
        if (!q.step()) return {411, {}, {}};
        // The iteration count comes from the row, not from hash_iterations_, so accounts stored
        // under another setting still verify.
        stored = {q.text(0), q.text(1), static_cast<int>(q.integer(2))};
        phone = q.text(3);
    }
    // The slow hash runs outside the lock so parallel logins do not queue behind it.
    if (!verify_secret(secret, stored)) return {412, {}, {}};

    std::string token = random_token();
    std::lock_guard lock(mutex_);
    // Only the token's hash is written. The plain token leaves in the reply and cannot be read
    // back from the database.
    Statement(db_, "INSERT INTO logins(account, device, token_hash, client_time, at) VALUES(?, ?, ?, ?, ?)")
        .bind(account).bind(device).bind(sha256_hex(token)).bind(client_time).bind(now_seconds()).step();
    return {100, std::move(token), std::move(phone)};
}

// Decides whether a device's latest login is still the current one. Code 422 means the device has
// no login or its last one was ended; 421 means the account has logged in again since. If demo
// logs in on a phone as row 7 and on a tablet as row 8, the phone gets 421 and the tablet 100.
AccountStore::CheckReply AccountStore::check_token(const std::string& device) {
    std::lock_guard lock(mutex_);
    Statement mine(db_, "SELECT id, account, ended FROM logins WHERE device = ? ORDER BY id DESC LIMIT 1");
    mine.bind(device);
    if (!mine.step() || mine.integer(2) != 0) return {422, {}, {}};
    const long long id = mine.integer(0);
    const std::string account = mine.text(1);

    // Ended rows are deliberately not filtered out by this query: once the tablet's row 8 is
    // logged out, row 7 still is not the newest and the phone still gets 421.
    Statement latest(db_, "SELECT id FROM logins WHERE account = ? ORDER BY id DESC LIMIT 1");
    latest.bind(account);
    if (!latest.step() || latest.integer(0) != id) return {421, {}, {}};

    std::string token = random_token();
    // The new token replaces the old one in the same row, so the previous token no longer matches
    // in logout or register_profile, while the id and with it the login order stay as they were.
    Statement(db_, "UPDATE logins SET token_hash = ? WHERE id = ?").bind(sha256_hex(token)).bind(id).step();
    return {100, std::move(token), account};
}

void AccountStore::logout(const std::string& account, const std::string& token) {
    std::lock_guard lock(mutex_);
    // Account, token and an open login must all match. A second logout with the same token changes
    // no row and is recorded with token_matched 0.
    Statement end(db_, "UPDATE logins SET ended = 1 WHERE account = ? AND token_hash = ? AND ended = 0");
    end.bind(account).bind(sha256_hex(token)).step();
    // Has to be read before the INSERT below, which would set the change count to 1. The lock
    // keeps other threads' statements on this connection from coming between.
    const long long matched = sqlite3_changes(db_) > 0 ? 1 : 0;
    Statement(db_, "INSERT INTO logouts(account, token_matched, at) VALUES(?, ?, ?)")
        .bind(account).bind(matched).bind(now_seconds()).step();
}

void AccountStore::register_profile(const Fields& form) {
    const std::string account = field(form, "acc");
    std::lock_guard lock(mutex_);
    // An open login of the account with this token is enough here; unlike check_token, it need not
    // be the newest one.
    Statement q(db_, "SELECT 1 FROM logins WHERE account = ? AND token_hash = ? AND ended = 0");
    q.bind(account).bind(sha256_hex(field(form, "token")));
    const long long matched = q.step() ? 1 : 0;
    // Every submission is stored, matched or not; the account's own row is changed only under the
    // condition below.
    Statement(db_, "INSERT INTO registrations(school, account, uname, bdate, phone, token_matched, at)"
                   " VALUES(?, ?, ?, ?, ?, ?, ?)")
        .bind(field(form, "school")).bind(account).bind(field(form, "uname"))
        .bind(field(form, "bdate")).bind(field(form, "phone")).bind(matched).bind(now_seconds()).step();
    if (matched)
        Statement(db_, "UPDATE accounts SET school = ?, uname = ?, bdate = ?, phone = ? WHERE name = ?")
            .bind(field(form, "school")).bind(field(form, "uname")).bind(field(form, "bdate"))
            .bind(field(form, "phone")).bind(account).step();
}

// Sixteen hex digits, the first 64 bits of the hash. Equal values give equal digests, so entries
// can be compared without storing the value.
std::string journal_digest(const std::string& value) { return "(sha256 " + sha256_hex(value).substr(0, 16) + ")"; }

// Masks the sensitive fields before anything is written: secrets and tokens disappear entirely,
// device and client identifiers become digests, and other fields are kept as sent.
void AccountStore::journal(const std::string& path, const Fields& form) {
    nlohmann::json fields = nlohmann::json::array();
    for (const auto& [k, v] : form) {
        if (k == "secret" || k == "token") fields.push_back({k, "(hidden)"});
        else if (k == "dudid" || k == "ls") fields.push_back({k, journal_digest(v)});
        else fields.push_back({k, v});
    }
    // Client text may be invalid UTF-8, which dump() would otherwise answer with an exception.
    const std::string text = fields.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::lock_guard lock(mutex_);
    Statement(db_, "INSERT INTO journal(path, fields, at) VALUES(?, ?, ?)")
        .bind(path).bind(text).bind(now_seconds()).step();
    // Keeps the newest journal_limit rows: with a limit of 100 and a newest id of 105, ids up to 5
    // are deleted. Below the limit the difference is zero or negative and nothing goes.
    Statement(db_, "DELETE FROM journal WHERE id <= (SELECT MAX(id) FROM journal) - ?")
        .bind(static_cast<long long>(journal_limit)).step();
}

std::vector<std::pair<std::string, Fields>> AccountStore::journal_entries() {
    std::vector<std::pair<std::string, Fields>> out;
    std::lock_guard lock(mutex_);
    Statement q(db_, "SELECT path, fields FROM journal ORDER BY id");
    while (q.step()) {
        Fields form;
        // With exceptions turned off, unreadable text yields a discarded value that is not an
        // array. The entry is then still returned, with its path and no fields.
        const nlohmann::json pairs = nlohmann::json::parse(q.text(1), nullptr, false);
        if (pairs.is_array())
            for (const auto& pair : pairs)
                if (pair.is_array() && pair.size() == 2)
                    form.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
        out.emplace_back(q.text(0), std::move(form));
    }
    return out;
}

}  // namespace quorin::devservice
