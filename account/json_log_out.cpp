// SPDX-License-Identifier: Apache-2.0
#include "account/json_log_out.h"

#include "account/remembered_login.h"
#include "platform/core/engine.h"

namespace quorin::account {

void json_logOut::on_start() {
    ownaccount = globals().get_text("account");
    owntoken = globals().get_text("token");
}

void json_logOut::describe(Members& m) {
    m.operation("Entertoken", [this] { Entertoken(); });
    m.field("ownaccount", &ownaccount);
    m.field("owntoken", &owntoken);
}

void json_logOut::Entertoken() { start_routine(GetPhotost(ownaccount, owntoken), "GetPhotost"); }

Routine json_logOut::GetPhotost(std::string account, std::string token) {
    Form form;
    form.add("acc", account).add("token", token);
    Reply reply = co_await exchange(engine(), url, form, "logout");
    if (!reply.answered()) {
        send("Network");
        co_return;
    }
    // Done before the event, so that whatever handles "Quit" already finds the login forgotten.
    forget_login(engine());
    send("Quit");
}

}  // namespace quorin::account
