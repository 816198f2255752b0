// SPDX-License-Identifier: Apache-2.0
#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/resources.h"

namespace quorin {

// A picture drawn over its object's rectangle, tinted by `color`.
class Image : public Component {
public:
    QUORIN_COMPONENT(Image)

    SpriteRef sprite;
    bool preserve_aspect = false;
    bool raycast_target = true;  // receives taps

    Color color() const { return color_; }
    // Components above 1 or below 0 are clamped, as colours are.
    void set_color(Color c);

    // The sprite's size in pixels ({0, 0} without a sprite).
    Vec2 native_size() const;
    // Resizes the rectangle to the sprite's native size.
    void set_native_size();

private:
    Color color_{1, 1, 1, 1};
};

}  // namespace quorin
