#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace quorin::sdl {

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
};

// A frame's drawing: commands in order, the geometry ones over one vertex list.
struct DrawList {
    std::vector<DrawCommand> commands;
    std::vector<SDL_Vertex> vertices;

    void clear() {
        commands.clear();
        vertices.clear();
    }
    // Equal signatures draw the same; `extra` folds in what the commands cannot show (a texture
    // updated in place with a new video frame).
    std::uint64_t signature(std::uint64_t extra) const;
    void draw(SDL_Renderer* renderer) const;
};

}  // namespace quorin::sdl
