// SPDX-License-Identifier: Apache-2.0
#pragma once
// What every account and start-up component shares: the `fsm` field of its screen's state
// machine, which receives its events and whose "LogString" receives messages for the user.
#include <string>

#include "platform/core/component.h"
#include "platform/core/tracked.h"
#include "platform/fsm/state_machine.h"

namespace quorin::account {

class AccountComponent : public Component {
public:
    Ref<StateMachine> fsm;

protected:
    // Throw EngineError (logged by the engine) when `fsm` is not set or gone.
    void send(const std::string& event);
    void set_log_string(const std::string& message);
    GlobalVariables& globals();
};

}  // namespace quorin::account
