// SPDX-License-Identifier: Apache-2.0
#pragma once
// The account service's data in SQLite: accounts (salted secret hashes), logins per device,
// logouts, registrations and a journal of the forms received. Thread-safe.
// Tokens are stored only as SHA-256 hashes; the token check therefore hands out a fresh token.
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace quorin::devservice {

using Fields = std::vector<std::pair<std::string, std::string>>;

// How the journal shows a device or client identifier: "(sha256 " + 16 hex digits + ")", enough
// to tell identifiers apart, never enough to send one.
std::string journal_digest(const std::string& value);

class AccountStore {
public:
    // path ":memory:" keeps everything in memory. Throws std::runtime_error when the database
    // cannot be opened or set up.
    explicit AccountStore(const std::string& path, int hash_iterations = 100'000);
    ~AccountStore();
    AccountStore(const AccountStore&) = delete;
    AccountStore& operator=(const AccountStore&) = delete;

    // Creates the account or replaces its password.
    void put_account(const std::string& name, const std::string& password);

    struct LoginReply {
        int code = 0;  // 100, 411 unknown account, 412 wrong secret
        std::string token;
        std::string phone;
    };
    LoginReply login(const std::string& account, const std::string& secret,
                     const std::string& device, const std::string& client_time);

    struct CheckReply {
        int code = 0;  // 100, 421 another device logged in since, 422 no login on this device
        std::string token;
        std::string account;
    };
    CheckReply check_token(const std::string& device);

    // Ends the login only when the token is the account's current one; always recorded.
    void logout(const std::string& account, const std::string& token);

    // Recorded as sent; the account's profile is updated only with its current token.
    void register_profile(const Fields& form);

    // Every form received, in order, at most the last journal_limit, with "secret" and "token"
    // values replaced by "(hidden)" and "dudid" and "ls" values by journal_digest() of them.
    static constexpr int journal_limit = 1000;
    void journal(const std::string& path, const Fields& form);
    std::vector<std::pair<std::string, Fields>> journal_entries();

private:
    void exec(const char* sql);
    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    int hash_iterations_;
};

}  // namespace quorin::devservice
