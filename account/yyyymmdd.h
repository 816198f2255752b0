// SPDX-License-Identifier: Apache-2.0
#pragma once
// `yyyymmdd`: checks that `strDate` is a date text the device can read; sends "correct" or
// "wrong".
#include <string>

#include "account/account_component.h"
#include "platform/device/date_time.h"

namespace quorin::account {

class yyyymmdd : public AccountComponent {
public:
    QUORIN_COMPONENT(yyyymmdd)

    std::string strDate;

    void Judge();
    void describe(Members& m) override;

private:
    DateTime dtDate;
};

}  // namespace quorin::account
