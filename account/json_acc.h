// SPDX-License-Identifier: Apache-2.0
#pragma once
// `json_acc`: sends the child's profile to the TW edition's service. "Correct" on code 100,
// "Error" on any other, "Network" when the request failed. Nothing is stored.
#include <string>

#include "account/account_component.h"
#include "account/account_request.h"

namespace quorin::account {

class json_acc : public AccountComponent {
public:
    QUORIN_COMPONENT(json_acc)

    struct A {
        std::string code;
    };

    std::string ownschool;
    std::string ownuname;
    std::string ownbdate;
    std::string ownphone;
    std::string ownaccount;
    std::string owntoken;

    void Information();
    Routine GetPhotos(std::string ownschool, std::string ownuname, std::string ownbdate, std::string ownphone,
                      std::string ownaccount, std::string owntoken);

    void describe(Members& m) override;

private:
    std::string url = service_url(true, "/index.php/api/regAcc");
};

}  // namespace quorin::account
