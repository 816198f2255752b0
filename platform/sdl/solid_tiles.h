// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>

namespace quorin::sdl {

// Large see-through fills drawn as copies of a small tile of their colour. SDL's software
// renderer blends a fill pixel by pixel; a picture without alpha copied with one alpha for all
// of it is blended two pixels at a time, which is more than twice as fast over a screen-sized
// veil or panel.
class SolidTiles {
public:
    explicit SolidTiles(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SolidTiles();
    SolidTiles(const SolidTiles&) = delete;
    SolidTiles& operator=(const SolidTiles&) = delete;

    // Blends `color` over `dst` (rounded as the renderer rounds a fill) within `clip`, a part of
    // the command's own clip `whole_clip`; false when the fill should be drawn as a fill
    // (opaque, small within its own clip, or no tile could be made). Whether it is small does
    // not depend on the part drawn, so a fill redrawn in parts blends as when drawn whole.
    bool fill(const SDL_FRect& dst, SDL_Color color, const SDL_Rect& clip, const SDL_Rect& whole_clip);

    static constexpr int kTile = 256;
    static constexpr int kMinArea = 64 * 1024;  // smaller fills are not worth the copies

private:
    SDL_Texture* tile(SDL_Color color);

    SDL_Renderer* renderer_;
    std::map<std::uint32_t, SDL_Texture*> tiles_;  // by colour, alpha included
};

}  // namespace quorin::sdl
