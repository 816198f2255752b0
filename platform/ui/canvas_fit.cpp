// SPDX-License-Identifier: Apache-2.0
#include "platform/ui/canvas_fit.h"

#include <algorithm>
#include <cmath>

namespace quorin {

PixelRect fit_canvas(int window_width, int window_height) {
    int ww = std::max(1, window_width), wh = std::max(1, window_height);
    float aspect = static_cast<float>(ww) / static_cast<float>(wh);
    PixelRect r{0, 0, ww, wh};
    if (aspect < kMinAspect) {
        r.h = std::max(1, static_cast<int>(std::lround(ww / kMinAspect)));
        r.y = (wh - r.h) / 2;
    } else if (aspect > kMaxAspect) {
        r.w = std::max(1, static_cast<int>(std::lround(wh * kMaxAspect)));
        r.x = (ww - r.w) / 2;
    }
    return r;
}

}  // namespace quorin
