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
// rectangles; the whole output when most of it changes. The commands the two frames share at
// their start and at their end draw the same pixels in the same order outside what the others
// touch, so only the others' rectangles, old and new, are redrawn; live commands always are.
std::vector<SDL_Rect> changed_area(const DrawList& now, const std::vector<std::uint64_t>& now_hashes,
                                   const std::vector<SDL_Rect>& now_bounds,
                                   const std::vector<std::uint64_t>& before_hashes,
                                   const std::vector<SDL_Rect>& before_bounds, int width, int height);

}  // namespace quorin::sdl
