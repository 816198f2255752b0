// SPDX-License-Identifier: Apache-2.0
#pragma once
#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace quorin::keyboard {

// Fits a panel to the proportions of its picture when the scene starts: it keeps the top and
// bottom edges it had in the scene, takes the width at which the picture keeps its shape, and
// moves against its parent's left edge.
class Adjust_6_4 : public quorin::Component {
public:
    QUORIN_COMPONENT(Adjust_6_4)

    quorin::Transform* ForAdjust = nullptr;
    float proportion = 0;
    float Originheight = 0;
    float OriginTop = 0;
    float OriginBot = 0;

    void on_start() override;
    void describe(quorin::Members& m) override;
};

}  // namespace quorin::keyboard
