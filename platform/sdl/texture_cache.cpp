#include "platform/sdl/texture_cache.h"

#include <SDL_image.h>

#include "platform/core/log.h"
#include "platform/core/resources.h"

namespace quorin::sdl {

TextureCache::~TextureCache() {
    for (auto& [file, t] : textures_)
        if (t) SDL_DestroyTexture(t);
}

SDL_Texture* TextureCache::get(const Sprite& sprite) {
    if (sprite.file.empty()) return nullptr;  // a missing picture, already logged by the resources
    return get(sprite.file);
}

SDL_Texture* TextureCache::get(const std::filesystem::path& file) {
    if (auto it = textures_.find(file); it != textures_.end()) return it->second;
    SDL_Texture* t = IMG_LoadTexture(renderer_, file.c_str());
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    else log_.write("cannot load picture " + file.string() + ": " + IMG_GetError());
    textures_[file] = t;
    return t;
}

}  // namespace quorin::sdl
