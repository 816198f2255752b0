// SPDX-License-Identifier: Apache-2.0
#include "platform/sdl/canvas_view.h"

#include <algorithm>
#include <cmath>

#include "platform/core/camera.h"
#include "platform/core/scene_object.h"

namespace quorin::sdl {

bool CanvasView::window_to_screen(float wx, float wy, Vec2& screen) const {
    // For a viewport at (100, 0) and 1080 high, window point (150, 1000) becomes (50, 80). The
    // result is set even outside the viewport, which window_to_world() relies on.
    screen = {wx - static_cast<float>(viewport_.x), static_cast<float>(viewport_.y + viewport_.h) - wy};
    return viewport_.contains(wx, wy);
}

Vec2 CanvasView::screen_to_window(Vec2 s) const {
    return {s.x + static_cast<float>(viewport_.x), static_cast<float>(viewport_.y + viewport_.h) - s.y};
}

Vec2 CanvasView::world_to_window(Vec3 world) const {
    Vec3 s = Camera::world_to_screen(screen(), world);
    return screen_to_window({s.x, s.y});
}

Vec2 CanvasView::window_to_world(float wx, float wy) const {
    Vec2 s;
    window_to_screen(wx, wy, s);
    Vec3 w = Camera::screen_to_world(screen(), {s.x, s.y, 0});
    return {w.x, w.y};
}

CanvasView::FRect CanvasView::to_window(const WorldRect& r) const {
    // To a 256th of a pixel: what lies on whole pixels, reached through world units, lands a
    // float step beside them, and the renderer cuts places to whole pixels toward zero, so a
    // step short would cost a whole pixel (and a part moving as one would not land as one).
    auto snap = [](float v) { return std::round(v * 256) / 256; };
    Vec2 a = world_to_window({r.min.x, r.max.y, 0});  // top left
    Vec2 b = world_to_window({r.max.x, r.min.y, 0});  // bottom right
    a = {snap(a.x), snap(a.y)};
    b = {snap(b.x), snap(b.y)};
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

}  // namespace quorin::sdl
