// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "platform/core/engine.h"

namespace quorin {

// A rectangle of window pixels, origin at the top left.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The canvas is 1080 units high and as wide as the window, from 4:3 to kMaxAspect, so a tablet's
// screen and a phone's are filled; scenes anchor to the edges or fit their width. A narrower or
// wider window shows the canvas centred between bars, so nothing of it is ever cut off.
inline constexpr float kMinAspect = 4.0f / 3.0f;
inline constexpr float kMaxAspect = 2.4f;

// Where the canvas goes in a window of that size (never smaller than one pixel).
PixelRect fit_canvas(int window_width, int window_height);

// A canvas of that size in the middle of room (a scene that keeps its shape, see Engine::screen).
PixelRect centred(const PixelRect& room, ScreenSize size);

}  // namespace quorin
