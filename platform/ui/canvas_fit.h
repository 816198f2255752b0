#pragma once

namespace quorin {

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

}  // namespace quorin
