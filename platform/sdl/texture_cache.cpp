// SPDX-License-Identifier: Apache-2.0
#include "platform/sdl/texture_cache.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <latch>
#include <memory>
#include <optional>
#include <thread>

#include "platform/core/log.h"
#include "platform/core/resources.h"

namespace quorin::sdl {

TextureCache::TextureCache(SDL_Renderer* renderer, Log& log) : renderer_(renderer), log_(log) {
    SDL_RendererInfo info;
    direct_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Same bytes as ARGB8888 with the alpha byte ignored.
    SDL_Window* window = direct_ ? SDL_RenderGetWindow(renderer) : nullptr;
    if (window && SDL_GetWindowPixelFormat(window) == SDL_PIXELFORMAT_RGB888) opaque_format_ = SDL_PIXELFORMAT_RGB888;
}

TextureCache::~TextureCache() {
    for (auto& [file, c] : textures_)
        if (c.texture) SDL_DestroyTexture(c.texture);
    for (auto& [key, c] : scaled_)
        if (c.texture) SDL_DestroyTexture(c.texture);
}

namespace {
constexpr std::uint64_t kKeepFrames = 300;
}  // namespace

SDL_Texture* TextureCache::make_texture(SDL_Surface* s, bool opaque) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    if (opaque) opaque_.insert(t);
    return t;
}

