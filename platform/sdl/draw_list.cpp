// SPDX-License-Identifier: Apache-2.0
#include "platform/sdl/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/sdl/solid_tiles.h"

namespace quorin::sdl {

namespace {
// Eight bytes a step: a frame hashes every command once or twice.
void hash_bytes(std::uint64_t& h, const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    auto mix = [&](std::uint64_t w) {
        h ^= w;
        h *= 0x9e3779b97f4a7c15ull;
        h ^= h >> 29;
    };
    for (; n >= 8; n -= 8, p += 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        mix(w);
    }
    if (n > 0) {
        std::uint64_t w = 0;
        std::memcpy(&w, p, n);
        mix(w ^ (static_cast<std::uint64_t>(n) << 59));
    }
}
constexpr std::uint64_t kOffset = 1469598103934665603ull;
}  // namespace

namespace {
// The pixels a command can touch, as the software renderer truncates its rectangle; the whole
// clip for a clear or triangles.
SDL_Rect touched(const DrawCommand& c) {
    if (c.kind == DrawCommand::Kind::clear || c.kind == DrawCommand::Kind::geometry) return c.clip;
    const SDL_Rect r = DrawList::placed(c, {0, 0});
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
// A side stretched along itself: every line across it is the same, so its part inside `clip` is
// drawn as copies of the strip at the strip's own size, side by side. A plain copy is several
// times faster in software than a scaled one, and SDL cuts a scaled copy of a thin part by
// rounding its source to whole pixels, which for a long side can round to nothing.
bool draw_even(SDL_Renderer* renderer, const DrawCommand& c, const SDL_Rect& clip) {
    const SDL_Rect whole{static_cast<int>(c.dst.x), static_cast<int>(c.dst.y), static_cast<int>(c.dst.w),
                         static_cast<int>(c.dst.h)};
    SDL_Rect part;
    if (c.src.w <= 0 || c.src.h <= 0 || !SDL_IntersectRect(&whole, &clip, &part)) return false;
    if (c.src.w == whole.w && c.src.h != whole.h) {  // stretched down: rows alike
        for (int y = part.y; y < part.y + part.h; y += c.src.h) {
            const int h = std::min(c.src.h, part.y + part.h - y);
            const SDL_Rect src{c.src.x + part.x - whole.x, c.src.y, part.w, h}, at{part.x, y, part.w, h};
            SDL_RenderCopy(renderer, c.texture, &src, &at);
        }
    } else if (c.src.h == whole.h && c.src.w != whole.w) {  // stretched across: columns alike
        for (int x = part.x; x < part.x + part.w; x += c.src.w) {
            const int w = std::min(c.src.w, part.x + part.w - x);
            const SDL_Rect src{c.src.x, c.src.y + part.y - whole.y, w, part.h}, at{x, part.y, w, part.h};
            SDL_RenderCopy(renderer, c.texture, &src, &at);
        }
    } else {
        return false;
    }
    return true;
}
}  // namespace

namespace {
bool see_through_fill(const DrawCommand& c) {
    return c.kind == DrawCommand::Kind::fill && c.color.a != 0 && c.color.a != 255;
}
// `inner` drawn over `outer`, as one colour and alpha (drawing over is associative).
SDL_Color over(SDL_Color inner, SDL_Color outer) {
    const double ai = inner.a / 255.0, ao = outer.a / 255.0, a = ai + ao * (1 - ai);
    auto channel = [&](Uint8 i, Uint8 o) {
        return static_cast<Uint8>(std::lround(std::clamp((i * ai + o * ao * (1 - ai)) / a, 0.0, 255.0)));
    };
    return {channel(inner.r, outer.r), channel(inner.g, outer.g), channel(inner.b, outer.b),
            static_cast<Uint8>(std::lround(a * 255))};
}
}  // namespace

bool sets_every_pixel(const DrawCommand& c) {
    switch (c.kind) {
        case DrawCommand::Kind::clear: return true;
        case DrawCommand::Kind::fill: return c.color.a == 255;
        case DrawCommand::Kind::texture: return c.opaque && c.color.a == 255 && !c.live;
        default: return false;
    }
}

bool draws_otherwise_cut(const DrawCommand& c) {
    if (c.kind == DrawCommand::Kind::geometry) return true;
    if (c.kind != DrawCommand::Kind::texture || !c.texture || c.even) return false;
    int w = c.src.w, h = c.src.h;
    if (w <= 0 || h <= 0) SDL_QueryTexture(c.texture, nullptr, nullptr, &w, &h);
    return w != static_cast<int>(c.dst.w) || h != static_cast<int>(c.dst.h);
}

void DrawList::merge_stacked_fills() {
    for (std::size_t j = 1; j < commands.size(); ++j) {
        const DrawCommand& b = commands[j];
        if (!see_through_fill(b)) continue;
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
    // A large see-through fill inside another (a panel on the dim veil under it) takes the
    // other's blend into its own colour, and the other is drawn only around it: each pixel is
    // blended once. Only for a fill covering a good part of the other: the other is cut in four.
    for (std::size_t j = 1; j < commands.size(); ++j) {
        if (!see_through_fill(commands[j])) continue;
        const SDL_Rect in = touched(commands[j]);
        for (std::size_t i = j; i-- > 0;) {
            const DrawCommand a = commands[i];
            const SDL_Rect out = touched(a);
            SDL_Rect both;
            const bool meets = SDL_IntersectRect(&in, &out, &both);
            const bool holds = meets && SDL_RectEquals(&both, &in) && see_through_fill(a) &&
                               4LL * in.w * in.h >= static_cast<long long>(out.w) * out.h;
            if (!holds) {
                if (meets) break;  // drawn between them: the order matters
                continue;
            }
            commands[j].color = over(commands[j].color, a.color);
            const SDL_Rect bands[] = {{out.x, out.y, out.w, in.y - out.y},
                                      {out.x, in.y + in.h, out.w, out.y + out.h - in.y - in.h},
                                      {out.x, in.y, in.x - out.x, in.h},
                                      {in.x + in.w, in.y, out.x + out.w - in.x - in.w, in.h}};
            std::vector<DrawCommand> around;
            for (const SDL_Rect& band : bands) {
                DrawCommand part = a;
                if (band.w > 0 && band.h > 0 && SDL_IntersectRect(&band, &a.clip, &part.clip)) around.push_back(part);
            }
            commands.erase(commands.begin() + static_cast<std::ptrdiff_t>(i));
            commands.insert(commands.begin() + static_cast<std::ptrdiff_t>(i), around.begin(), around.end());
            j = j + around.size() - 1;
            break;
        }
    }
}

namespace {
// Whether `r` lies wholly under `covers` (the largest first): what is left of it after each is
// taken away, in at most a few pieces (more: taken as not covered).
bool covered(const SDL_Rect& r, const std::vector<SDL_Rect>& covers) {
    // Most commands have nothing opaque over them.
    if (std::none_of(covers.begin(), covers.end(), [&](const SDL_Rect& c) { return SDL_HasIntersection(&r, &c); }))
        return false;
    std::vector<SDL_Rect> left{r}, next;
    for (const SDL_Rect& c : covers) {
        next.clear();
        for (const SDL_Rect& p : left) {
            SDL_Rect in;
            if (!SDL_IntersectRect(&p, &c, &in)) {
                next.push_back(p);
                continue;
            }
            const SDL_Rect bands[] = {{p.x, p.y, p.w, in.y - p.y},
                                      {p.x, in.y + in.h, p.w, p.y + p.h - in.y - in.h},
                                      {p.x, in.y, in.x - p.x, in.h},
                                      {in.x + in.w, in.y, p.x + p.w - in.x - in.w, in.h}};
            for (const SDL_Rect& b : bands)
                if (b.w > 0 && b.h > 0) next.push_back(b);
        }
        left.swap(next);
        if (left.empty()) return true;
        if (left.size() > 32) return false;
    }
    return false;
}
}  // namespace

void DrawList::drop_covered() {
    std::vector<SDL_Rect> covers;  // what the opaque commands after the one looked at set
    for (std::size_t i = commands.size(); i-- > 0;) {
        const DrawCommand& c = commands[i];
        const SDL_Rect at = touched(c);
        if (at.w <= 0 || at.h <= 0) continue;
        if (!c.live && !covers.empty() && covered(at, covers)) {
            commands.erase(commands.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // The largest first: what is left of a rectangle is then cut in the fewest pieces.
        if (sets_every_pixel(c))
            covers.insert(std::upper_bound(covers.begin(), covers.end(), at,
                                           [](const SDL_Rect& a, const SDL_Rect& b) {
                                               return 1LL * a.w * a.h > 1LL * b.w * b.h;
                                           }),
                          at);
    }
}

void DrawList::hash_look(std::uint64_t& h, const DrawCommand& c) const {
    hash_bytes(h, &c.kind, sizeof c.kind);
    hash_bytes(h, &c.texture, sizeof c.texture);
    hash_bytes(h, &c.src, sizeof c.src);
    hash_bytes(h, &c.color, sizeof c.color);
    hash_bytes(h, &c.vertex_count, sizeof c.vertex_count);
    hash_bytes(h, &c.opaque, sizeof c.opaque);
    hash_bytes(h, &c.even, sizeof c.even);
    hash_bytes(h, &c.content, sizeof c.content);
}

std::vector<std::uint64_t> DrawList::command_hashes() const {
    std::vector<std::uint64_t> hashes;
    hashes.reserve(commands.size());
    for (const DrawCommand& c : commands) {
        std::uint64_t h = kOffset;
        hash_look(h, c);
        hash_bytes(h, &c.dst, sizeof c.dst);
        hash_bytes(h, &c.clip, sizeof c.clip);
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

std::uint64_t DrawList::content_hash(std::size_t first, std::size_t last, SDL_Point origin) const {
    std::uint64_t h = kOffset;
    for (std::size_t i = first; i < last && i < commands.size(); ++i) {
        const DrawCommand& c = commands[i];
        hash_look(h, c);
        const SDL_Rect at = placed(c, origin);
        hash_bytes(h, &at, sizeof at);
    }
    return h;
}

SDL_Rect DrawList::placed(const DrawCommand& c, SDL_Point origin) {
    return {static_cast<int>(c.dst.x) - origin.x, static_cast<int>(c.dst.y) - origin.y, static_cast<int>(c.dst.w),
            static_cast<int>(c.dst.h)};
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
                if (!c.even || !draw_even(renderer, c, clip))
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
