// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/sdl/draw_list.h"

namespace quorin::sdl {

// A part of the scene that moves as one (the scene lifted by the on-screen keyboard, the
// keyboard sliding in) is drawn from one picture of itself while it moves: an opaque copy a
// frame in place of each of its pictures and texts, which in software is most of a moving frame.
// A part is what one root of the scene draws, when its first command is opaque and covers all
// the others, they share one clip, all are pictures and fills, none live, and no scaled picture
// is cut by the clip. Its picture is made once it has moved in two frames in a row drawing the
// same (each picture and fill on the same pixels relative to the first), and is used while that
// holds; a part in its place is drawn as it is (the kept layer and the partial redraw serve it
// better). The picture shows exactly what its commands draw.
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
    // A new scene: nothing of the old one moves on (the pictures' memory is kept for the next).
    void forget();
    // In a frame with nothing to draw: makes, one a call, the textures the first moving parts
    // will be drawn into (`width` x `height`, the output's size), so that the frames in which
    // they start moving need not wait for that memory.
    void prepare(int width, int height);
    void set_enabled(bool on) { enabled_ = on; }
    // How many parts the last apply drew from their picture.
    std::size_t replaced() const { return replaced_; }

private:
    struct Seen {
        std::uint64_t content = 0;  // what the part draws, relative to its first (0: not looked at)
        SDL_Point origin{};         // the pixel its first command lands on
    };
    struct Layer {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;  // the texture's; the part's picture is `shown` of it
        SDL_Rect shown{};
        std::uint64_t content = 0;
        std::int64_t used = 0;  // the frame it was last drawn in
    };
    struct Spare {
        SDL_Texture* texture;
        int width, height;
    };
    bool make(Layer& layer, const DrawList& list, std::size_t first, std::size_t last, const SDL_Rect& cover);
    void give_back(SDL_Texture* texture, int width, int height);

    SDL_Renderer* renderer_;
    bool enabled_ = true;
    std::int64_t frame_ = -1;
    std::unordered_map<const void*, Seen> before_, now_;
    std::unordered_map<const void*, Layer> layers_;
    std::vector<Spare> spares_;  // made ahead, or left by parts gone
    std::size_t replaced_ = 0;
};

}  // namespace quorin::sdl
