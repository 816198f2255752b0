// SPDX-License-Identifier: Apache-2.0
#pragma once
// `json`: the login request. The login screen fills `ownaccount`, `owntime` and `md5` (the
// "secret" digest) and calls `Enter`; the screen's machine then gets "Correct", "Error" (with
// the message in "LogString") or "Network".
#include <string>

#include "account/account_component.h"
#include "account/account_request.h"

namespace quorin::account {

class json : public AccountComponent {
public:
    QUORIN_COMPONENT(json)

    struct B {
        std::string phone;  // carried by the reply; not used
    };
    struct A {
        std::string code;
        std::string token;
        B data;
    };

    std::string ownaccount;
    std::string owntime;
    std::string md5;
    std::string owntoken;  // from the last successful login

    void Enter();
    Routine GetPhotos(std::string ownaccount, std::string owntime, std::string md5);

    // Fixes the endpoint from "APPLanguageTW" once, when the component is created.
    void on_create() override;
    void describe(Members& m) override;

private:
    std::string url = service_url(false, "/api/login");
};

}  // namespace quorin::account
