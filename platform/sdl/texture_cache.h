// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/sdl/picture_pixels.h"

namespace quorin {
class Log;
struct Sprite;
}  // namespace quorin

namespace quorin::sdl {

// Picture files as textures, loaded once per file. A file that cannot be decoded is logged once
// by name and gets no texture (the renderer draws its placeholder).
// Pictures shown at another size than their own also get a smoothly scaled copy at that size
// (nine-sliced for frames), once the same size has been asked for in two frames running: a
// software renderer then copies pixels instead of scaling them every frame, and a picture that
// is being animated is not copied at every size it passes through. Copies not used for a few
// seconds are dropped.
class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, Log& log);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    SDL_Texture* get(const Sprite& sprite);
    SDL_Texture* get(const std::filesystem::path& file);
    bool loaded(const std::filesystem::path& file) const { return textures_.count(file) || failed_.count(file); }
    bool failed(const std::filesystem::path& file) const { return failed_.count(file) != 0; }
    // Every pixel fully opaque (drawn without blending when untinted).
    bool opaque(SDL_Texture* texture) const { return opaque_.count(texture) != 0; }
    // How to draw the texture when it is a compact copy of a flat frame (see `compact_look`);
    // nothing for any other texture.
    const CompactFrame* compact(SDL_Texture* texture) const {
        auto it = compact_.find(texture);
        return it == compact_.end() ? nullptr : &it->second;
    }

    // A picture at the look's size with its tint baked in (and nine-sliced when it has a border).
    struct CopyRequest : CopyLook {
        std::filesystem::path file;
        int native_width = 0, native_height = 0;
        bool native() const {
            return width == native_width && height == native_height && border == 0 && !tinted();
        }
    };
    // A picture may be stored smaller as well ("Images/Background.sizes/1280x720.png" beside
    // "Images/Background.png"), so a smaller screen decodes no more pixels than it shows. The
    // file to draw it from at width x height pixels: the smallest stored at least that size both
    // ways, else the picture itself.
    struct Source {
        std::filesystem::path file;
        int width = 0, height = 0;
    };
    Source source_for(const Sprite& sprite, int width, int height);

    // Whether the copy is made.
    bool has_copy(const CopyRequest& request) const {
        auto it = scaled_.find(key_of(request));
        return it != scaled_.end() && it->second.texture;
    }
    // The copy, or nullptr while its size is not settled (or the file cannot be read): a copy is
    // made for a size wanted in two frames in a row, however often a frame asks for it.
    SDL_Texture* scaled(const CopyRequest& request);
    // Makes the copies (and pictures at their own size) not made yet, decoding each file once
    // and a few files side by side: what a new scene shows first is ready together, without
    // loading what it only shows scaled at its own size as well.
    void prepare(const std::vector<CopyRequest>& requests);
    void end_frame();

    std::size_t size() const { return textures_.size(); }

private:
    using Key = std::tuple<std::filesystem::path, int, int, int, int, int, Uint32>;
    struct Copy {
        SDL_Texture* texture = nullptr;
        std::uint64_t used = 0;
    };
    static Key key_of(const CopyRequest& r);
    SDL_Texture* make_texture(SDL_Surface* surface, bool opaque);
    void destroy(SDL_Texture* texture);
    // Takes the surface; `opaque` when already known.
    void store(const std::filesystem::path& file, SDL_Surface* decoded, std::optional<bool> opaque = {});

    SDL_Renderer* renderer_;
    // A software renderer: pictures are decoded and copied straight into their textures' pixels.
    bool direct_ = false;
    // The window's own format when it has no alpha: opaque pictures in it are copied without
    // converting each pixel (0 when there is none to use).
    Uint32 opaque_format_ = 0;
    Log& log_;
    std::map<std::filesystem::path, Copy> textures_;  // pictures at their own size
    std::set<std::filesystem::path> failed_;
    std::map<Key, Copy> scaled_;
    std::map<std::filesystem::path, std::vector<Source>> smaller_;  // by picture, smallest first
    std::set<SDL_Texture*> opaque_;
    std::map<SDL_Texture*, CompactFrame> compact_;
    std::uint64_t frame_ = 1;
    std::uint64_t trim_frame_ = 0;  // when to give freed memory back to the system (0: nothing to give)
};

}  // namespace quorin::sdl
