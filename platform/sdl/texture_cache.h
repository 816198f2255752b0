#pragma once
#include <SDL.h>

#include <filesystem>
#include <map>
#include <string>

namespace quorin {
class Log;
struct Sprite;
}  // namespace quorin

namespace quorin::sdl {

// Picture files as textures, loaded once per file. A file that cannot be decoded is logged once
// by name and gets no texture (the renderer draws its placeholder).
class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, Log& log) : renderer_(renderer), log_(log) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    SDL_Texture* get(const Sprite& sprite);
    SDL_Texture* get(const std::filesystem::path& file);
    std::size_t size() const { return textures_.size(); }

private:
    SDL_Renderer* renderer_;
    Log& log_;
    std::map<std::filesystem::path, SDL_Texture*> textures_;
};

}  // namespace quorin::sdl
