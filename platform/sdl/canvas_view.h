// SPDX-License-Identifier: Apache-2.0
#pragma once
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/world_rect.h"
#include "platform/ui/canvas_fit.h"

namespace quorin {
class SceneObject;
}

namespace quorin::sdl {

using quorin::fit_canvas;
using quorin::kMaxAspect;
using quorin::kMinAspect;
using quorin::PixelRect;
using quorin::intersect;
using quorin::world_rect;
using quorin::WorldRect;

// The mapping between window pixels, the engine's screen pixels (origin bottom left of the
// canvas area) and world units, for one canvas viewport.
class CanvasView {
public:
    explicit CanvasView(PixelRect viewport = {0, 0, 1920, 1080}) : viewport_(viewport) {}
    const PixelRect& viewport() const { return viewport_; }
    // The engine's screen size for this viewport.
    ScreenSize screen() const { return {viewport_.w, viewport_.h}; }
    float pixels_per_world() const { return static_cast<float>(viewport_.h) / 10.0f; }

    // Window pixels to the engine's screen pixels; false when the point lies in the bars.
    bool window_to_screen(float wx, float wy, Vec2& screen) const;
    Vec2 screen_to_window(Vec2 screen) const;
    Vec2 world_to_window(Vec3 world) const;
    Vec2 window_to_world(float wx, float wy) const;
    // A world rectangle in window pixels (floating point, top-left origin): x, y, w, h.
    struct FRect {
        float x, y, w, h;
    };
    FRect to_window(const WorldRect& r) const;

private:
    PixelRect viewport_;
};

}  // namespace quorin::sdl
