// SPDX-License-Identifier: Apache-2.0
#pragma once
#include "platform/core/math.h"

namespace quorin {

struct ScreenSize;

// The main camera: orthographic, 10 world units from bottom to top of the screen, at z = -10
// looking along +z, so objects at depth 10 lie on the z = 0 plane of the canvas.
struct Camera {
    static constexpr float view_height = 10;
    static constexpr float z = -10;
    // Screen pixels (origin bottom left) at a depth in front of the camera to world units.
    static Vec3 screen_to_world(const ScreenSize& screen, Vec3 screen_point);
    static Vec3 world_to_screen(const ScreenSize& screen, Vec3 world);
};

// Where fingers and the mouse are, in screen pixels with the origin at the bottom left.
struct PointerState {
    int touch_count = 0;
    Vec2 touch_position;  // first touch
    Vec2 mouse_position;
};

}  // namespace quorin
