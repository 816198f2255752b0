// SPDX-License-Identifier: Apache-2.0
#include "account/test_label.h"

#include "account/account_services.h"
#include "platform/core/engine.h"

namespace quorin::account {

void test::on_start() {
    const std::string& id = device_identifier(engine());
    set_log_string("ID:" + id + "帳號:" + ownaccount);
    engine().log().write(id);
}

void test::describe(Members& m) { m.field("ownaccount", &ownaccount); }

}  // namespace quorin::account
