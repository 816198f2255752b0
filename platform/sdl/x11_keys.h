// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <SDL.h>

#include <cstdint>
#include <optional>

namespace quorin::sdl {

// The X keysym of a key press carried by a window-system event, if it is one (only X11
// windows deliver them; their SDL_SYSWMEVENTs must be enabled).
std::optional<std::uint32_t> x11_pressed_keysym(const SDL_SysWMmsg& msg);

}  // namespace quorin::sdl
