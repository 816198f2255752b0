// SPDX-License-Identifier: Apache-2.0
#include "account/date_timep.h"

#include "account/account_services.h"
#include "account/remembered_login.h"
#include "platform/core/engine.h"
#include "platform/device/date_text.h"
#include "platform/device/device_clock.h"
#include "platform/device/network.h"
#include "platform/device/permissions.h"
#include "platform/store/preferences.h"

namespace quorin::account {

void DateTimep::on_start() {
    Permissions& p = permissions(engine());
    if (!p.has(microphone_permission)) p.request(microphone_permission);
    dateTimeTextNow = date_text_format(engine()).format(device_clock(engine()).now_local());
    if (network_status(engine()).reachability() != NetworkReachability::none) Net();
    else noNet();
}

void DateTimep::Net() {
    Preferences& prefs = preferences(engine());
    prefs.set_text(kKeydateTimeText, dateTimeTextNow);
    prefs.save();
}

void DateTimep::noNet() {
    dateTimeTextBefore = preferences(engine()).get_text(kKeydateTimeText);
    // With no earlier date there is nothing to count from, so no logout is sent.
    if (dateTimeTextBefore.empty()) {
        engine().log().write("np");
        return;
    }
    const DateTextFormat& text = date_text_format(engine());
    // The current time is read back from its text too, so both dates have the precision of the
    // same format.
    std::optional<DateTime> now = text.parse(dateTimeTextNow);
    std::optional<DateTime> before = text.parse(dateTimeTextBefore);
    if (!now || !before) {
        // E.g. the language settings changed since it was written; the next start with a
        // connection writes it anew, so nothing is deleted here.
        engine().log().write("KeydateTimeText cannot be read as a date; offline days not counted");
        return;
    }
    DateTimeNow = *now;
    DateTimeBefore = *before;
    const std::int64_t dayCount = (DateTimeNow.ticks - DateTimeBefore.ticks) / ticks_per_day;  // toward zero
    engine().log().write("dayCount: " + std::to_string(dayCount));
    // Only whole days count: 180 days and 23 hours give 180 and pass, while 181 full days send
    // "logout". A stored date later than now gives zero or less and passes as well.
    if (dayCount > kOfflineDays) {
        // Deleting the text first means the next offline start finds none and stops at "np"
        // instead of sending "logout" again.
        deletall();
        send("logout");
    }
}

void DateTimep::deletall() {
    Preferences& prefs = preferences(engine());
    prefs.delete_key(kKeydateTimeText);
    prefs.save();
}

void DateTimep::describe(Members& m) {
    m.operation("Net", [this] { Net(); });
    m.operation("noNet", [this] { noNet(); });
    m.operation("deletall", [this] { deletall(); });
}

}  // namespace quorin::account
