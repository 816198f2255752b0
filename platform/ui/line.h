// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace quorin {

// Draws a line through numbered points, in the object's local space unless `use_world_space`.
// Canvas objects' local space is in canvas units.
class Line : public Component {
public:
    QUORIN_COMPONENT(Line)

    std::vector<Vec3> points{{0, 0, 0}, {0, 0, 0}};
    int sorting_order = 0;
    Color start_color{1, 1, 1, 1};
    Color end_color{1, 1, 1, 1};
    float width = 8;  // canvas units
    bool use_world_space = false;

    // Sets point i, adding points up to it when the line is shorter.
    void set_point(std::size_t index, Vec3 p);
    Vec3 point(std::size_t index) const;
};

}  // namespace quorin
