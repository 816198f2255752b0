// SPDX-License-Identifier: Apache-2.0
#include "platform/device/date_time.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace quorin {
namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, ticks_per_second>>;
// Converts between tick counts from 0001-01-01, calendar fields, local time, a packed integer and
// ISO 8601 text. from_civil is the gate for calendar fields: the parser and to_local both pass
// through it, so impossible dates stop there. Local time goes through the C library, whose whole
// seconds since 1970 are split from the tick fraction before the call and joined with it
// afterwards.
constexpr std::chrono::sys_days first_day{std::chrono::year{1} / 1 / 1};  // tick 0

std::chrono::year_month_day civil_date(const CivilTime& c) {
    return std::chrono::year{c.year} / c.month / c.day;
}

// Rounds down, not towards zero, so the fraction is not negative before 1970: one tick before the
// epoch is second -1 with a fraction of ticks_per_second - 1.
std::time_t unix_seconds_floor(std::int64_t ticks, std::int32_t& fraction) {
    const Ticks rel{ticks - unix_epoch_ticks};
    const auto secs = std::chrono::floor<std::chrono::seconds>(rel);
    fraction = static_cast<std::int32_t>((rel - secs).count());
    return static_cast<std::time_t>(secs.count());
}

bool local_tm(DateTime utc, std::tm& out, std::int32_t& fraction) {
    // localtime_r need not look at the TZ setting itself, so it is read here.
    tzset();
    const std::time_t t = unix_seconds_floor(utc.ticks, fraction);
    return localtime_r(&t, &out) != nullptr;
}

}  // namespace

// Gives nullopt for any field out of range. The calendar check catches days such as 30 February,
// and second 60 is refused too.
std::optional<DateTime> DateTime::from_civil(const CivilTime& c, DateTimeKind kind) {
    if (c.year < 1 || c.year > 9999 || c.month < 1 || c.month > 12 || c.day < 1 ||
        !civil_date(c).ok() || c.hour < 0 || c.hour > 23 || c.minute < 0 ||
        c.minute > 59 || c.second < 0 || c.second > 59 || c.fraction < 0 ||
        c.fraction >= ticks_per_second)
        return std::nullopt;
    const std::int64_t days = (std::chrono::sys_days{civil_date(c)} - first_day).count();
    return DateTime{days * ticks_per_day + c.hour * ticks_per_hour + c.minute * ticks_per_minute +
                        c.second * ticks_per_second + c.fraction,
                    kind};
}

CivilTime DateTime::civil() const {
    CivilTime c;
    const auto days = std::chrono::floor<std::chrono::days>(Ticks{ticks});
    // What is left after whole days; each step below takes out the larger unit and passes the
    // remainder on.
    std::int64_t rest = (Ticks{ticks} - days).count();
    const std::chrono::year_month_day date{first_day + days};
    c.year = static_cast<int>(date.year());
    c.month = static_cast<int>(static_cast<unsigned>(date.month()));
    c.day = static_cast<int>(static_cast<unsigned>(date.day()));
    c.hour = static_cast<int>(rest / ticks_per_hour);
    rest %= ticks_per_hour;
    c.minute = static_cast<int>(rest / ticks_per_minute);
    rest %= ticks_per_minute;
    c.second = static_cast<int>(rest / ticks_per_second);
    c.fraction = static_cast<std::int32_t>(rest % ticks_per_second);
    return c;
}

double DateTime::unix_seconds() const {
    return static_cast<double>(ticks - unix_epoch_ticks) / static_cast<double>(ticks_per_second);
}

// The two top bits hold the kind: 00 unspecified, 01 UTC, 10 local. A local value is stored as its
// UTC moment, so it reads back as the same moment under another time zone.
std::int64_t to_packed(DateTime value) {
    switch (value.kind) {
        case DateTimeKind::utc: return value.ticks | (std::int64_t{1} << 62);
        case DateTimeKind::local:
            return static_cast<std::int64_t>(static_cast<std::uint64_t>(to_utc(value).ticks) |
                                             (std::uint64_t{1} << 63));
        case DateTimeKind::unspecified: break;
    }
    return value.ticks;
}

std::optional<DateTime> from_packed(std::int64_t packed) {
    const auto bits = static_cast<std::uint64_t>(packed);
    const std::int64_t ticks = static_cast<std::int64_t>(bits & ((std::uint64_t{1} << 62) - 1));
    // Checked after the kind bits are masked off, so that a tick count past the largest date is
    // not accepted.
    if (ticks > max_ticks) return std::nullopt;
    switch (bits >> 62) {
        case 0: return DateTime{ticks, DateTimeKind::unspecified};
        case 1: return DateTime{ticks, DateTimeKind::utc};
        // Values 2 and 3 both mean local; to_packed marks local with the top bit.
        default: return to_local(DateTime{ticks, DateTimeKind::utc});
    }
}

