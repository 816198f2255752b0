// SPDX-License-Identifier: Apache-2.0
#include "progress/summary.h"

#include <gtest/gtest.h>

namespace quorin::progress {
namespace {

// Checks how answers become progress figures: ranked mix-ups of letters, the wording of counts,
// sureness per letter and minutes per day. The tests feed hand-made values straight in and share
// nothing but these time constants. Instants are in milliseconds, while UTC offsets and answer
// lengths are in seconds and daily results in minutes.
constexpr std::int64_t kHour = 3'600'000;
constexpr std::int64_t kDay = 24 * kHour;
// 2026-03-10 00:00:00 UTC
constexpr std::int64_t kMidnight = 1'773'100'800'000;

// b/d with 3 and d/b with 2 make one pair of 5, ahead of p/q with 4 and M/W with 3. The 9 of b/b
// and the 7 of the words cat/cot must not appear, high as they are.
TEST(ConfusedPairs, JoinsBothDirectionsAndRanksByCount) {
    std::vector<WrongCount> wrong{{"b", "d", 3}, {"d", "b", 2}, {"p", "q", 4}, {"M", "W", 3},
                                  {"b", "b", 9}, {"cat", "cot", 7}};
    auto pairs = confused_pairs(wrong, 5);
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0].first + pairs[0].second, "bd");
    EXPECT_EQ(pairs[0].count, 5);
    EXPECT_EQ(pairs[1].first + pairs[1].second, "pq");
    EXPECT_EQ(pairs[1].count, 4);
    EXPECT_EQ(pairs[2].first + pairs[2].second, "MW");
    EXPECT_EQ(confused_pairs(wrong, 1).size(), 1u);
}

// A mis-tap or two is no pattern: a pair shows from its third confusion on, either way round.
TEST(ConfusedPairs, ShownFromTheThirdConfusion) {
    EXPECT_TRUE(confused_pairs({{"b", "d", 1}, {"d", "b", 1}, {"M", "W", 2}}, 5).empty());
    auto pairs = confused_pairs({{"b", "d", 2}, {"d", "b", 1}, {"M", "W", 2}}, 5);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].first + pairs[0].second, "bd");
    EXPECT_EQ(pairs[0].count, kConfusionsBeforeShown);
}

TEST(TimesText, OneTimeTwoTimes) {
    EXPECT_EQ(times_text(1), "1 time");
    EXPECT_EQ(times_text(2), "2 times");
    EXPECT_EQ(times_text(0), "0 times");
    EXPECT_EQ(times_text(11), "11 times");
}

// The tally holds attempts, then right ones: 3 of 4 gives 0.75. One attempt short of the threshold
// gives a negative value even when all were right. Capitals take 0 to 25 and small letters 26 to
// 51.
TEST(LetterTally, ColouredOnlyAfterSeveralAttempts) {
    EXPECT_LT((LetterTally{kAttemptsBeforeColour - 1, kAttemptsBeforeColour - 1}).sureness(), 0);
    EXPECT_DOUBLE_EQ((LetterTally{4, 3}).sureness(), 0.75);
    EXPECT_EQ(letter_index("A"), 0);
    EXPECT_EQ(letter_index("z"), 51);
    EXPECT_EQ(letter_index("ab"), -1);
    EXPECT_EQ(letter_at(27), "b");
}

struct DayCase {
    const char* name;
    Timed answer;
    std::int32_t today_offset;
    double yesterday, today;
};

class MinutesPerDay : public ::testing::TestWithParam<DayCase> {};

TEST_P(MinutesPerDay, CountsOnTheLocalCalendar) {
    const DayCase& c = GetParam();
    // Now is noon UTC on the 10th; at +8 that is 20:00, still the 10th.
    auto minutes = minutes_per_day({c.answer}, kMidnight + 12 * kHour, c.today_offset);
    EXPECT_NEAR(minutes[kDaysShown - 2], c.yesterday, 1e-9) << c.name;
    EXPECT_NEAR(minutes[kDaysShown - 1], c.today, 1e-9) << c.name;
}

// An answer carries the moment it ended: 30 s ending 10 s after midnight began 20 s before it.
INSTANTIATE_TEST_SUITE_P(
    Cases, MinutesPerDay,
    ::testing::Values(
        DayCase{"noon, UTC", {kMidnight + 12 * kHour, 0, 30}, 0, 0, 0.5},
        DayCase{"across midnight: 20 s before, 10 s after", {kMidnight + 10'000, 0, 30}, 0, 20.0 / 60, 10.0 / 60},
        DayCase{"one second after midnight", {kMidnight + 1000, 0, 1}, 0, 0, 1.0 / 60},
        DayCase{"exactly at midnight counts the day before", {kMidnight, 0, 30}, 0, 0.5, 0},
        DayCase{"a long pause counts one minute at most", {kMidnight + 12 * kHour, 0, 600}, 0, 0, 1},
        // 23:00 UTC on the 10th is 07:00 on the 11th at +8: tomorrow there, not counted yet.
        DayCase{"recorded at +8, shown at UTC", {kMidnight + 23 * kHour, 8 * 3600, 30}, 0, 0, 0},
        // 01:00 UTC on the 10th was 20:00 on the 9th at -5: yesterday on its own calendar.
        DayCase{"recorded at -5, shown at +8", {kMidnight + 1 * kHour, -5 * 3600, 30}, 8 * 3600, 0.5, 0}));

TEST(MinutesPerDayWindow, KeepsFourteenDaysOnly) {
    std::vector<Timed> answers;
    // Newest first, back to 19 days ago, so the six oldest must fall outside the window.
    for (int d = 0; d < 20; ++d) answers.push_back({kMidnight - d * kDay + 12 * kHour, 0, 60});
    auto minutes = minutes_per_day(answers, kMidnight + 13 * kHour, 0);
    for (double m : minutes) EXPECT_DOUBLE_EQ(m, 1);
    // Today is one of the fourteen, hence 13: day 20522 since 1970 gives 20509.
    EXPECT_EQ(first_day_shown(kMidnight + 13 * kHour, 0), kMidnight / kDay - 13);
}

}  // namespace
}  // namespace quorin::progress
