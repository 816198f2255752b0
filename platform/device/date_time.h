// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <ctime>
// Date and time as 100-ns ticks since 0001-01-01 00:00:00 (proleptic Gregorian calendar),
// the packed 64-bit date value, and conversions to and from the device's local time.
#include <cstdint>
#include <optional>
#include <string>

namespace quorin {

inline constexpr std::int64_t ticks_per_second = 10'000'000;
inline constexpr std::int64_t ticks_per_minute = 60 * ticks_per_second;
inline constexpr std::int64_t ticks_per_hour = 60 * ticks_per_minute;
inline constexpr std::int64_t ticks_per_day = 24 * ticks_per_hour;
inline constexpr std::int64_t unix_epoch_ticks = 621'355'968'000'000'000;  // 1970-01-01
inline constexpr std::int64_t max_ticks = 3'155'378'975'999'999'999;      // 9999-12-31 end

enum class DateTimeKind { unspecified, utc, local };

// Calendar fields; fraction is the ticks below one second (0 .. 9 999 999).
struct CivilTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    std::int32_t fraction = 0;
    bool operator==(const CivilTime&) const = default;
};

struct DateTime {
    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::unspecified;

    // nullopt for fields out of range (month 13, 31 February, year 0 or 10000, ...).
    static std::optional<DateTime> from_civil(const CivilTime& civil,
                                              DateTimeKind kind = DateTimeKind::unspecified);
    CivilTime civil() const;
    // Seconds since 1970-01-01 00:00:00 of the same wall clock (no zone conversion).
    double unix_seconds() const;
    DateTime plus_ticks(std::int64_t t) const { return {ticks + t, kind}; }

    bool operator==(const DateTime&) const = default;
};

// Packed date value: ticks in bits 0-61, kind in bits 62-63 (01 UTC, 10 local, 00 unspecified).
// A local time is stored as its UTC ticks, as readers expect to get the instant back.
std::int64_t to_packed(DateTime value);
// nullopt when the ticks are beyond 9999-12-31. A local value comes back in the current zone.
std::optional<DateTime> from_packed(std::int64_t packed);

// Local time through the C library (TZ and the system zone database).
DateTime to_local(DateTime utc);
// The fields of a civil time for the C library (day of year and week left 0, DST unknown).
std::tm to_tm(const CivilTime& c);
DateTime to_utc(DateTime local);  // an ambiguous or skipped wall time is resolved by mktime
// Zone abbreviation ("CST", "UTC") and offset east of UTC in seconds at that instant.
std::string time_zone_name(DateTime utc);
long utc_offset_seconds(DateTime utc);

// "2024-01-01T00:00:00Z" style reading and writing for the driver and logs (UTC, whole or
// fractional seconds, a trailing Z or +hh:mm offset).
std::optional<DateTime> parse_iso8601_utc(const std::string& text);
std::string format_iso8601_utc(DateTime utc);

}  // namespace quorin