// If the library cannot convert, or the result falls outside the years 1 to 9999, the UTC ticks
// come back unchanged but marked local.
DateTime to_local(DateTime utc) {
    std::tm t{};
    std::int32_t fraction = 0;
    if (!local_tm(utc, t, fraction)) return {utc.ticks, DateTimeKind::local};
    const CivilTime c{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, fraction};
    const auto local = DateTime::from_civil(c, DateTimeKind::local);
    return local ? *local : DateTime{utc.ticks, DateTimeKind::local};
}

// Reads the fields as local time whatever the kind says. to_tm leaves the summer time flag open,
// so mktime decides whether it applies on that date; the fraction is added back because mktime
// knows only whole seconds.
DateTime to_utc(DateTime local) {
    tzset();
    const CivilTime c = local.civil();
    std::tm t = to_tm(c);
    const std::time_t secs = std::mktime(&t);
    return {unix_epoch_ticks + static_cast<std::int64_t>(secs) * ticks_per_second + c.fraction,
            DateTimeKind::utc};
}

// Depends on the moment given, since a zone may use different names in summer and winter.
std::string time_zone_name(DateTime utc) {
    std::tm t{};
    std::int32_t fraction = 0;
    if (!local_tm(utc, t, fraction) || !t.tm_zone) return "UTC";
    return t.tm_zone;
}

// Positive east of Greenwich, for the moment given; 0 when the conversion fails.
long utc_offset_seconds(DateTime utc) {
    std::tm t{};
    std::int32_t fraction = 0;
    return local_tm(utc, t, fraction) ? t.tm_gmtoff : 0;
}

std::optional<DateTime> parse_iso8601_utc(const std::string& text) {
    CivilTime c;
    int consumed = 0;
    char sep = 0;
    // Seven counts the six numbers and the separator; %n is not counted but tells where the rest
    // of the text begins.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &c.year, &c.month, &c.day, &sep,
                    &c.hour, &c.minute, &c.second, &consumed) != 7 ||
        (sep != 'T' && sep != 't' && sep != ' '))
        return std::nullopt;
    std::size_t i = static_cast<std::size_t>(consumed);
    if (i < text.size() && text[i] == '.') {
        std::int64_t scale = ticks_per_second;
        std::size_t digits = 0;
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits)
            if ((scale /= 10) > 0) c.fraction += static_cast<std::int32_t>((text[i] - '0') * scale);
        if (digits == 0) return std::nullopt;
    }
    std::int64_t offset = 0;
    const std::string zone = text.substr(i);
    // A text without a zone is taken as UTC.
    if (zone == "Z" || zone == "z" || zone.empty()) {
    } else {
        int hh = 0, mm = 0, n = 0;
        if ((zone[0] != '+' && zone[0] != '-') ||
            std::sscanf(zone.c_str() + 1, "%2d:%2d%n", &hh, &mm, &n) != 2 ||
            static_cast<std::size_t>(n) + 1 != zone.size() || hh > 23 || mm > 59)
            return std::nullopt;
        offset = (hh * ticks_per_hour + mm * ticks_per_minute) * (zone[0] == '+' ? 1 : -1);
    }
    const auto value = DateTime::from_civil(c, DateTimeKind::utc);
    if (!value) return std::nullopt;
    // The offset is how far the written time is ahead of UTC, so 12:00+08:00 becomes 04:00Z.
    return DateTime{value->ticks - offset, DateTimeKind::utc};
}

// Prints the fields as they are, without looking at the kind. A fraction appears only when it is
// not zero, padded to seven digits: one tick is ".0000001".
std::string format_iso8601_utc(DateTime utc) {
    const CivilTime c = utc.civil();
    char buf[48];
    if (c.fraction == 0)
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", c.year, c.month, c.day, c.hour,
                      c.minute, c.second);
    else
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%07dZ", c.year, c.month, c.day,
                      c.hour, c.minute, c.second, c.fraction);
    return buf;
}

// struct tm counts years from 1900 and months from 0. The day of the week and of the year stay 0
// here, so a caller that prints them must fill them in.
std::tm to_tm(const CivilTime& c) {
    std::tm t{};
    t.tm_year = c.year - 1900;
    t.tm_mon = c.month - 1;
    t.tm_mday = c.day;
    t.tm_hour = c.hour;
    t.tm_min = c.minute;
    t.tm_sec = c.second;
    // A negative value lets mktime work out whether summer time is in force.
    t.tm_isdst = -1;
    return t;
}

}  // namespace quorin
