// SPDX-License-Identifier: Apache-2.0
#include "account/account_component.h"

namespace quorin::account {

void AccountComponent::send(const std::string& event) { fsm->send(event); }

void AccountComponent::set_log_string(const std::string& message) {
    fsm->variables().set("LogString", FsmValue(message));
}

GlobalVariables& AccountComponent::globals() { return global_variables(engine()); }

}  // namespace quorin::account
