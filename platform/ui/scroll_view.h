// SPDX-License-Identifier: Apache-2.0
#pragma once
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/tracked.h"

namespace quorin {

class SceneObject;

// A viewport that scrolls its content; positions are normalised, 0 left/bottom to 1 right/top.
class ScrollView : public Component {
public:
    QUORIN_COMPONENT(ScrollView)

    Ref<SceneObject> content;
    // An axis that is off gets no shift, whatever its position.
    bool horizontal = true;
    bool vertical = false;
    Event<Vec2> on_value_changed;

    float horizontal_normalized_position() const { return position_.x; }
    float vertical_normalized_position() const { return position_.y; }
    void set_horizontal_normalized_position(float v);
    void set_vertical_normalized_position(float v);

private:
    // Starts at the left and top ends.
    Vec2 position_{0, 1};
};

}  // namespace quorin
