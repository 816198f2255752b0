// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <SDL.h>

#include <cstdint>
#include <unordered_map>

#include "platform/sdl/draw_list.h"

namespace quorin::sdl {

// A part of the scene that moves as one (the scene lifted by the on-screen keyboard, the
// keyboard sliding in) is drawn from one picture of itself while it moves: an opaque copy a
// frame in place of each of its pictures and texts, which in software is most of a moving frame.
// A part is what one root of the scene draws, when its first command is opaque and covers all
// the others, they share one clip, and all are pictures and fills, none live. Its picture is made in the first frame in
// which it moved and otherwise drew the same as in the frame before (each picture and fill on
// the same pixels relative to the first), and is used while that holds; a part that stays in place is drawn as it is (the kept layer and the
// partial redraw serve it better).
class MovingLayers {
public:
    explicit MovingLayers(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~MovingLayers();
    MovingLayers(const MovingLayers&) = delete;
    MovingLayers& operator=(const MovingLayers&) = delete;

    // Replaces the moving parts of `list` (commands tagged with their root in `group`) with a
    // copy of their picture, which shows exactly what they draw; true when it did, and then
    // `unreplaced` holds the list as it was. `frame` is the engine's frame: the same frame
    // collected again is compared with the same frame before it.
    bool apply(DrawList& list, std::int64_t frame, DrawList& unreplaced);
    // A new scene: nothing of the old one moves on.
    void forget();
    void set_enabled(bool on) { enabled_ = on; }
    // How many parts the last apply drew from their picture.
    std::size_t replaced() const { return replaced_; }

private:
    struct Seen {
        std::uint64_t content = 0;  // what the part draws, relative to its first command
        SDL_Point origin{};         // the pixel its first command lands on
    };
    struct Layer {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t content = 0;
        std::int64_t used = 0;  // the frame it was last drawn in
    };
    bool make(Layer& layer, const DrawList& list, std::size_t first, std::size_t last, const SDL_Rect& cover);

    SDL_Renderer* renderer_;
    bool enabled_ = true;
    std::int64_t frame_ = -1;
    std::unordered_map<const void*, Seen> before_, now_;
    std::unordered_map<const void*, Layer> layers_;
    std::size_t replaced_ = 0;
};

}  // namespace quorin::sdl
