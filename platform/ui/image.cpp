// SPDX-License-Identifier: Apache-2.0
#include "platform/ui/image.h"

#include <algorithm>

#include "platform/core/scene_object.h"

namespace quorin {

// Keeps each channel of the tint within 0 to 1 and can fit the rectangle to the sprite's pixel
// size; without a sprite the rectangle is left as it is.
void Image::set_color(Color c) {
    auto clamp = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    color_ = {clamp(c.r), clamp(c.g), clamp(c.b), clamp(c.a)};
}

Vec2 Image::native_size() const {
    if (!sprite) return {0, 0};
    return {static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
}

void Image::set_native_size() {
    if (sprite) object().transform().set_size(native_size());
}

}  // namespace quorin
