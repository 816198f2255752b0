#include "platform/sdl/texture_cache.h"

#include <SDL_image.h>
#include <png.h>

#include <malloc.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <latch>
#include <memory>
#include <optional>
#include <thread>

#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/sdl/nine_slice.h"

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
// Multiplies every pixel by the tint, as drawing with a colour and alpha modulation would; one
// table per channel keeps it to lookups.
void tint_pixels(SDL_Surface* s, SDL_Color t) {
    std::array<std::array<Uint8, 256>, 4> scale;  // a, r, g, b
    const Uint8 factor[4] = {t.a, t.r, t.g, t.b};
    for (int c = 0; c < 4; ++c)
        for (unsigned v = 0; v < 256; ++v) scale[c][v] = static_cast<Uint8>(v * factor[c] / 255);
    for (int y = 0; y < s->h; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = row[x];
            row[x] = Uint32(scale[0][p >> 24]) << 24 | Uint32(scale[1][(p >> 16) & 0xFF]) << 16 |
                     Uint32(scale[2][(p >> 8) & 0xFF]) << 8 | scale[3][p & 0xFF];
        }
    }
}
// A part drawn at its own size: rows copied as they are (stretching would filter them).
void copy_rows(const SDL_Surface* src, const SDL_Rect& s, SDL_Surface* dst, const SDL_Rect& d) {
    for (int y = 0; y < s.h; ++y)
        std::memcpy(static_cast<Uint8*>(dst->pixels) + (d.y + y) * dst->pitch + d.x * 4,
                    static_cast<const Uint8*>(src->pixels) + (s.y + y) * src->pitch + s.x * 4,
                    static_cast<std::size_t>(s.w) * 4);
}
}  // namespace

TextureCache::~TextureCache() {
    for (auto& [file, c] : textures_)
        if (c.texture) SDL_DestroyTexture(c.texture);
    for (auto& [key, c] : scaled_)
        if (c.texture) SDL_DestroyTexture(c.texture);
}

namespace {
// A PNG decoded straight into the cache's pixel format: no second full-size copy while it is
// converted, which is most of the memory a scene's first frame needs.
SDL_Surface* load_png(const std::filesystem::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return nullptr;
    image.format = PNG_FORMAT_BGRA;  // byte order of ARGB8888 on a little-endian machine
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width), static_cast<int>(image.height),
                                                    32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        png_image_free(&image);
        return nullptr;
    }
    if (!png_image_finish_read(&image, nullptr, s->pixels, s->pitch, nullptr)) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}
}  // namespace

SDL_Surface* TextureCache::load(const std::filesystem::path& file) {
    if (SDL_BYTEORDER == SDL_LIL_ENDIAN && file.extension() == ".png")
        if (SDL_Surface* s = load_png(file)) return s;
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return s;
}

SDL_Texture* TextureCache::make_texture(SDL_Surface* s, bool opaque) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    if (opaque) opaque_.insert(t);
    return t;
}

SDL_Texture* TextureCache::get(const Sprite& sprite) {
    if (sprite.file.empty()) return nullptr;  // a missing picture, already logged by the resources
    return get(sprite.file);
}

void TextureCache::store(const std::filesystem::path& file, SDL_Surface* s, std::optional<bool> opaque) {
    SDL_Texture* t = nullptr;
    if (s) {
        t = make_texture(s, opaque ? *opaque : all_opaque(s));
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

TextureCache::Source TextureCache::source_for(const Sprite& sprite, int width, int height) {
    auto [it, fresh] = smaller_.try_emplace(sprite.file);
    std::vector<Source>& list = it->second;
    if (fresh) {
        std::filesystem::path dir = sprite.file;
        dir.replace_extension(".sizes");
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            if (entry.path().extension() != ".png") continue;
            auto [w, h] = png_size(entry.path());
            if (w > 0 && w <= sprite.width && h <= sprite.height) list.push_back({entry.path(), w, h});
            else log_.write("ignoring smaller picture " + entry.path().string() + ": not a smaller PNG");
        }
        std::sort(list.begin(), list.end(), [](const Source& a, const Source& b) {
            return std::pair(a.width, a.height) < std::pair(b.width, b.height);
        });
    }
    for (const Source& s : list)
        if (s.width >= width && s.height >= height) return s;
    return {sprite.file, sprite.width, sprite.height};
}

TextureCache::Key TextureCache::key_of(const CopyRequest& r) {
    const Uint32 packed = Uint32(r.tint.r) << 24 | Uint32(r.tint.g) << 16 | Uint32(r.tint.b) << 8 | r.tint.a;
    return {r.file, r.width, r.height, r.border, r.edge_x, r.edge_y, packed};
}

SDL_Surface* TextureCache::make_copy(SDL_Surface* src, const CopyRequest& r) {
    // A new surface starts transparent: SDL clears its pixels.
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, r.width, r.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!dst) return nullptr;
    if (r.border <= 0) {
        SDL_SoftStretchLinear(src, nullptr, dst, nullptr);
    } else {
        const SDL_FRect whole{0, 0, static_cast<float>(r.width), static_cast<float>(r.height)};
        const NineSlice slice = nine_slice(whole, src->w, src->h, r.border, static_cast<float>(r.edge_x),
                                           static_cast<float>(r.edge_y));
        for (int i = 0; i < slice.count; ++i) {
            SDL_Rect s = slice.parts[i].src;
            const SDL_FRect& f = slice.parts[i].dst;  // whole pixels
            SDL_Rect d{static_cast<int>(f.x), static_cast<int>(f.y), static_cast<int>(f.w), static_cast<int>(f.h)};
            const bool inside = d.x >= 0 && d.y >= 0 && d.x + d.w <= dst->w && d.y + d.h <= dst->h;
            if (inside && s.w == d.w && s.h == d.h)
                copy_rows(src, s, dst, d);
            else
                SDL_SoftStretchLinear(src, &s, dst, &d);
        }
    }
    if (r.tint.r != 255 || r.tint.g != 255 || r.tint.b != 255 || r.tint.a != 255) tint_pixels(dst, r.tint);
    return dst;
}

