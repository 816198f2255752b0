// SPDX-License-Identifier: Apache-2.0
#pragma once
// `test`: at scene start, puts the device identifier and the account name into the screen's
// "LogString", so a parent or teacher can read them out to support.
#include <string>

#include "account/account_component.h"

namespace quorin::account {

class test : public AccountComponent {
public:
    QUORIN_COMPONENT(test)

    std::string ownaccount;

    void on_start() override;
    void describe(Members& m) override;
};

}  // namespace quorin::account
