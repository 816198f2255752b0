// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/draw_list.h"
#include "platform/sdl/solid_tiles.h"

namespace quorin::sdl {

// A texture to draw into and copy whole onto the output, in the output's format; null when the
// renderer cannot make one.
SDL_Texture* target_texture(SDL_Renderer* renderer, int width, int height);

// Keeps the still part of a frame in a texture. The commands at the start of a frame that drew
// the same in the last frame (the background, panels, pictures that do not move) are drawn into
// the texture once; later frames copy it and draw only what follows. A still scene with large
// translucent panels so costs one opaque copy per frame after the first.
class LayerCache {
public:
    explicit LayerCache(SDL_Renderer* renderer) : renderer_(renderer), tiles_(renderer) {}
    ~LayerCache();
    LayerCache(const LayerCache&) = delete;
    LayerCache& operator=(const LayerCache&) = delete;

    // Draws the whole list onto the renderer's current target (the window or a caller's texture);
    // `hashes` are the list's command hashes. With `areas`, only those parts of the target are
    // drawn (the rest already shows the frame).
    void draw(const DrawList& list, const std::vector<std::uint64_t>& hashes,
              const std::vector<SDL_Rect>* areas = nullptr);
    // The next frame is drawn straight, not kept: a new scene's first frame shares little but the
    // background with the last, and drawing that into the texture first would cost it a copy.
    void forget() { last_.clear(); }
    // How many commands of the last drawn frame came from the texture.
    std::size_t cached_commands() const { return held_.size(); }

private:
    bool make_texture(int width, int height);

    SDL_Renderer* renderer_;
    SolidTiles tiles_;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    std::vector<std::uint64_t> last_;  // the last frame's command hashes
    std::vector<std::uint64_t> held_;  // hashes of the commands the texture holds
};

}  // namespace quorin::sdl
