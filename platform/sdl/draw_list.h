// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace quorin::sdl {

class SolidTiles;

// One drawing step of a frame.
struct DrawCommand {
    enum class Kind : std::uint8_t { clear, texture, fill, placeholder, geometry };
    Kind kind = Kind::fill;
    SDL_Texture* texture = nullptr;
    SDL_FRect dst{};
    SDL_Rect src{};  // part of the texture; empty: all of it
    SDL_Rect clip{};
    SDL_Color color{255, 255, 255, 255};
    std::uint32_t first_vertex = 0, vertex_count = 0;  // geometry
    bool opaque = false;  // a texture without transparent pixels
    bool live = false;    // its texture's pixels change in place (video): never kept in a layer
    // Stretched only along a line its picture does not change along (a flat frame's side):
    // drawn in parts, it draws the same pixels as whole.
    bool even = false;
    const void* group = nullptr;  // the scene root that drew it, as a key only
    std::uint64_t content = 0;    // a picture of many commands (MovingLayers): what it shows
};

// Whether a command sets every pixel it touches whatever lies under it (it blends nothing).
bool sets_every_pixel(const DrawCommand& c);

// Whether a command draws other pixels when only a part of it is drawn (cut by a clip or an
// area): SDL samples a scaled picture from where the cut begins, and triangles are rasterised
// as a whole. A side stretched along itself is drawn in parts from one line of it
// (DrawList::draw), the same anywhere.
bool draws_otherwise_cut(const DrawCommand& c);

// A frame's drawing: commands in order, the geometry ones over one vertex list.
struct DrawList {
    std::vector<DrawCommand> commands;
    std::vector<SDL_Vertex> vertices;

    void clear() {
        commands.clear();
        vertices.clear();
    }
    // A see-through fill drawn twice over the same place (a panel and its second layer that
    // makes it solid) becomes one fill of the combined alpha, when nothing drawn between them
    // touches it: within a level of the two, at half the blending. A large one inside another
    // (a panel on its dim veil) takes the other's colour into its own, the other drawn around it.
    void merge_stacked_fills();
    // One hash per command; equal hashes draw the same (live textures aside).
    std::vector<std::uint64_t> command_hashes() const;
    // What the commands [first, last) draw (no triangles among them), placed relative to
    // `origin` and whatever their clip: equal for the same commands that land on the same pixels
    // moved together (see `placed`).
    std::uint64_t content_hash(std::size_t first, std::size_t last, SDL_Point origin) const;
    // The pixels a picture or fill lands on, relative to `origin`: the software renderer cuts its
    // place to whole pixels toward zero, so a part moved by whole pixels can land one pixel apart.
    static SDL_Rect placed(const DrawCommand& c, SDL_Point origin);
    // Drops the commands whose pixels later opaque ones all cover (the bars' clear under a
    // background filling the screen): they would be drawn for nothing.
    void drop_covered();
    // The frame's signature from its command hashes: equal signatures draw the same; `extra`
    // folds in what the commands cannot show (a texture updated in place with a new video frame).
    static std::uint64_t signature(const std::vector<std::uint64_t>& hashes, std::uint64_t extra);
    void draw(SDL_Renderer* renderer) const { draw(renderer, 0, commands.size()); }
    // Draws the commands [first, last); only inside `limit` when given (what lies outside is
    // left as it is); large see-through fills with `tiles` when given.
    void draw(SDL_Renderer* renderer, std::size_t first, std::size_t last, const SDL_Rect* limit = nullptr,
              SolidTiles* tiles = nullptr) const;

private:
    void hash_look(std::uint64_t& h, const DrawCommand& c) const;  // all but where it draws
};

}  // namespace quorin::sdl
