// SPDX-License-Identifier: Apache-2.0
#pragma once
// The figures a parent reads on the progress screen, computed from grouped answers.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace quorin::progress {

inline constexpr int kDaysShown = 14;
inline constexpr int kAttemptsBeforeColour = 3;  // a letter is coloured once asked this often
inline constexpr double kLongestAnswer = 60;     // seconds of one answer counted as play
inline constexpr int kConfusionsBeforeShown = 3;  // a pair is "often mixed up" once confused this often

struct LetterTally {
    int attempts = 0;
    int right = 0;
    // 0..1 how sure the child is, or a negative value while there are too few attempts.
    double sureness() const { return attempts < kAttemptsBeforeColour ? -1 : static_cast<double>(right) / attempts; }
};

struct Confusion {
    std::string first, second;  // in character order: "b" and "d"
    int count = 0;
};

struct ExerciseTally {
    int right = 0, wrong = 0, won = 0;
};

struct Summary {
    std::string account;
    std::int64_t answers = 0;
    std::array<LetterTally, 52> letters{};  // "A".."Z" then "a".."z"
    std::vector<Confusion> confusions;      // most frequent first
    std::array<double, kDaysShown> minutes{};  // oldest day first, today last
    std::map<std::string, ExerciseTally> exercises;
};

// Index 0..51 of a single letter, or -1.
int letter_index(const std::string& text);
std::string letter_at(int index);

// Wrong answers grouped by (asked, given): the unordered pairs of single letters confused at
// least kConfusionsBeforeShown times, most frequent first (ties in character order), at most `top`.
struct WrongCount {
    std::string asked, given;
    int count = 0;
};
std::vector<Confusion> confused_pairs(const std::vector<WrongCount>& wrong, std::size_t top);
// "1 time", "2 times".
std::string times_text(int count);

// Minutes played on each of the last kDaysShown local days up to the day of (now_ms, offset).
// Each answer counts the time before it (at most kLongestAnswer), split at midnight, on the
// local calendar of the offset it was recorded with.
struct Timed {
    std::int64_t at_ms = 0;
    std::int32_t utc_offset = 0;
    double seconds = 0;
};
std::array<double, kDaysShown> minutes_per_day(const std::vector<Timed>& answers, std::int64_t now_ms,
                                               std::int32_t utc_offset);

// The same in two steps, so that the store keeps per-day totals as answers come in: the
// minutes one answer adds to each local day it spans (day numbers since 1970-01-01 on its own
// offset's calendar), and the shown days' slots from such totals.
struct DayMinutes {
    std::int64_t day = 0;
    double minutes = 0;
};
std::vector<DayMinutes> day_minutes(const Timed& answer);
std::array<double, kDaysShown> minutes_shown(const std::vector<DayMinutes>& days, std::int64_t now_ms,
                                             std::int32_t utc_offset);
// The first local day that minutes_shown can show.
std::int64_t first_day_shown(std::int64_t now_ms, std::int32_t utc_offset);

}  // namespace quorin::progress
