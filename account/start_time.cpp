// SPDX-License-Identifier: Apache-2.0
#include "account/start_time.h"

#include "platform/compat/charconv.h"

#include "account/account_services.h"
#include "account/remembered_login.h"
#include "platform/core/engine.h"
#include "platform/device/date_text.h"
#include "platform/device/device_clock.h"
#include "platform/store/preferences.h"

namespace quorin::account {

namespace {
std::string number_text(double v) {
    char buf[64];
    // to_chars gives the shortest text that reads back as the same number and ignores the locale,
    // so 1.5 is logged as "1.5".
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}
}  // namespace

void StartTime::on_start() {
    Preferences& prefs = preferences(engine());
    if (globals().get_bool("APPLanguageTW") || !prefs.has(kStartTime)) {
        send("Token");
        return;
    }
    const std::string stored_text = prefs.get_text(kStartTime);
    std::optional<DateTime> stored = from_packed_text(stored_text);
    if (!stored) {
        // Kept as it is: the token check asks the service and rewrites it on success.
        engine().log().write("StartTime is not a packed date value; asking the service");
        send("Token");
        return;
    }
    const DateTextFormat& text = date_text_format(engine());
    const DateTime now = device_clock(engine()).now_utc();
    // Both times are UTC, so a change of the device's time zone does not alter the difference.
    const std::int64_t elapsed = now.ticks - stored->ticks;
    Log& log = engine().log();
    log.write("上次登錄時間" + text.format(*stored));
    log.write("這次登錄時間" + text.format(now));
    log.write("時間差" + number_text(static_cast<double>(elapsed) / static_cast<double>(ticks_per_minute)));
    // Days are compared as fractions here, unlike the whole days in DateTimep: exactly 90 days
    // still pass, while 90 days and 12 hours make 90.5 and ask the service.
    if (static_cast<double>(elapsed) / static_cast<double>(ticks_per_day) <= kTrustedDays) {
        log.write("時間未超過");
        send("Correct");
    } else {
        send("Token");
    }
}

}  // namespace quorin::account
