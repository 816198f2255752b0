#include "platform/device/date_time.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace quorin {
namespace {

constexpr std::int64_t days_to_unix_epoch = 719'162;  // 0001-01-01 .. 1970-01-01

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t days_from_civil(std::int64_t y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civil_from_days(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

std::int64_t floor_div(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

std::time_t unix_seconds_floor(std::int64_t ticks, std::int32_t& fraction) {
    const std::int64_t rel = ticks - unix_epoch_ticks;
    const std::int64_t secs = floor_div(rel, ticks_per_second);
    fraction = static_cast<std::int32_t>(rel - secs * ticks_per_second);
    return static_cast<std::time_t>(secs);
}

bool local_tm(DateTime utc, std::tm& out, std::int32_t& fraction) {
    tzset();
    const std::time_t t = unix_seconds_floor(utc.ticks, fraction);
    return localtime_r(&t, &out) != nullptr;
}

}  // namespace

bool is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && is_leap_year(year) ? 29 : days[month - 1];
}

std::optional<DateTime> DateTime::from_civil(const CivilTime& c, DateTimeKind kind) {
    if (c.year < 1 || c.year > 9999 || c.month < 1 || c.month > 12 || c.day < 1 ||
        c.day > days_in_month(c.year, c.month) || c.hour < 0 || c.hour > 23 || c.minute < 0 ||
        c.minute > 59 || c.second < 0 || c.second > 59 || c.fraction < 0 ||
        c.fraction >= ticks_per_second)
        return std::nullopt;
    const std::int64_t days = days_from_civil(c.year, c.month, c.day) + days_to_unix_epoch;
    return DateTime{days * ticks_per_day + c.hour * ticks_per_hour + c.minute * ticks_per_minute +
                        c.second * ticks_per_second + c.fraction,
                    kind};
}

DateTime DateTime::from_unix_seconds(double seconds) {
    return {unix_epoch_ticks + std::llround(seconds * static_cast<double>(ticks_per_second)),
            DateTimeKind::utc};
}

CivilTime DateTime::civil() const {
    CivilTime c;
    const std::int64_t days = floor_div(ticks, ticks_per_day);
    std::int64_t rest = ticks - days * ticks_per_day;
    civil_from_days(days - days_to_unix_epoch, c.year, c.month, c.day);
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
    if (ticks > max_ticks) return std::nullopt;
    switch (bits >> 62) {
        case 0: return DateTime{ticks, DateTimeKind::unspecified};
        case 1: return DateTime{ticks, DateTimeKind::utc};
        default: return to_local(DateTime{ticks, DateTimeKind::utc});
    }
}

std::optional<std::int64_t> parse_int64(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (first == last || (*first != '-' && (*first < '0' || *first > '9'))) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last) return std::nullopt;
    return value;
}

DateTime to_local(DateTime utc) {
    std::tm t{};
    std::int32_t fraction = 0;
    if (!local_tm(utc, t, fraction)) return {utc.ticks, DateTimeKind::local};
    const CivilTime c{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, fraction};
    const auto local = DateTime::from_civil(c, DateTimeKind::local);
    return local ? *local : DateTime{utc.ticks, DateTimeKind::local};
}

DateTime to_utc(DateTime local) {
    tzset();
    const CivilTime c = local.civil();
    std::tm t = to_tm(c);
    const std::time_t secs = std::mktime(&t);
    return {unix_epoch_ticks + static_cast<std::int64_t>(secs) * ticks_per_second + c.fraction,
            DateTimeKind::utc};
}

std::string time_zone_name(DateTime utc) {
    std::tm t{};
    std::int32_t fraction = 0;
    if (!local_tm(utc, t, fraction) || !t.tm_zone) return "UTC";
    return t.tm_zone;
}

long utc_offset_seconds(DateTime utc) {
    std::tm t{};
    std::int32_t fraction = 0;
    return local_tm(utc, t, fraction) ? t.tm_gmtoff : 0;
}

std::optional<DateTime> parse_iso8601_utc(const std::string& text) {
    CivilTime c;
    int consumed = 0;
    char sep = 0;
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
    return DateTime{value->ticks - offset, DateTimeKind::utc};
}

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

std::tm to_tm(const CivilTime& c) {
    std::tm t{};
    t.tm_year = c.year - 1900;
    t.tm_mon = c.month - 1;
    t.tm_mday = c.day;
    t.tm_hour = c.hour;
    t.tm_min = c.minute;
    t.tm_sec = c.second;
    t.tm_isdst = -1;
    return t;
}

}  // namespace quorin
