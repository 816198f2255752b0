// SPDX-License-Identifier: Apache-2.0
#include "platform/sdl/moving_layers.h"

#include <unordered_set>
#include <vector>

#include "platform/sdl/layer_cache.h"

namespace quorin::sdl {

namespace {
// Frames a part's picture is kept unused before it is let go.
constexpr std::int64_t kKeptFrames = 120;
// Pictures kept made for parts to come: the scene and the keyboard over it.
constexpr std::size_t kSpares = 2;

struct Run {
    std::size_t first = 0, last = 0;
    const void* group = nullptr;
};

bool inside(const SDL_Rect& in, const SDL_Rect& out) {
    return in.x >= out.x && in.y >= out.y && in.x + in.w <= out.x + out.w && in.y + in.h <= out.y + out.h;
}

// The rectangle the part's picture covers when its commands can be drawn as one opaque picture:
// the first command's, which sets every pixel of it and holds the others.
bool opaque_cover(const DrawList& list, const Run& run, SDL_Rect& cover) {
    const DrawCommand& first = list.commands[run.first];
    if (first.kind == DrawCommand::Kind::clear || !sets_every_pixel(first)) return false;
    cover = DrawList::placed(first, {0, 0});
    if (cover.w <= 0 || cover.h <= 0) return false;
    for (std::size_t i = run.first; i < run.last; ++i) {
        const DrawCommand& c = list.commands[i];
        const bool flat = c.kind == DrawCommand::Kind::texture || c.kind == DrawCommand::Kind::fill;
        const SDL_Rect at = DrawList::placed(c, {0, 0});
        if (!flat || c.live || !SDL_RectEquals(&c.clip, &first.clip) || !inside(at, cover)) return false;
        // Drawn whole into the picture, a scaled one cut by the clip would show otherwise.
        if (!inside(at, c.clip) && draws_otherwise_cut(c)) return false;
    }
    return true;
}
}  // namespace

MovingLayers::~MovingLayers() {
    forget();
    for (const Spare& spare : spares_) SDL_DestroyTexture(spare.texture);
}

void MovingLayers::give_back(SDL_Texture* texture, int width, int height) {
    if (spares_.size() < kSpares) spares_.push_back({texture, width, height});
    else SDL_DestroyTexture(texture);
}

void MovingLayers::forget() {
    for (auto& [group, layer] : layers_)
        if (layer.texture) give_back(layer.texture, layer.width, layer.height);
    layers_.clear();
    before_.clear();
    now_.clear();
}

void MovingLayers::prepare(int width, int height) {
    if (!enabled_ || width <= 0 || height <= 0 || spares_.size() + layers_.size() >= kSpares) return;
    SDL_Texture* texture = target_texture(renderer_, width, height);
    if (!texture) return;
    // Drawn into once now, its memory is in place when a part first moves.
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, texture) == 0) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderFlush(renderer_);
        SDL_SetRenderTarget(renderer_, target);
    }
    spares_.push_back({texture, width, height});
}

bool MovingLayers::make(Layer& layer, const DrawList& list, std::size_t first, std::size_t last,
                        const SDL_Rect& cover) {
    if (!layer.texture || layer.width < cover.w || layer.height < cover.h) {
        if (layer.texture) give_back(layer.texture, layer.width, layer.height);
        layer.texture = nullptr;
        // The smallest spare it fits in, or a new one of its size.
        auto best = spares_.end();
        for (auto it = spares_.begin(); it != spares_.end(); ++it)
            if (it->width >= cover.w && it->height >= cover.h &&
                (best == spares_.end() || 1LL * it->width * it->height < 1LL * best->width * best->height))
                best = it;
        if (best != spares_.end()) {
            layer.texture = best->texture;
            layer.width = best->width;
            layer.height = best->height;
            spares_.erase(best);
        } else {
            layer.texture = target_texture(renderer_, cover.w, cover.h);
            layer.width = cover.w;
            layer.height = cover.h;
        }
        if (!layer.texture) return false;
    }
    layer.shown = {0, 0, cover.w, cover.h};
    // The part as it is, on the pixels it lands on now, moved to the picture's corner and cut
    // by nothing but the picture's edge.
    DrawList part;
    const SDL_Rect all = layer.shown;
    for (std::size_t i = first; i < last; ++i) {
        DrawCommand c = list.commands[i];
        const SDL_Rect at = DrawList::placed(c, {cover.x, cover.y});
        c.dst.x = static_cast<float>(at.x);
        c.dst.y = static_cast<float>(at.y);
        c.clip = all;
        part.commands.push_back(c);
    }
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, layer.texture) != 0) return false;
    part.draw(renderer_);
    SDL_SetRenderTarget(renderer_, target);
    return true;
}

