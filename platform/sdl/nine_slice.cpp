// SPDX-License-Identifier: Apache-2.0
#include "platform/sdl/nine_slice.h"

#include <cmath>

namespace quorin::sdl {

// Cuts the texture and the target along four lines each way and pairs the cells row by row, so
// each source part lands on the matching cell of the target.
NineSlice nine_slice(const SDL_FRect& d, int tex_w, int tex_h, int border_x, int border_y, float bx, float by) {
    const int sx[4] = {0, border_x, tex_w - border_x, tex_w};
    const int sy[4] = {0, border_y, tex_h - border_y, tex_h};
    // Whole pixels, so the parts meet without seams.
    const float dx[4] = {std::round(d.x), std::round(d.x + bx), std::round(d.x + d.w - bx), std::round(d.x + d.w)};
    const float dy[4] = {std::round(d.y), std::round(d.y + by), std::round(d.y + d.h - by), std::round(d.y + d.h)};
    NineSlice out;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            SlicePart p;
            p.src = {sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            p.dst = {dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            // A texture 20 pixels wide with a border of 10 has a middle column 0 pixels wide, so
            // at most six parts are kept.
            if (p.src.w > 0 && p.src.h > 0 && p.dst.w > 0 && p.dst.h > 0) out.parts[out.count++] = p;
        }
    return out;
}

}  // namespace quorin::sdl
