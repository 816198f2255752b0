#include "platform/sdl/texture_cache.h"

#include <SDL_image.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/core/log.h"
#include "platform/core/resources.h"

namespace quorin::sdl {

namespace {
constexpr std::uint64_t kKeepFrames = 300;

bool all_opaque(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    return true;
}
// Multiplies every pixel by the tint, as drawing with a colour and alpha modulation would.
void tint_pixels(SDL_Surface* s, SDL_Color t) {
    for (int y = 0; y < s->h; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            Uint32 p = row[x];
            Uint32 a = (p >> 24) * t.a / 255, r = ((p >> 16) & 0xFF) * t.r / 255, g = ((p >> 8) & 0xFF) * t.g / 255,
                   b = (p & 0xFF) * t.b / 255;
            row[x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
}
}  // namespace

TextureCache::~TextureCache() {
    for (auto& [file, c] : textures_)
        if (c.texture) SDL_DestroyTexture(c.texture);
    for (auto& [key, c] : scaled_)
        if (c.texture) SDL_DestroyTexture(c.texture);
}

SDL_Surface* TextureCache::load(const std::filesystem::path& file) {
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return s;
}

SDL_Texture* TextureCache::make_texture(SDL_Surface* s) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    if (all_opaque(s)) opaque_.insert(t);
    return t;
}

SDL_Texture* TextureCache::get(const Sprite& sprite) {
    if (sprite.file.empty()) return nullptr;  // a missing picture, already logged by the resources
    return get(sprite.file);
}

void TextureCache::store(const std::filesystem::path& file, SDL_Surface* s) {
    SDL_Texture* t = nullptr;
    if (s) {
        t = make_texture(s);
        SDL_FreeSurface(s);
    }
    if (!t) {
        if (failed_.insert(file).second)
            log_.write("cannot load picture " + file.string() + ": " + (s ? SDL_GetError() : "not a readable picture"));
        return;
    }
    textures_[file] = {t, frame_};
}

SDL_Texture* TextureCache::get(const std::filesystem::path& file) {
    if (failed(file)) return nullptr;
    if (auto it = textures_.find(file); it != textures_.end()) {
        it->second.used = frame_;
        return it->second.texture;
    }
    store(file, load(file));
    auto it = textures_.find(file);
    return it == textures_.end() ? nullptr : it->second.texture;
}

void TextureCache::prefetch(const std::vector<std::filesystem::path>& files) {
    std::vector<std::filesystem::path> todo;
    for (const auto& f : files)
        if (!loaded(f) && std::find(todo.begin(), todo.end(), f) == todo.end()) todo.push_back(f);
    if (todo.size() < 2) return;
    // Decoding is the slow part and needs no renderer; a few workers decode, and the textures
    // are made here, on the main loop.
    std::vector<SDL_Surface*> decoded(todo.size(), nullptr);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next++) < todo.size();) decoded[i] = load(todo[i]);
    };
    const unsigned n = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    std::vector<std::thread> workers;
    for (unsigned i = 1; i < n; ++i) workers.emplace_back(work);
    work();
    for (auto& w : workers) w.join();
    for (std::size_t i = 0; i < todo.size(); ++i) store(todo[i], decoded[i]);
    malloc_trim(0);  // give the decoders' scratch memory back
}

SDL_Texture* TextureCache::scaled(const std::filesystem::path& file, int width, int height, SDL_Color tint,
                                  int border, int edge_x, int edge_y) {
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return nullptr;
    const Uint32 packed = Uint32(tint.r) << 24 | Uint32(tint.g) << 16 | Uint32(tint.b) << 8 | tint.a;
    Key key{file, width, height, border, edge_x, edge_y, packed};
    Copy& c = scaled_[key];
    const bool settled = c.used + 1 >= frame_ && c.used != 0;
    c.used = frame_;
    if (c.texture || !settled || failed(file)) return c.texture;
    SDL_Surface* src = load(file);
    if (!src) {
        store(file, nullptr);  // logs it once
        return nullptr;
    }
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (dst) {
        SDL_FillRect(dst, nullptr, 0);
        if (border <= 0) {
            SDL_SoftStretchLinear(src, nullptr, dst, nullptr);
        } else {
            const int sx[4] = {0, border, src->w - border, src->w};
            const int sy[4] = {0, border, src->h - border, src->h};
            const int dx[4] = {0, edge_x, width - edge_x, width};
            const int dy[4] = {0, edge_y, height - edge_y, height};
            for (int r = 0; r < 3; ++r)
                for (int col = 0; col < 3; ++col) {
                    SDL_Rect s{sx[col], sy[r], sx[col + 1] - sx[col], sy[r + 1] - sy[r]};
                    SDL_Rect d{dx[col], dy[r], dx[col + 1] - dx[col], dy[r + 1] - dy[r]};
                    if (s.w > 0 && s.h > 0 && d.w > 0 && d.h > 0) SDL_SoftStretchLinear(src, &s, dst, &d);
                }
        }
        if (packed != 0xFFFFFFFFu) tint_pixels(dst, tint);
        c.texture = make_texture(dst);
        SDL_FreeSurface(dst);
    }
    SDL_FreeSurface(src);
    return c.texture;
}

void TextureCache::end_frame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    // Pictures drawn only through their scaled copies need not stay at their own size too.
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.used > kKeepFrames) {
            opaque_.erase(it->second.texture);
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (frame_ - it->second.used > kKeepFrames || (!it->second.texture && frame_ - it->second.used > 2)) {
            if (it->second.texture) {
                opaque_.erase(it->second.texture);
                SDL_DestroyTexture(it->second.texture);
            }
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace quorin::sdl
