// SPDX-License-Identifier: Apache-2.0
#include "progress/answer_totals.h"

#include "progress/statement.h"

namespace quorin::progress {

// Sums answers in memory, adds the sums to four SQLite tables, and reads those tables back as the
// summary of one account. add() touches only maps, whose keys match the primary keys below, so
// each map entry lands in one row. write() then merges the entries by upsert. write() and
// forget_totals() begin no transaction, so the caller's must also cover the matching change to the
// answers, or the two drift apart.
const char* const kTotalsSchema = R"(
CREATE TABLE IF NOT EXISTS letter_totals(
  account TEXT NOT NULL, letter TEXT NOT NULL, attempts INTEGER NOT NULL, right INTEGER NOT NULL,
  PRIMARY KEY (account, letter)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS wrong_totals(
  account TEXT NOT NULL, asked TEXT NOT NULL, given TEXT NOT NULL, count INTEGER NOT NULL,
  PRIMARY KEY (account, asked, given)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS day_totals(
  account TEXT NOT NULL, day INTEGER NOT NULL, minutes REAL NOT NULL,
  PRIMARY KEY (account, day)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS exercise_totals(
  account TEXT NOT NULL, exercise TEXT NOT NULL, right INTEGER NOT NULL, wrong INTEGER NOT NULL, won INTEGER NOT NULL,
  PRIMARY KEY (account, exercise)) WITHOUT ROWID;
)";

void AnswerTotals::add(const Answer& a) {
    // The entry is made before the early returns below, so empty() turns false after the first
    // answer, whatever its verdict.
    ExerciseTally& e = exercises_[{a.account, a.exercise}];
    // A win adds nothing but this count: no minutes, no letter. Any verdict other than "won" and
    // "right" counts as wrong.
    if (a.verdict == "won") {
        ++e.won;
        return;
    }
    const bool right = a.verdict == "right";
    ++(right ? e.right : e.wrong);
    // day_minutes returns a list, so one answer can add to more than one local day.
    for (const DayMinutes& d : day_minutes({a.at_ms, a.utc_offset, a.seconds})) days_[{a.account, d.day}] += d.minutes;
    // An asked text that is no letter has already counted for its exercise and days, and stops
    // here.
    if (letter_index(a.asked) < 0) return;
    LetterTally& l = letters_[{a.account, a.asked}];
    ++l.attempts;
    // For each letter the wrong pairs add up to attempts minus right. Asked "b" and given "d"
    // makes attempts 1, right 0 and ("b", "d") 1.
    if (right) ++l.right;
    else ++wrong_[{a.account, a.asked, a.given}];
}

// The maps are not cleared, so a second call on the same object would add everything twice.
void AnswerTotals::write(sqlite3* db) const {
    // A stored row of 10 attempts, 7 right, meeting a batch of 3 and 2, becomes 13 and 9. No
    // columns are named, so the values must keep the column order of kTotalsSchema.
    Statement letter(db, "INSERT INTO letter_totals VALUES (?1, ?2, ?3, ?4) ON CONFLICT DO UPDATE SET "
                         "attempts = attempts + excluded.attempts, right = right + excluded.right");
    for (const auto& [key, t] : letters_) {
        letter.bind(1, key.first).bind(2, key.second).bind(3, std::int64_t{t.attempts}).bind(4, std::int64_t{t.right});
        letter.step();
        // SQLite refuses new bindings on a stepped statement until it is reset.
        letter.reset();
    }
    Statement wrong(db, "INSERT INTO wrong_totals VALUES (?1, ?2, ?3, ?4) ON CONFLICT DO UPDATE SET "
                        "count = count + excluded.count");
    for (const auto& [key, n] : wrong_) {
        wrong.bind(1, std::get<0>(key)).bind(2, std::get<1>(key)).bind(3, std::get<2>(key)).bind(4, std::int64_t{n});
        wrong.step();
        wrong.reset();
    }
    Statement day(db, "INSERT INTO day_totals VALUES (?1, ?2, ?3) ON CONFLICT DO UPDATE SET "
                      "minutes = minutes + excluded.minutes");
    for (const auto& [key, minutes] : days_) {
        day.bind(1, key.first).bind(2, key.second).bind(3, minutes);
        day.step();
        day.reset();
    }
    Statement exercise(db, "INSERT INTO exercise_totals VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT DO UPDATE SET "
                           "right = right + excluded.right, wrong = wrong + excluded.wrong, won = won + excluded.won");
    for (const auto& [key, t] : exercises_) {
        exercise.bind(1, key.first).bind(2, key.second).bind(3, std::int64_t{t.right});
        exercise.bind(4, std::int64_t{t.wrong}).bind(5, std::int64_t{t.won});
        exercise.step();
        exercise.reset();
    }
}

Summary read_totals(sqlite3* db, const std::string& account, std::int64_t now_ms, std::int32_t utc_offset) {
    Summary s;
    s.account = account;
    {
        Statement q(db, "SELECT exercise, right, wrong, won FROM exercise_totals WHERE account = ?1");
        q.bind(1, account);
        while (q.step()) {
            ExerciseTally& t = s.exercises[q.text(0)];
            t.right = static_cast<int>(q.integer(1));
            t.wrong = static_cast<int>(q.integer(2));
            t.won = static_cast<int>(q.integer(3));
            // add() raises exactly one of the three counts per answer, so 7 right, 2 wrong and 1
            // won give 10 answers.
            s.answers += t.right + t.wrong + t.won;
        }
    }
    {
        Statement q(db, "SELECT letter, attempts, right FROM letter_totals WHERE account = ?1");
        q.bind(1, account);
        while (q.step()) {
            const int i = letter_index(q.text(0));
            // A negative index cast to size_t would reach far outside the array.
            if (i < 0) continue;
            s.letters[static_cast<std::size_t>(i)] = {static_cast<int>(q.integer(1)), static_cast<int>(q.integer(2))};
        }
    }
    {
        Statement q(db, "SELECT asked, given, count FROM wrong_totals WHERE account = ?1");
        q.bind(1, account);
        std::vector<WrongCount> wrong;
        while (q.step()) wrong.push_back({q.text(0), q.text(1), static_cast<int>(q.integer(2))});
        s.confusions = confused_pairs(wrong, 5);
    }
    {
        Statement q(db, "SELECT day, minutes FROM day_totals WHERE account = ?1 AND day >= ?2");
        // The lower bound keeps the read short however many days are stored.
        q.bind(1, account).bind(2, first_day_shown(now_ms, utc_offset));
        std::vector<DayMinutes> days;
        while (q.step()) days.push_back({q.integer(0), q.real(1)});
        s.minutes = minutes_shown(days, now_ms, utc_offset);
    }
    return s;
}

// A totals table added to the schema needs its own DELETE here, or the account's figures outlive
// its answers.
void forget_totals(sqlite3* db, const std::string& account) {
    for (const char* sql : {"DELETE FROM letter_totals WHERE account = ?1", "DELETE FROM wrong_totals WHERE account = ?1",
                            "DELETE FROM day_totals WHERE account = ?1",
                            "DELETE FROM exercise_totals WHERE account = ?1"}) {
        Statement q(db, sql);
        q.bind(1, account);
        q.step();
    }
}

}  // namespace quorin::progress
