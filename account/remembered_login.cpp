// SPDX-License-Identifier: Apache-2.0
#include "account/remembered_login.h"

#include "account/account_services.h"
#include "platform/core/engine.h"
#include "platform/core/parse_int.h"
#include "platform/device/device_clock.h"
#include "platform/store/preferences.h"

namespace quorin::account {

// The kind is set to UTC whatever the argument carries, so the caller must pass UTC ticks.
std::string packed_text(DateTime utc) { return std::to_string(to_packed({utc.ticks, DateTimeKind::utc})); }

std::optional<DateTime> from_packed_text(const std::string& text) {
    std::optional<std::int64_t> packed = parse_int<std::int64_t>(text);
    if (!packed) return std::nullopt;
    std::optional<DateTime> value = from_packed(*packed);
    if (!value) return std::nullopt;
    // A local value is converted, not just relabelled, so that subtracting it from a UTC time
    // gives the real time elapsed.
    if (value->kind == DateTimeKind::local) return DateTime{to_utc(*value).ticks, DateTimeKind::utc};
    return DateTime{value->ticks, DateTimeKind::utc};  // an unmarked value is taken as UTC
}

void record_login(Engine& engine) {
    Preferences& prefs = preferences(engine);
    const std::string text = packed_text(device_clock(engine).now_utc());
    prefs.set_text(kStartTime, text);
    engine.log().write("紀錄登錄時間" + text);
    prefs.set_int(kSaveAccount, 1);
    prefs.save();
}

void forget_login(Engine& engine) {
    Preferences& prefs = preferences(engine);
    prefs.delete_key(kStartTime);
    // The key is kept with the value 2; the token check compares with 1 only.
    prefs.set_int(kSaveAccount, 2);
    prefs.save();
}

}  // namespace quorin::account
