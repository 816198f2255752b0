// SPDX-License-Identifier: Apache-2.0
#pragma once
#include "platform/core/component.h"

namespace quorin::shell {

// Keeps the screen from sleeping for as long as the application runs (set once, when created).
class SleepNever : public quorin::Component {
public:
    QUORIN_COMPONENT(SleepNever)
    void on_create() override;
};

}  // namespace quorin::shell
