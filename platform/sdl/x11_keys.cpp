// SPDX-License-Identifier: Apache-2.0
#include "platform/sdl/x11_keys.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xutil.h>
#endif

namespace quorin::sdl {

// Takes the keysym out of an X11 key press carried by a system-window message; other events, other
// window systems and builds without SDL's X11 driver give nullopt.
std::optional<std::uint32_t> x11_pressed_keysym(const SDL_SysWMmsg& msg) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (msg.subsystem != SDL_SYSWM_X11 || msg.msg.x11.event.type != KeyPress) return std::nullopt;
    // XLookupString takes a non-const event, so it gets a copy.
    XKeyEvent key = msg.msg.x11.event.xkey;
    KeySym sym = NoSymbol;
    char text[16];
    XLookupString(&key, text, sizeof text, &sym, nullptr);  // the keysym with Shift and Lock applied
    if (sym == NoSymbol) return std::nullopt;
    return static_cast<std::uint32_t>(sym);
#else
    (void)msg;
    return std::nullopt;
#endif
}

}  // namespace quorin::sdl