bool MovingLayers::apply(DrawList& list, std::int64_t frame, DrawList& unreplaced) {
    replaced_ = 0;
    if (!enabled_) return false;
    if (frame != frame_) {
        before_ = std::move(now_);
        frame_ = frame;
        for (auto it = layers_.begin(); it != layers_.end();) {
            if (frame - it->second.used > kKeptFrames) {
                if (it->second.texture) give_back(it->second.texture, it->second.width, it->second.height);
                it = layers_.erase(it);
            } else {
                ++it;
            }
        }
    }
    now_.clear();
    // Each root's run of commands; a root whose commands are apart (lines drawn under the canvas)
    // is not one picture.
    std::vector<Run> runs;
    std::unordered_set<const void*> apart;
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
        const void* g = list.commands[i].group;
        if (!g) continue;
        if (!runs.empty() && runs.back().group == g && runs.back().last == i) {
            ++runs.back().last;
            continue;
        }
        for (const Run& r : runs)
            if (r.group == g) apart.insert(g);
        runs.push_back({i, i + 1, g});
    }
    std::vector<DrawCommand> out;
    std::size_t copied = 0;  // commands of `list` up to here are in `out` or replaced
    for (const Run& run : runs) {
        SDL_Rect cover;
        if (run.last - run.first < 2 || apart.count(run.group) || !opaque_cover(list, run, cover)) continue;
        // What a part in its place draws is looked at only once it moves (it is hashed then
        // and in the frame after): a still part costs nothing.
        auto seen = before_.find(run.group);
        const bool still = seen != before_.end() && seen->second.origin.x == cover.x && seen->second.origin.y == cover.y;
        if (still) {
            now_[run.group] = {0, {cover.x, cover.y}};
            continue;
        }
        const std::uint64_t content = list.content_hash(run.first, run.last, {cover.x, cover.y});
        now_[run.group] = {content, {cover.x, cover.y}};
        if (seen == before_.end() || seen->second.content != content) continue;
        Layer& layer = layers_[run.group];
        if (layer.content != content || !layer.texture || layer.shown.w != cover.w || layer.shown.h != cover.h) {
            if (!make(layer, list, run.first, run.last, cover)) {
                layer.content = 0;
                continue;
            }
            layer.content = content;
        }
        layer.used = frame;
        out.insert(out.end(), list.commands.begin() + static_cast<std::ptrdiff_t>(copied),
                   list.commands.begin() + static_cast<std::ptrdiff_t>(run.first));
        DrawCommand picture;
        picture.kind = DrawCommand::Kind::texture;
        picture.texture = layer.texture;
        picture.dst = {static_cast<float>(cover.x), static_cast<float>(cover.y), static_cast<float>(cover.w),
                       static_cast<float>(cover.h)};
        picture.src = layer.shown;
        picture.clip = list.commands[run.first].clip;
        picture.opaque = true;
        picture.group = run.group;
        picture.content = content;
        out.push_back(picture);
        copied = run.last;
        ++replaced_;
    }
    if (replaced_ == 0) return false;
    out.insert(out.end(), list.commands.begin() + static_cast<std::ptrdiff_t>(copied), list.commands.end());
    unreplaced.commands = std::move(list.commands);
    unreplaced.vertices = list.vertices;
    list.commands = std::move(out);
    return true;
}

}  // namespace quorin::sdl
