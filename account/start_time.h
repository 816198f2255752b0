// SPDX-License-Identifier: Apache-2.0
#pragma once
// `StartTime`: at scene start, trusts a remembered login of the CN edition that is at most 90
// days old ("Correct"); otherwise asks for the token check ("Token"). The TW edition always
// asks.
#include "account/account_component.h"

namespace quorin::account {

class StartTime : public AccountComponent {
public:
    QUORIN_COMPONENT(StartTime)

    static constexpr double kTrustedDays = 90.0;

    void on_start() override;
};

}  // namespace quorin::account
