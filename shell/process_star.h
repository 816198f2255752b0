// SPDX-License-Identifier: Apache-2.0
#pragma once
#include "platform/core/component.h"

namespace quorin::shell {

// The quit button.
class ProcessStar : public quorin::Component {
public:
    QUORIN_COMPONENT(ProcessStar)

    void ProcessStart();
    void describe(quorin::Members& m) override { m.operation("ProcessStart", [this] { ProcessStart(); }); }
};

}  // namespace quorin::shell
