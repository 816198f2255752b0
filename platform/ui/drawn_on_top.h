// SPDX-License-Identifier: Apache-2.0
#pragma once
#include "platform/core/component.h"

namespace quorin {

// While enabled, its object (with its subtree) is drawn after everything else on its canvas and
// hit before it: a tile being dragged passes over its neighbours, never under them.
class DrawnOnTop : public Component {
public:
    QUORIN_COMPONENT(DrawnOnTop)
};

}  // namespace quorin