SDL_Texture* TextureCache::scaled(const CopyRequest& r) {
    if (r.width <= 0 || r.height <= 0 || r.width > 4096 || r.height > 4096) return nullptr;
    Copy& c = scaled_[key_of(r)];
    const bool settled = c.used + 1 >= frame_ && c.used != 0;
    c.used = frame_;
    if (c.texture || !settled || failed(r.file)) return c.texture;
    SDL_Surface* src = load(r.file);
    if (!src) {
        store(r.file, nullptr);  // logs it once
        return nullptr;
    }
    if (SDL_Surface* dst = make_copy(src, r)) {
        c.texture = make_texture(dst, all_opaque(dst));
        SDL_FreeSurface(dst);
    }
    SDL_FreeSurface(src);
    return c.texture;
}

void TextureCache::prepare(const std::vector<CopyRequest>& requests) {
    // The files to decode and the copies still to be made, each once (a scene shows many tiles
    // and cards alike).
    struct File {
        std::filesystem::path path;
        SDL_Surface* decoded = nullptr;
        bool native_wanted = false, native_opaque = false;
        std::latch ready{1};
    };
    struct Job {
        std::size_t file;
        CopyRequest request;
        SDL_Surface* made = nullptr;
        bool opaque = false;
    };
    std::vector<std::unique_ptr<File>> files;
    std::map<std::filesystem::path, std::size_t> file_index;
    std::vector<Job> jobs;
    std::set<Key> asked;
    for (const CopyRequest& r : requests) {
        if (failed(r.file) || r.width <= 0 || r.height <= 0 || r.width > 4096 || r.height > 4096) continue;
        const Key key = key_of(r);
        if (!asked.insert(key).second) continue;
        const auto made = scaled_.find(key);
        if (r.native() ? textures_.count(r.file) != 0 : made != scaled_.end() && made->second.texture) continue;
        auto [it, fresh] = file_index.try_emplace(r.file, files.size());
        if (fresh) {
            files.push_back(std::make_unique<File>());
            files.back()->path = r.file;
        }
        if (r.native()) files[it->second]->native_wanted = true;
        else jobs.push_back({it->second, r});
    }
    if (files.empty()) return;
    // Workers decode every file first, then make the copies, each waiting only for its own file.
    const std::size_t tasks = files.size() + jobs.size();
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next++) < tasks;) {
            if (i < files.size()) {
                File& f = *files[i];
                f.decoded = load(f.path);
                if (f.decoded && f.native_wanted) f.native_opaque = all_opaque(f.decoded);
                f.ready.count_down();
            } else {
                Job& job = jobs[i - files.size()];
                File& f = *files[job.file];
                f.ready.wait();
                if (!f.decoded) continue;
                job.made = make_copy(f.decoded, job.request);
                if (job.made) job.opaque = all_opaque(job.made);
            }
        }
    };
    const unsigned n = std::max(1u, std::min<unsigned>(4u, std::thread::hardware_concurrency()));
    std::vector<std::thread> workers;
    for (unsigned i = 1; i < n && i < tasks; ++i) workers.emplace_back(work);
    work();
    for (auto& w : workers) w.join();
    // Textures are made here, on the main loop.
    for (Job& job : jobs) {
        if (!job.made) continue;
        Copy& c = scaled_[key_of(job.request)];
        if (!c.texture) c.texture = make_texture(job.made, job.opaque);
        c.used = frame_;
        SDL_FreeSurface(job.made);
    }
    for (const auto& f : files) {
        if (!f->decoded) store(f->path, nullptr);  // logs it once
        else if (f->native_wanted) store(f->path, f->decoded, f->native_opaque);
        else SDL_FreeSurface(f->decoded);
    }
    malloc_trim(0);  // give the decoders' scratch memory back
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
