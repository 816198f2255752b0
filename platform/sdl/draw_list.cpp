// SPDX-License-Identifier: Apache-2.0
#include "platform/sdl/draw_list.h"

#include <algorithm>

#include "platform/sdl/solid_tiles.h"

namespace quorin::sdl {

namespace {
void hash_bytes(std::uint64_t& h, const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
}
constexpr std::uint64_t kOffset = 1469598103934665603ull;
}  // namespace

namespace {
// The pixels a command can touch, as the software renderer truncates its rectangle; the whole
// clip for a clear or triangles.
SDL_Rect touched(const DrawCommand& c) {
    if (c.kind == DrawCommand::Kind::clear || c.kind == DrawCommand::Kind::geometry) return c.clip;
    const SDL_Rect r{static_cast<int>(c.dst.x), static_cast<int>(c.dst.y), static_cast<int>(c.dst.w),
                     static_cast<int>(c.dst.h)};
    SDL_Rect out{0, 0, 0, 0};
    if (!SDL_IntersectRect(&r, &c.clip, &out)) out = {0, 0, 0, 0};
    return out;
}
bool same_fill(const DrawCommand& a, const DrawCommand& b) {
    return a.kind == DrawCommand::Kind::fill && a.dst.x == b.dst.x && a.dst.y == b.dst.y && a.dst.w == b.dst.w &&
           a.dst.h == b.dst.h && SDL_RectEquals(&a.clip, &b.clip) && a.color.r == b.color.r &&
           a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a;
}
}  // namespace

namespace {
// A part of a side stretched along itself: the part's own pixels from one line of the strip.
// SDL cuts a scaled copy by rounding its source to whole pixels, which for a thin part of a
// long side can round to nothing.
bool draw_even_part(SDL_Renderer* renderer, const DrawCommand& c, const SDL_Rect& clip) {
    const SDL_Rect whole{static_cast<int>(c.dst.x), static_cast<int>(c.dst.y), static_cast<int>(c.dst.w),
                         static_cast<int>(c.dst.h)};
    SDL_Rect part;
    if (c.src.w <= 0 || c.src.h <= 0 || !SDL_IntersectRect(&whole, &clip, &part)) return false;
    SDL_Rect src = c.src;
    if (src.w == whole.w && src.h != whole.h) {  // stretched down: one row of it
        src = {c.src.x + part.x - whole.x, c.src.y + c.src.h / 2, part.w, 1};
    } else if (src.h == whole.h && src.w != whole.w) {  // stretched across: one column
        src = {c.src.x + c.src.w / 2, c.src.y + part.y - whole.y, 1, part.h};
    } else {
        return false;
    }
    SDL_RenderCopy(renderer, c.texture, &src, &part);
    return true;
}
}  // namespace

void DrawList::merge_stacked_fills() {
    for (std::size_t j = 1; j < commands.size(); ++j) {
        const DrawCommand& b = commands[j];
        if (b.kind != DrawCommand::Kind::fill || b.color.a == 0 || b.color.a == 255) continue;
        const SDL_Rect at = touched(b);
        for (std::size_t i = j; i-- > 0;) {
            DrawCommand& a = commands[i];
            if (same_fill(a, b)) {
                // Over d: c*a + d*(1-a), twice, is c*(1-(1-a)^2) + d*(1-a)^2.
                const int rest = 255 - a.color.a;
                a.color.a = static_cast<Uint8>(255 - (rest * rest + 127) / 255);
                commands.erase(commands.begin() + static_cast<std::ptrdiff_t>(j));
                --j;
                break;
            }
            const SDL_Rect other = touched(a);
            if (SDL_HasIntersection(&other, &at)) break;  // drawn between them: the order matters
        }
    }
}

std::vector<std::uint64_t> DrawList::command_hashes() const {
    std::vector<std::uint64_t> hashes;
    hashes.reserve(commands.size());
    for (const DrawCommand& c : commands) {
        std::uint64_t h = kOffset;
        hash_bytes(h, &c.kind, sizeof c.kind);
        hash_bytes(h, &c.texture, sizeof c.texture);
        hash_bytes(h, &c.dst, sizeof c.dst);
        hash_bytes(h, &c.src, sizeof c.src);
        hash_bytes(h, &c.clip, sizeof c.clip);
        hash_bytes(h, &c.color, sizeof c.color);
        hash_bytes(h, &c.vertex_count, sizeof c.vertex_count);
        hash_bytes(h, &c.opaque, sizeof c.opaque);
        if (c.kind == DrawCommand::Kind::geometry && c.first_vertex + c.vertex_count <= vertices.size()) {
            for (std::uint32_t i = c.first_vertex; i < c.first_vertex + c.vertex_count; ++i) {
                hash_bytes(h, &vertices[i].position, sizeof vertices[i].position);
                hash_bytes(h, &vertices[i].color, sizeof vertices[i].color);
            }
        }
        hashes.push_back(h);
    }
    return hashes;
}

std::uint64_t DrawList::signature(const std::vector<std::uint64_t>& hashes, std::uint64_t extra) {
    std::uint64_t h = kOffset;
    for (std::uint64_t c : hashes) hash_bytes(h, &c, sizeof c);
    hash_bytes(h, &extra, sizeof extra);
    return h;
}

void DrawList::draw(SDL_Renderer* renderer, std::size_t first, std::size_t last, const SDL_Rect* limit,
                    SolidTiles* tiles) const {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    last = std::min(last, commands.size());
    for (std::size_t i = first; i < last; ++i) {
        const DrawCommand& c = commands[i];
        if (c.clip.w <= 0 || c.clip.h <= 0) continue;
        SDL_Rect clip = c.clip;
        if (limit && !SDL_IntersectRect(&c.clip, limit, &clip)) continue;
        if (limit && c.kind != DrawCommand::Kind::clear && c.kind != DrawCommand::Kind::geometry) {
            // Nothing of it inside the part drawn: not even handed to the renderer.
            const SDL_Rect at{static_cast<int>(c.dst.x) - 1, static_cast<int>(c.dst.y) - 1,
                              static_cast<int>(c.dst.w) + 3, static_cast<int>(c.dst.h) + 3};
            if (!SDL_HasIntersection(&at, &clip)) continue;
        }
        SDL_RenderSetClipRect(renderer, &clip);
        switch (c.kind) {
            case DrawCommand::Kind::clear:
                SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, 255);
                if (limit) {  // clearing ignores the clip
                    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
                    SDL_RenderFillRect(renderer, &clip);
                    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
                } else {
                    SDL_RenderClear(renderer);
                }
                break;
            case DrawCommand::Kind::texture:
                // Opaque pictures are copied, not blended: much faster in software.
                SDL_SetTextureBlendMode(c.texture, c.opaque && c.color.a == 255 ? SDL_BLENDMODE_NONE
                                                                               : SDL_BLENDMODE_BLEND);
                SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
                SDL_SetTextureAlphaMod(c.texture, c.color.a);
                if (!limit || !c.even || !draw_even_part(renderer, c, clip))
                    SDL_RenderCopyF(renderer, c.texture, c.src.w > 0 ? &c.src : nullptr, &c.dst);
                break;
            case DrawCommand::Kind::fill:
                if (tiles && tiles->fill(c.dst, c.color, clip, c.clip)) break;
                // An opaque fill replaces what is under it: set, not blended.
                if (c.color.a == 255) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderFillRectF(renderer, &c.dst);
                if (c.color.a == 255) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
                break;
            case DrawCommand::Kind::placeholder: {
                // A missing picture: a soft grey card with a cross, so the gap is visible.
                SDL_SetRenderDrawColor(renderer, 226, 224, 232, c.color.a);
                SDL_RenderFillRectF(renderer, &c.dst);
                SDL_SetRenderDrawColor(renderer, 150, 146, 168, c.color.a);
                SDL_RenderDrawRectF(renderer, &c.dst);
                SDL_RenderDrawLineF(renderer, c.dst.x, c.dst.y, c.dst.x + c.dst.w, c.dst.y + c.dst.h);
                SDL_RenderDrawLineF(renderer, c.dst.x + c.dst.w, c.dst.y, c.dst.x, c.dst.y + c.dst.h);
                break;
            }
            case DrawCommand::Kind::geometry:
                SDL_RenderGeometry(renderer, nullptr, vertices.data() + c.first_vertex,
                                   static_cast<int>(c.vertex_count), nullptr, 0);
                break;
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace quorin::sdl
