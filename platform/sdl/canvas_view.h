#pragma once
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/world_rect.h"

namespace quorin {
class SceneObject;
}

namespace quorin::sdl {

// A rectangle of window pixels, origin at the top left.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Scenes are laid out for 16:9 and stretch sideways up to kMaxAspect; a narrower or wider window
// shows the canvas centred between bars, so nothing of it is ever cut off.
inline constexpr float kMinAspect = 16.0f / 9.0f;
inline constexpr float kMaxAspect = 2.4f;

// Where the canvas goes in a window of that size (never smaller than one pixel).
PixelRect fit_canvas(int window_width, int window_height);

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
