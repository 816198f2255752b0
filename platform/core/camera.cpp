// SPDX-License-Identifier: Apache-2.0
#include "platform/core/camera.h"

#include "platform/core/engine.h"

namespace quorin {

// Converts between pixels and world units around the screen's centre, with one scale for both axes
// taken from the height. On 1920 x 1080 a unit is 108 pixels, so pixel x 1068 is world x 1.
Vec3 Camera::screen_to_world(const ScreenSize& s, Vec3 p) {
    float per_unit = static_cast<float>(s.height) / view_height;
    return {(p.x - s.width * 0.5f) / per_unit, (p.y - s.height * 0.5f) / per_unit, z + p.z};
}

Vec3 Camera::world_to_screen(const ScreenSize& s, Vec3 w) {
    float per_unit = static_cast<float>(s.height) / view_height;
    return {w.x * per_unit + s.width * 0.5f, w.y * per_unit + s.height * 0.5f, w.z - z};
}

}  // namespace quorin
