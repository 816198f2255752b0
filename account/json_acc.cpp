// SPDX-License-Identifier: Apache-2.0
#include "account/json_acc.h"

#include "platform/core/engine.h"

namespace quorin::account {

void json_acc::describe(Members& m) {
    m.operation("Information", [this] { Information(); });
    m.field("ownschool", &ownschool);
    m.field("ownuname", &ownuname);
    m.field("ownbdate", &ownbdate);
    m.field("ownphone", &ownphone);
    m.field("ownaccount", &ownaccount);
    m.field("owntoken", &owntoken);
}

void json_acc::Information() {
    start_routine(GetPhotos(ownschool, ownuname, ownbdate, ownphone, ownaccount, owntoken), "GetPhotos");
}

// By-value parameters live in the routine itself and so survive the wait.
Routine json_acc::GetPhotos(std::string school, std::string uname, std::string bdate, std::string phone,
                            std::string account, std::string token) {
    Form form;
    form.add("school", school).add("acc", account).add("uname", uname);
    form.add("bdate", bdate).add("phone", phone).add("token", token);
    Reply reply = co_await exchange(engine(), url, form, "registration");
    if (!reply.answered()) {
        send("Network");
        co_return;
    }
    // The code alone decides; no other part of the reply is read, and no message is set for
    // "Error".
    send(reply.code == 100 ? "Correct" : "Error");
}

}  // namespace quorin::account
