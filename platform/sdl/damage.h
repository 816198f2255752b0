// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/draw_list.h"

namespace quorin::sdl {

// Where each command can change pixels: its rectangle within its clip, in output pixels.
std::vector<SDL_Rect> command_bounds(const DrawList& list, int width, int height);

// The part of the output a frame changes against the frame drawn before it, as a few
// rectangles; the whole output when most of it changes. The commands the two frames draw in the
// same order (at their start, their end, and the longest run of them between) draw the same
// pixels outside what the others touch, so only the others' rectangles, old and new, are
// redrawn (an object moved to another place in the order is one of the others); live commands
// always are.
std::vector<SDL_Rect> changed_area(const DrawList& now, const std::vector<std::uint64_t>& now_hashes,
                                   const std::vector<SDL_Rect>& now_bounds,
                                   const std::vector<std::uint64_t>& before_hashes,
                                   const std::vector<SDL_Rect>& before_bounds, int width, int height);

}  // namespace quorin::sdl
