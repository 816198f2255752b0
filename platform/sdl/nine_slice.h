// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <SDL.h>

#include <array>

namespace quorin::sdl {

// One of the nine parts of a framed picture: where it is in the texture and where it is drawn.
struct SlicePart {
    SDL_Rect src{};
    SDL_FRect dst{};
};

// The nine parts of a `tex_w` x `tex_h` picture with a `border` of pixels at each edge (or
// `border_x` at the left and right, `border_y` at the top and bottom), drawn
// over `dst` with edges of `edge_x` and `edge_y` pixels (each at most half of `dst`): corners at
// that size, the edges and the middle stretched, all on whole pixels so the parts meet without
// seams. Parts of no size are left out (`count` is how many are kept).
struct NineSlice {
    std::array<SlicePart, 9> parts{};
    int count = 0;
};
NineSlice nine_slice(const SDL_FRect& dst, int tex_w, int tex_h, int border_x, int border_y, float edge_x,
                     float edge_y);
inline NineSlice nine_slice(const SDL_FRect& dst, int tex_w, int tex_h, int border, float edge_x, float edge_y) {
    return nine_slice(dst, tex_w, tex_h, border, border, edge_x, edge_y);
}

}  // namespace quorin::sdl
