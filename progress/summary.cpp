// SPDX-License-Identifier: Apache-2.0
#include "progress/summary.h"

#include <algorithm>
#include <cmath>

namespace quorin::progress {

namespace {
constexpr std::int64_t kDayMs = 86'400'000;

std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
std::int64_t local_day(std::int64_t at_ms, std::int32_t offset) {
    return floor_div(at_ms + static_cast<std::int64_t>(offset) * 1000, kDayMs);
}
}  // namespace

int letter_index(const std::string& text) {
    if (text.size() != 1) return -1;
    const char c = text[0];
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return 26 + c - 'a';
    return -1;
}

std::string letter_at(int index) {
    return std::string(1, static_cast<char>(index < 26 ? 'A' + index : 'a' + index - 26));
}

std::vector<Confusion> confused_pairs(const std::vector<WrongCount>& wrong, std::size_t top) {
    std::map<std::pair<std::string, std::string>, int> pairs;
    for (const WrongCount& w : wrong) {
        if (letter_index(w.asked) < 0 || letter_index(w.given) < 0 || w.asked == w.given) continue;
        auto key = std::minmax(w.asked, w.given);
        pairs[{key.first, key.second}] += w.count;
    }
    std::vector<Confusion> out;
    for (const auto& [key, count] : pairs)
        if (count >= kConfusionsBeforeShown) out.push_back({key.first, key.second, count});
    std::stable_sort(out.begin(), out.end(), [](const Confusion& a, const Confusion& b) { return a.count > b.count; });
    if (out.size() > top) out.resize(top);
    return out;
}

std::string times_text(int count) { return std::to_string(count) + (count == 1 ? " time" : " times"); }

std::vector<DayMinutes> day_minutes(const Timed& a) {
    std::vector<DayMinutes> out;
    const double seconds = std::clamp(a.seconds, 0.0, kLongestAnswer);
    std::int64_t end = a.at_ms + static_cast<std::int64_t>(a.utc_offset) * 1000;  // local wall-clock ms
    const std::int64_t begin = end - static_cast<std::int64_t>(std::llround(seconds * 1000));
    while (begin < end) {
        const std::int64_t day = floor_div(end - 1, kDayMs);
        const std::int64_t from = std::max(begin, day * kDayMs);
        out.push_back({day, static_cast<double>(end - from) / 60000.0});
        end = from;
    }
    return out;
}

std::array<double, kDaysShown> minutes_shown(const std::vector<DayMinutes>& days, std::int64_t now_ms,
                                             std::int32_t utc_offset) {
    std::array<double, kDaysShown> minutes{};
    const std::int64_t today = local_day(now_ms, utc_offset);
    for (const DayMinutes& d : days) {
        const std::int64_t slot = kDaysShown - 1 - (today - d.day);
        if (slot >= 0 && slot < kDaysShown) minutes[static_cast<std::size_t>(slot)] += d.minutes;
    }
    return minutes;
}

std::array<double, kDaysShown> minutes_per_day(const std::vector<Timed>& answers, std::int64_t now_ms,
                                               std::int32_t utc_offset) {
    std::vector<DayMinutes> days;
    for (const Timed& a : answers)
        for (const DayMinutes& d : day_minutes(a)) days.push_back(d);
    return minutes_shown(days, now_ms, utc_offset);
}

std::int64_t first_day_shown(std::int64_t now_ms, std::int32_t utc_offset) {
    return local_day(now_ms, utc_offset) - (kDaysShown - 1);
}

}  // namespace quorin::progress
