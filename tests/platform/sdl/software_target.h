// SPDX-License-Identifier: Apache-2.0
#pragma once
// A software renderer drawing into a surface of its own, as a tool drawing one frame offscreen
// does: what the renderer's tests draw into and read back.
#include <SDL.h>

#include "platform/sdl/draw_list.h"

namespace quorin::test_support {

struct SoftwareTarget {
    SoftwareTarget(int width, int height, Uint32 format)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format)),
          renderer(SDL_CreateSoftwareRenderer(surface)) {}
    ~SoftwareTarget() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;
    Uint32 at(int x, int y) const { return static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x]; }

    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

// One drawing step at `dst`, cut by `clip`.
inline quorin::sdl::DrawCommand draw_command(quorin::sdl::DrawCommand::Kind kind, SDL_FRect dst, SDL_Rect clip,
                                             SDL_Color color) {
    quorin::sdl::DrawCommand d;
    d.kind = kind;
    d.dst = dst;
    d.clip = clip;
    d.color = color;
    return d;
}

}  // namespace quorin::test_support
