// SPDX-License-Identifier: Apache-2.0
#include "platform/device/date_time.h"

#include "tests/platform/device/tz_guard.h"

#include <gtest/gtest.h>

namespace quorin {
namespace {

using testing_device::TzGuard;

// Checks the date type, which counts ticks of 100 nanoseconds from the start of year 1 and carries
// a kind: utc, local or unspecified. Civil fields, the packed 64-bit form, local time and ISO 8601
// text are each converted to and from it. Tests of local time set the zone through TzGuard before
// converting. This helper dereferences unchecked, so it must be given only fields that form a real
// date.
DateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int fraction = 0) {
    return *DateTime::from_civil({y, mo, d, h, mi, s, fraction}, DateTimeKind::utc);
}

TEST(DateTime, PackedValueOfNewYear2024) {
    // The kind sits in the top two bits and the ticks below. UTC sets bit 62, so the value is
    // 4611686018427387904 + 638396640000000000.
    EXPECT_EQ(to_packed(utc(2024, 1, 1)), 5250082658427387904);
    const auto back = from_packed(5250082658427387904);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, utc(2024, 1, 1));
    EXPECT_EQ(back->kind, DateTimeKind::utc);
}

TEST(DateTime, CivilFieldsRoundTrip) {
    const CivilTime cases[] = {
        {1, 1, 1, 0, 0, 0, 0},         {1970, 1, 1, 0, 0, 0, 0},      {2000, 2, 29, 12, 30, 45, 1},
        {2024, 12, 31, 23, 59, 59, 9'999'999}, {1900, 3, 1, 1, 2, 3, 4}, {9999, 12, 31, 23, 59, 59, 9'999'999},
    };
    for (const auto& c : cases) {
        const auto t = DateTime::from_civil(c);
        ASSERT_TRUE(t) << c.year;
        EXPECT_EQ(t->civil(), c) << c.year << "-" << c.month << "-" << c.day;
    }
    EXPECT_EQ(DateTime::from_civil({1, 1, 1})->ticks, 0);
    EXPECT_EQ(DateTime::from_civil({1970, 1, 1})->ticks, unix_epoch_ticks);
    // The last tick of year 9999 is the largest accepted value, and year 1 starts at 0.
    EXPECT_EQ(DateTime::from_civil({9999, 12, 31, 23, 59, 59, 9'999'999})->ticks, max_ticks);
}

// 1900 is divisible by 100 but not by 400, so it has no 29 February. A second of 60 is refused, as
// is a fraction of 10'000'000, which would be a whole second.
TEST(DateTime, ImpossibleFieldsAreRejected) {
    const CivilTime cases[] = {
        {2023, 2, 29}, {1900, 2, 29}, {2024, 13, 1}, {2024, 0, 1}, {2024, 4, 31}, {0, 1, 1},
        {10000, 1, 1}, {2024, 1, 1, 24}, {2024, 1, 1, 0, 60}, {2024, 1, 1, 0, 0, 60},
        {2024, 1, 1, 0, 0, 0, 10'000'000}, {2024, 1, 0},
    };
    for (const auto& c : cases) EXPECT_FALSE(DateTime::from_civil(c)) << c.year << "-" << c.month << "-" << c.day;
}

TEST(DateTime, PackedKindsAndRange) {
    // A small number leaves both kind bits clear, which reads as unspecified.
    EXPECT_EQ(from_packed(42)->kind, DateTimeKind::unspecified);
    EXPECT_EQ(from_packed(42)->ticks, 42);
    // The kind bits are valid here, but the ticks are one beyond the maximum.
    EXPECT_FALSE(from_packed((std::int64_t{1} << 62) | (max_ticks + 1)));
    EXPECT_FALSE(from_packed(-1));  // every bit set: ticks beyond year 9999
    TzGuard tz("CST-8");
    const DateTime local = to_local(utc(2024, 1, 1));
    const std::int64_t packed = to_packed(local);
    EXPECT_LT(packed, 0);  // bit 63 marks local time
    EXPECT_EQ(*from_packed(packed), local);
}

TEST(DateTime, LocalTimeThroughTheCLibrary) {
    {
        TzGuard tz("CST-8");  // UTC+8, no daylight saving
        // Adding 8 hours to 20:30 passes midnight, so the day changes too; the 5 ticks of fraction
        // survive.
        const DateTime local = to_local(utc(2024, 1, 1, 20, 30, 0, 5));
        EXPECT_EQ(local.kind, DateTimeKind::local);
        EXPECT_EQ(local.civil(), (CivilTime{2024, 1, 2, 4, 30, 0, 5}));
        EXPECT_EQ(to_utc(local), utc(2024, 1, 1, 20, 30, 0, 5));
        EXPECT_EQ(time_zone_name(utc(2024, 1, 1)), "CST");
        EXPECT_EQ(utc_offset_seconds(utc(2024, 1, 1)), 8 * 3600);
    }
    {
        // POSIX zone rules: daylight saving runs from the second Sunday in March to the first in
        // November. Noon UTC is thus 7 in January and 8 in July.
        TzGuard tz("EST5EDT,M3.2.0,M11.1.0");
        EXPECT_EQ(to_local(utc(2024, 1, 15, 12)).civil().hour, 7);
        EXPECT_EQ(to_local(utc(2024, 7, 15, 12)).civil().hour, 8);
        EXPECT_EQ(time_zone_name(utc(2024, 7, 15)), "EDT");
        EXPECT_EQ(utc_offset_seconds(utc(2024, 1, 15)), -5 * 3600);
    }
}

TEST(DateTime, Iso8601) {
    EXPECT_EQ(parse_iso8601_utc("2024-01-01T00:00:00Z"), utc(2024, 1, 1));
    // Without a zone the text counts as UTC, and .5 becomes 5,000,000 ticks.
    EXPECT_EQ(parse_iso8601_utc("2024-01-01 08:00:01.5"), utc(2024, 1, 1, 8, 0, 1, 5'000'000));
    EXPECT_EQ(parse_iso8601_utc("2024-01-01T08:00:00+08:00"), utc(2024, 1, 1));
    // The offset is subtracted: 19:00 plus 5 hours is midnight of the next day.
    EXPECT_EQ(parse_iso8601_utc("2023-12-31T19:00:00-05:00"), utc(2024, 1, 1));
    for (const char* bad : {"", "2024-01-01", "2024-02-30T00:00:00Z", "2024-01-01T00:00:00+8",
                            "2024-01-01T00:00:00Zjunk", "2024-01-01X00:00:00Z", "2024-01-01T00:00:00."})
        EXPECT_FALSE(parse_iso8601_utc(bad)) << bad;
    EXPECT_EQ(format_iso8601_utc(utc(2024, 1, 1)), "2024-01-01T00:00:00Z");
    // A non-zero fraction is written with seven digits; a zero one is left out.
    EXPECT_EQ(format_iso8601_utc(utc(2024, 1, 1, 8, 0, 1, 5'000'000)), "2024-01-01T08:00:01.5000000Z");
}

}  // namespace
}  // namespace quorin
