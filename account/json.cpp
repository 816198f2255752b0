// SPDX-License-Identifier: Apache-2.0
#include "account/json.h"

#include "account/account_services.h"
#include "account/remembered_login.h"
#include "platform/core/engine.h"

namespace quorin::account {

namespace {
bool has_text_token(const nlohmann::json& reply) {
    const auto it = reply.find("token");
    // The type test must come before get_ref, which throws when the value is not a string.
    return it != reply.end() && it->is_string() && !it->get_ref<const std::string&>().empty();
}
}  // namespace

// The edition flag has to be set before this component is created; a later change does not reach
// `url`.
void json::on_create() { url = service_url(globals().get_bool("APPLanguageTW"), "/api/login"); }

void json::describe(Members& m) {
    m.operation("Enter", [this] { Enter(); });
    m.field("ownaccount", &ownaccount);
    m.field("owntime", &owntime);
    m.field("md5", &md5);
    m.field("owntoken", &owntoken);
}

void json::Enter() { start_routine(GetPhotos(ownaccount, owntime, md5), "GetPhotos"); }

// The parameters are taken by value so that the suspended routine keeps its own copies, whatever
// is written to the fields in the meantime.
Routine json::GetPhotos(std::string account, std::string time, std::string secret) {
    Form form;
    form.add("acc", account).add("time", time).add("secret", secret);
    form.add("dudid", device_identifier(engine())).add("ls", client_identifier());
    Reply reply = co_await exchange(engine(), url, form, "login");
    if (!reply.answered()) {
        send("Network");
        co_return;
    }
    A a;
    fill_record(reply.object, a, {{"code", &A::code}, {"token", &A::token}});
    if (const nlohmann::json* data = child_object(reply.object, "data")) read_text(*data, "phone", a.data.phone);
    switch (reply.code) {
        case 100:
            // A login without a token to keep is no login: nothing is stored.
            if (!has_text_token(reply.object)) {
                engine().log().write("login reply \"100\" has no text \"token\"");
                send("Network");
                co_return;
            }
            record_login(engine());
            // Both copies of the token are in place before "Correct" goes out, so whatever handles
            // the event can already use them.
            owntoken = a.token;
            globals().set("token", FsmValue(owntoken));
            send("Correct");
            co_return;
        // Each refusal sets its message first and then leaves the switch for the shared "Error"
        // below, so the text is ready when the event arrives.
        case 411: set_log_string("帳號錯誤，請重新輸入"); break;
        case 412: set_log_string("密碼錯誤，請重新輸入"); break;
        default: set_log_string("帳密錯誤，請重新輸入"); break;
    }
    send("Error");
}

}  // namespace quorin::account
