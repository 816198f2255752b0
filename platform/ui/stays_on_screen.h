// SPDX-License-Identifier: Apache-2.0
#pragma once
#include "platform/core/component.h"

namespace quorin {

// Marks an object that keeps its place on the screen while the on-screen keyboard moves the
// rest of the scene up to uncover a blank: the way home stays in sight and in reach.
class StaysOnScreen : public Component {
public:
    QUORIN_COMPONENT(StaysOnScreen)
};

}  // namespace quorin
