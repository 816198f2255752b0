// SPDX-License-Identifier: Apache-2.0
#pragma once
// `json_logOut`: logs the current login out at the TW edition's service. Any reply forgets the
// remembered login and sends "Quit"; a failed request sends "Network" and keeps it.
#include <string>

#include "account/account_component.h"
#include "account/account_request.h"

namespace quorin::account {

class json_logOut : public AccountComponent {
public:
    QUORIN_COMPONENT(json_logOut)

    struct A {
        std::string code;
    };

    // Copied from the global texts "account" and "token" when the scene starts.
    std::string ownaccount;
    std::string owntoken;

    void Entertoken();
    Routine GetPhotost(std::string ownaccount, std::string owntoken);

    void on_start() override;
    void describe(Members& m) override;

private:
    std::string url = service_url(true, "/api/logout");
};

}  // namespace quorin::account
