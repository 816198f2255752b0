// SPDX-License-Identifier: Apache-2.0
#include "platform/ui/canvas_fit.h"

#include <algorithm>

namespace quorin {

// Holds the window's aspect within the limits, fits a shape of that aspect into the window and
// centres it.
PixelRect fit_canvas(int window_width, int window_height) {
    // A window size of 0 is raised to 1, which keeps the division below valid.
    const int ww = std::max(1, window_width), wh = std::max(1, window_height);
    const float aspect = std::clamp(static_cast<float>(ww) / static_cast<float>(wh), kMinAspect, kMaxAspect);
    return centred({0, 0, ww, wh}, fit_shape({ww, wh}, aspect));
}

// Integer division drops an odd pixel: room 101 wide and size 100 give an offset of 0.
PixelRect centred(const PixelRect& room, ScreenSize size) {
    return {room.x + (room.w - size.width) / 2, room.y + (room.h - size.height) / 2, size.width, size.height};
}

}  // namespace quorin
