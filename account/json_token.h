// SPDX-License-Identifier: Apache-2.0
#pragma once
// `json_token`: asks the service whether this device's login is still valid. Sends "Correct"
// or "Quit"; when the service cannot be asked, the remembered login ("SaveAccount" 1) decides.
#include <string>

#include "account/account_component.h"
#include "account/account_request.h"

namespace quorin::account {

class json_token : public AccountComponent {
public:
    QUORIN_COMPONENT(json_token)

    struct A {
        std::string code;
        std::string token;
        std::string acc;
    };

    void Entertoken();
    Routine GetPhotost();

    void on_create() override;
    void describe(Members& m) override;

private:
    std::string url = service_url(false, "/api/chkToken");
};

}  // namespace quorin::account
