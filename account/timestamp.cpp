// SPDX-License-Identifier: Apache-2.0
#include "account/timestamp.h"

#include <cstdio>
#include <limits>

#include "account/account_services.h"
#include "platform/core/engine.h"
#include "platform/core/parse_int.h"
#include "platform/device/device_clock.h"

namespace quorin::account {

namespace {
constexpr std::int64_t kZeroHourTicks = unix_epoch_ticks + 8 * ticks_per_hour;  // 1970-01-01 08:00:00

DateTime local_epoch() { return to_local(DateTime{unix_epoch_ticks, DateTimeKind::utc}); }
}  // namespace

std::int32_t timestamp::GetTimeStamp(DateTime dt) {
    const std::int64_t diff = dt.ticks - kZeroHourTicks;
    std::int64_t seconds = diff / ticks_per_second;
    std::int64_t rest = diff % ticks_per_second;  // same sign as diff
    // Division truncates toward zero, so a negative rest is moved up to make the rounding below
    // work alike on both sides of zero. For -2.5 s, seconds -2 and rest -5000000 become -3 and
    // 5000000; the half then goes to the even -2, just as 2.5 goes to 2.
    if (rest < 0) {
        rest += ticks_per_second;
        --seconds;
    }
    // Now diff = seconds + rest / 1e7 with 0 <= rest < 1e7: round half to even.
    if (rest * 2 > ticks_per_second || (rest * 2 == ticks_per_second && seconds % 2 != 0)) ++seconds;
    // The limits are tested on the 64-bit count, before the cast could lose bits.
    if (seconds > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (seconds < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(seconds);
}

DateTime timestamp::GetDateTime(std::int32_t timeStamp) {
    return local_epoch().plus_ticks(static_cast<std::int64_t>(timeStamp) * ticks_per_second);
}

std::optional<DateTime> timestamp::GetDateTime(const std::string& timeStamp) {
    // Seven zeros turn seconds into ticks without a multiplication that could overflow: "1"
    // becomes 10000000.
    std::optional<std::int64_t> ticks = parse_int<std::int64_t>(timeStamp + "0000000");
    if (!ticks) return std::nullopt;
    const DateTime epoch = local_epoch();
    // The epoch is moved to the other side of each comparison because adding it to a huge count
    // could overflow.
    if (*ticks > max_ticks - epoch.ticks || *ticks < -epoch.ticks) return std::nullopt;
    return epoch.plus_ticks(*ticks);
}

void timestamp::stamp() {
    const DateTime now = device_clock(engine()).now_local();
    mtimestamp = GetTimeStamp(now);
    const CivilTime c = now.civil();
    // Hours 0 and 12 both show as 12, and 15 shows as 3. Only the log text uses this; mtimestamp
    // comes from the full time.
    const int hour12 = c.hour % 12 == 0 ? 12 : c.hour % 12;
    char when[32];
    std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, hour12, c.minute,
                  c.second);
    engine().log().write("获取当前时间的时间戳 = " + std::string(when) + " -> " + std::to_string(mtimestamp));
}

void timestamp::describe(Members& m) {
    m.operation("stamp", [this] { stamp(); });
    m.field("mtimestamp", &mtimestamp);
}

}  // namespace quorin::account
