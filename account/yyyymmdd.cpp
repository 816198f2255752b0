// SPDX-License-Identifier: Apache-2.0
#include "account/yyyymmdd.h"

#include "account/account_services.h"
#include "platform/device/date_text.h"

namespace quorin::account {

void yyyymmdd::Judge() {
    if (std::optional<DateTime> d = date_text_format(engine()).parse(strDate)) {
        dtDate = *d;
        send("correct");
    } else {
        send("wrong");
    }
}

void yyyymmdd::describe(Members& m) {
    m.operation("Judge", [this] { Judge(); });
    m.field("strDate", &strDate);
}

}  // namespace quorin::account
