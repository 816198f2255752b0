// SPDX-License-Identifier: Apache-2.0
#pragma once
// Running totals kept beside the answers, in the same transactions, so that the progress
// screen reads a few small tables however long the history: per letter asked, per wrong
// (asked, given) pair of letters, minutes per local day and each exercise's verdicts.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "progress/answer.h"
#include "progress/summary.h"

struct sqlite3;

namespace quorin::progress {

// The schema of the totals tables, created in the store's migrations.
extern const char* const kTotalsSchema;

class AnswerTotals {
public:
    // Counts one answer in.
    void add(const Answer& answer);
    bool empty() const { return exercises_.empty(); }
    // Adds what was counted to the tables, inside the caller's transaction.
    void write(sqlite3* db) const;

private:
    std::map<std::pair<std::string, std::string>, LetterTally> letters_;  // (account, letter)
    std::map<std::tuple<std::string, std::string, std::string>, int> wrong_;  // (account, asked, given)
    std::map<std::pair<std::string, std::int64_t>, double> days_;           // (account, local day)
    std::map<std::pair<std::string, std::string>, ExerciseTally> exercises_;  // (account, exercise)
};

// The summary of one account from the totals tables.
Summary read_totals(sqlite3* db, const std::string& account, std::int64_t now_ms, std::int32_t utc_offset);
// Removes the account's totals, inside the caller's transaction.
void forget_totals(sqlite3* db, const std::string& account);

}  // namespace quorin::progress
