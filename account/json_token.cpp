// SPDX-License-Identifier: Apache-2.0
#include "account/json_token.h"

#include "account/account_services.h"
#include "account/remembered_login.h"
#include "platform/core/engine.h"
#include "platform/store/preferences.h"

namespace quorin::account {

void json_token::on_create() { url = service_url(globals().get_bool("APPLanguageTW"), "/api/chkToken"); }

void json_token::describe(Members& m) { m.operation("Entertoken", [this] { Entertoken(); }); }

void json_token::Entertoken() { start_routine(GetPhotost(), "GetPhotost"); }

Routine json_token::GetPhotost() {
    Form form;
    form.add("dudid", device_identifier(engine())).add("ls", client_identifier());
    Reply reply = co_await exchange(engine(), url, form, "token check");
    // Without a stored "SaveAccount" the default 0 leads to "Quit", just as the forgotten value 2
    // does.
    if (!reply.answered()) {
        // Nothing is written: a remembered login stays remembered while the service is away.
        send(preferences(engine()).get_int(kSaveAccount, 0) == 1 ? "Correct" : "Quit");
        co_return;
    }
    A a;
    fill_record(reply.object, a, {{"code", &A::code}, {"token", &A::token}, {"acc", &A::acc}});
    // Both codes count as a valid login. Recording it writes a new "StartTime", so the 90 days
    // that StartTime allows begin again.
    if (reply.code == 100 || reply.code == 101) {
        record_login(engine());
        globals().set("token", FsmValue(a.token));
        globals().set("account", FsmValue(a.acc));
        send("Correct");
        co_return;
    }
    forget_login(engine());
    // Other codes leave "LogString" as it was.
    if (reply.code == 421) set_log_string("已有其他使用者登入此帳號");
    send("Quit");
}

}  // namespace quorin::account