void TextureCache::destroy(SDL_Texture* t) {
    opaque_.erase(t);
    compact_.erase(t);
    SDL_DestroyTexture(t);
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
    store(file, load_picture(file));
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

// The native size is left out because it does not affect the copy's pixels. The tint packs as
// RGBA, so 255, 128, 0, 255 becomes 0xFF8000FF.
TextureCache::Key TextureCache::key_of(const CopyRequest& r) {
    const Uint32 packed = Uint32(r.tint.r) << 24 | Uint32(r.tint.g) << 16 | Uint32(r.tint.b) << 8 | r.tint.a;
    return {r.file, r.width, r.height, r.border, r.edge_x, r.edge_y, packed};
}

SDL_Texture* TextureCache::scaled(const CopyRequest& r) {
    if (r.width <= 0 || r.height <= 0 || r.width > 4096 || r.height > 4096) return nullptr;
    Copy& c = scaled_[key_of(r)];
    const bool settled = c.used != 0 && c.used + 1 == frame_;
    c.used = frame_;
    if (c.texture || !settled || failed(r.file)) return c.texture;
    SDL_Surface* src = load_picture(r.file);
    if (!src) {
        store(r.file, nullptr);  // logs it once
        return nullptr;
    }
    std::optional<CompactFrame> compact;
    if (SDL_Surface* dst = make_copy(src, r, compact)) {
        c.texture = make_texture(dst, all_opaque(dst));
        if (c.texture && compact) compact_[c.texture] = *compact;
        SDL_FreeSurface(dst);
    }
    SDL_FreeSurface(src);
    return c.texture;
}

namespace {
// A texture locked for writing, its pixels seen as a surface. Made on the main loop; the workers
// fill it.
struct Target {
    SDL_Texture* texture = nullptr;
    SDL_Surface* pixels = nullptr;
    std::latch ready{1};

    // In `format` (ARGB8888, or a format without alpha laid out the same for opaque pictures).
    void open(SDL_Renderer* renderer, int width, int height, Uint32 format) {
        texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, width, height);
        void* p = nullptr;
        int pitch = 0;
        if (texture && SDL_LockTexture(texture, nullptr, &p, &pitch) == 0)
            pixels = SDL_CreateRGBSurfaceWithFormatFrom(p, width, height, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
        if (texture && !pixels) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
        ready.count_down();
    }
    // The texture when `filled`, else nothing.
    SDL_Texture* close(bool filled) {
        if (!texture) return nullptr;
        SDL_FreeSurface(pixels);
        SDL_UnlockTexture(texture);
        if (!filled) SDL_DestroyTexture(texture);
        else SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        return filled ? texture : nullptr;
    }
};
}  // namespace

void TextureCache::prepare(const std::vector<CopyRequest>& requests) {
    // The files to decode and the copies still to be made, each once (a scene shows many tiles
    // and cards alike).
    struct File {
        std::filesystem::path path;
        int native_width = 0, native_height = 0;
        bool native_wanted = false, stored_opaque = false;
        SDL_Surface* decoded = nullptr;  // its own surface, or the target's pixels
        bool into_target = false, opaque = false;
        Target target;
        std::latch ready{1};
    };
    struct Job {
        File* file = nullptr;
        CopyRequest request;
        SDL_Surface* made = nullptr;  // without a target
        bool done = false, opaque = false;
        std::optional<CompactFrame> compact;
        Target target;
    };
    std::vector<std::unique_ptr<File>> files;
    std::map<std::filesystem::path, File*> by_path;
    std::vector<std::unique_ptr<Job>> jobs;
    std::set<Key> asked;
    for (const CopyRequest& r : requests) {
        if (failed(r.file) || r.width <= 0 || r.height <= 0 || r.width > 4096 || r.height > 4096) continue;
        const Key key = key_of(r);
        if (!asked.insert(key).second) continue;
        const auto made = scaled_.find(key);
        if (r.native() ? textures_.count(r.file) != 0 : made != scaled_.end() && made->second.texture) continue;
        File*& f = by_path[r.file];
        if (!f) {
            files.push_back(std::make_unique<File>());
            f = files.back().get();
            f->path = r.file;
            f->native_width = r.native_width;
            f->native_height = r.native_height;
        }
        if (r.native()) f->native_wanted = true;
        else {
            jobs.push_back(std::make_unique<Job>());
            jobs.back()->file = f;
            jobs.back()->request = r;
        }
    }
    if (files.empty()) return;
    // Largest first: one big picture's decode and copy are most of the wait, and the small ones
    // fill the other workers meanwhile.
    std::stable_sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        return a->native_width * a->native_height > b->native_width * b->native_height;
    });
    std::stable_sort(jobs.begin(), jobs.end(), [](const auto& a, const auto& b) {
        return a->request.width * a->request.height > b->request.width * b->request.height;
    });

    // Workers decode every file first, then make the copies, each waiting only for its own file
    // and, with a software renderer, for the texture it writes into, which this thread makes
    // meanwhile (a new texture's memory is most of the time it takes).
    const std::size_t tasks = files.size() + jobs.size();
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i; (i = next++) < tasks;) {
            if (i < files.size()) {
                File& f = *files[i];
                if (f.native_wanted && direct_) {
                    f.target.ready.wait();
                    f.into_target = f.target.pixels && load_picture_into(f.path, f.target.pixels);
                }
                f.decoded = f.into_target ? f.target.pixels : load_picture(f.path);
                if (f.decoded && f.native_wanted) f.opaque = all_opaque(f.decoded);
                f.ready.count_down();
            } else {
                Job& job = *jobs[i - files.size()];
                job.file->ready.wait();
                if (!job.file->decoded) continue;
                if (direct_) job.target.ready.wait();
                SDL_Surface* dst = job.target.pixels;
                if (dst) draw_copy(job.file->decoded, job.request, dst);
                else dst = job.made = make_copy(job.file->decoded, job.request, job.compact);
                job.done = dst != nullptr;
                if (dst) job.opaque = all_opaque(dst);
            }
        }
    };
    const unsigned n = std::max(1u, std::min<unsigned>(4u, std::thread::hardware_concurrency()));
    std::vector<std::thread> workers;
    for (unsigned i = 1; i < n && i < tasks; ++i) workers.emplace_back(work);
    if (direct_) {
        constexpr Uint32 kAlpha = SDL_PIXELFORMAT_ARGB8888;
        for (auto& f : files) {
            f->stored_opaque = opaque_format_ && stored_opaque(f->path);
            if (f->native_wanted && f->native_width > 0 && f->native_height > 0)
                f->target.open(renderer_, f->native_width, f->native_height, f->stored_opaque ? opaque_format_ : kAlpha);
            else
                f->target.ready.count_down();
        }
        for (auto& job : jobs) {
            // Frames are made in their own surface: their size is known once the picture is
            // decoded (see `compact_look`). Scaled, an opaque picture stays opaque.
            const CopyRequest& r = job->request;
            if (r.border > 0) {
                job->target.ready.count_down();
                continue;
            }
            const bool opaque = job->file->stored_opaque && r.tint.a == 255;
            job->target.open(renderer_, r.width, r.height, opaque ? opaque_format_ : kAlpha);
        }
    }
    work();
    for (auto& w : workers) w.join();

    // Textures are finished here, on the main loop.
    for (auto& job : jobs) {
        SDL_Texture* t = job->target.close(job->done);
        if (t && job->opaque) opaque_.insert(t);
        if (!t && job->made) t = make_texture(job->made, job->opaque);
        if (job->made) SDL_FreeSurface(job->made);
        if (!t) continue;
        if (job->compact) compact_[t] = *job->compact;
        Copy& c = scaled_[key_of(job->request)];
        if (c.texture) {  // cannot be: copies made already were not asked for
            destroy(t);
        } else {
            c.texture = t;
        }
        c.used = frame_;
    }
    for (auto& f : files) {
        SDL_Texture* t = f->target.close(f->into_target);
        if (!f->decoded) {
            store(f->path, nullptr);  // logs it once
        } else if (t) {
            if (f->opaque) opaque_.insert(t);
            textures_[f->path] = {t, frame_};
        } else if (f->native_wanted) {
            store(f->path, f->decoded, f->opaque);
        } else {
            SDL_FreeSurface(f->decoded);
        }
    }
    trim_frame_ = frame_ + 2;  // the decoders' scratch memory goes back once this frame is shown
}

void TextureCache::end_frame() {
    ++frame_;
    if (trim_frame_ != 0 && frame_ >= trim_frame_) {
        malloc_trim(0);
        trim_frame_ = 0;
    }
    if (frame_ % 60 != 0) return;
    // Pictures drawn only through their scaled copies need not stay at their own size too.
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.used > kKeepFrames) {
            destroy(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (frame_ - it->second.used > kKeepFrames || (!it->second.texture && frame_ - it->second.used > 2)) {
            if (it->second.texture) destroy(it->second.texture);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace quorin::sdl
