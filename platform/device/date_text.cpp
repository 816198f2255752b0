// SPDX-License-Identifier: Apache-2.0
#include "platform/device/date_text.h"

#include <langinfo.h>
#include <locale.h>
#include <time.h>

#include <cctype>
#include <ctime>

namespace quorin {
namespace {

// Formats and reads dates through one C library locale and a list of patterns made in the
// constructor. format uses the first pattern, while parse tries them in order and lets
// DateTime::from_civil judge the fields.
locale_t as_locale(const std::shared_ptr<void>& p) { return static_cast<locale_t>(p.get()); }

// Turns "%d/%m/%y" into "%d/%m/%Y", and "%D" into its spelled-out form with a long year. Stepping
// over whole pairs keeps the "y" in "%%y" literal.
std::string widen_years(std::string pattern) {
    for (std::size_t i = 0; i + 1 < pattern.size(); ++i) {
        if (pattern[i] != '%') continue;
        if (pattern[i + 1] == 'y') pattern[i + 1] = 'Y';
        else if (pattern[i + 1] == 'D') pattern.replace(i, 2, "%m/%d/%Y");
        ++i;  // skip the conversion letter (also "%%")
    }
    return pattern;
}

// With the day of the year and of the week, which the locale's formats may print.
std::tm full_tm(DateTime value) {
    const CivilTime c = value.civil();
    std::tm t = to_tm(c);
    const auto jan1 = DateTime::from_civil({c.year, 1, 1});
    // Counted from 0, so 1 January gives 0.
    t.tm_yday = static_cast<int>((value.ticks - jan1->ticks) / ticks_per_day);
    t.tm_wday = static_cast<int>((value.ticks / ticks_per_day + 1) % 7);  // 0001-01-01 was a Monday
    return t;
}

}  // namespace

DateTextFormat::DateTextFormat(const std::string& locale_name) {
    locale_t loc = newlocale(LC_TIME_MASK, locale_name.c_str(), static_cast<locale_t>(nullptr));
    if (!loc) {
        found_ = false;
        loc = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
    }
    // Copies of the format share the locale, and the last one frees it.
    locale_ = std::shared_ptr<void>(loc, [](void* p) { if (p) freelocale(static_cast<locale_t>(p)); });

    const std::string date = widen_years(nl_langinfo_l(D_FMT, loc));
    const std::string time = nl_langinfo_l(T_FMT, loc);
    // The general form must stay first, since pattern() returns the front.
    patterns_ = {date + " " + time, date,
                 "%Y-%m-%d %H:%M:%S", "%Y-%m-%dT%H:%M:%S", "%Y-%m-%d",
                 "%Y/%m/%d %H:%M:%S", "%Y/%m/%d"};
}

std::string DateTextFormat::format(DateTime value) const {
    const std::tm t = full_tm(value);
    char buf[256];
    // Text that does not fit the buffer gives a count of 0, hence an empty string.
    const std::size_t n = strftime_l(buf, sizeof buf, pattern().c_str(), &t, as_locale(locale_));
    return std::string(buf, n);
}

std::optional<DateTime> DateTextFormat::parse(std::string_view text) const {
    std::size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    const std::string trimmed(text.substr(b, e - b));
    if (trimmed.empty()) return std::nullopt;

    for (const std::string& pattern : patterns_) {
        // Fresh for each pattern, so that fields filled by a failed match do not leak into the
        // next; the day starts at 1 because 0 is not a valid day.
        std::tm t{};
        t.tm_mday = 1;
        const char* end = strptime_l(trimmed.c_str(), pattern.c_str(), &t, as_locale(locale_));
        // The whole text must be used up, so a date-only pattern does not accept a text with a
        // time after it.
        if (!end || *end != '\0') continue;
        // strptime accepts 31 February; from_civil does not.
        const auto value = DateTime::from_civil(
            {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec});
        if (value) return value;
    }
    return std::nullopt;
}

}  // namespace quorin
