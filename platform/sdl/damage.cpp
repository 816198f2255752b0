// SPDX-License-Identifier: Apache-2.0
#include "platform/sdl/damage.h"

#include <algorithm>
#include <cmath>

namespace quorin::sdl {

namespace {
constexpr std::size_t kMaxAreas = 4;  // more are joined: each area redraws the list once
long long area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

// Whether a command draws other pixels when only `cut` of it is drawn: SDL samples a scaled
// picture from where the cut begins, and triangles are rasterised as a whole. A side stretched
// along itself is drawn in parts from one line of it (DrawList::draw), the same anywhere.
bool needs_whole(const DrawCommand& c) {
    if (c.kind == DrawCommand::Kind::geometry) return true;
    if (c.kind != DrawCommand::Kind::texture || !c.texture || c.even) return false;
    int w = c.src.w, h = c.src.h;
    if (w <= 0 || h <= 0) SDL_QueryTexture(c.texture, nullptr, nullptr, &w, &h);
    return w != static_cast<int>(c.dst.w) || h != static_cast<int>(c.dst.h);
}

void join_close(std::vector<SDL_Rect>& rects);
SDL_Rect joined(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}
}  // namespace

std::vector<SDL_Rect> command_bounds(const DrawList& list, int width, int height) {
    std::vector<SDL_Rect> out;
    out.reserve(list.commands.size());
    const SDL_Rect whole{0, 0, width, height};
    for (const DrawCommand& c : list.commands) {
        SDL_Rect r = whole;
        if (c.kind == DrawCommand::Kind::geometry) {
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (std::uint32_t i = c.first_vertex; i < c.first_vertex + c.vertex_count && i < list.vertices.size(); ++i) {
                const SDL_FPoint& p = list.vertices[i].position;
                x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
            }
            r = x1 < x0 ? SDL_Rect{0, 0, 0, 0}
                        : SDL_Rect{static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
                                   static_cast<int>(std::ceil(x1 - x0)) + 3, static_cast<int>(std::ceil(y1 - y0)) + 3};
        } else if (c.kind != DrawCommand::Kind::clear) {
            // A pixel beyond the rounded rectangle on each side: scaled copies may touch it.
            r = {static_cast<int>(std::floor(c.dst.x)) - 1, static_cast<int>(std::floor(c.dst.y)) - 1,
                 static_cast<int>(std::ceil(c.dst.w)) + 3, static_cast<int>(std::ceil(c.dst.h)) + 3};
        }
        SDL_Rect clipped{0, 0, 0, 0};
        if (c.clip.w > 0 && c.clip.h > 0 && SDL_IntersectRect(&r, &c.clip, &clipped)) r = clipped;
        else r = {0, 0, 0, 0};
        SDL_Rect in_output{0, 0, 0, 0};
        if (!SDL_IntersectRect(&r, &whole, &in_output)) in_output = {0, 0, 0, 0};
        out.push_back(in_output);
    }
    return out;
}

std::vector<SDL_Rect> changed_area(const DrawList& now, const std::vector<std::uint64_t>& now_hashes,
                                   const std::vector<SDL_Rect>& now_bounds,
                                   const std::vector<std::uint64_t>& before_hashes,
                                   const std::vector<SDL_Rect>& before_bounds, int width, int height) {
    const std::vector<SDL_Rect> whole{{0, 0, width, height}};
    const std::size_t n = std::min(now_hashes.size(), now_bounds.size());
    const std::size_t o = std::min(before_hashes.size(), before_bounds.size());
    if (o == 0) return whole;
    std::size_t head = 0;
    while (head < n && head < o && now_hashes[head] == before_hashes[head]) ++head;
    std::size_t tail = 0;
    while (tail < n - head && tail < o - head && now_hashes[n - 1 - tail] == before_hashes[o - 1 - tail]) ++tail;
    std::vector<SDL_Rect> rects;
    auto add = [&](const SDL_Rect& r) {
        if (r.w > 0 && r.h > 0) rects.push_back(r);
    };
    for (std::size_t i = head; i < n - tail; ++i) add(now_bounds[i]);
    for (std::size_t i = head; i < o - tail; ++i) add(before_bounds[i]);
    for (std::size_t i = 0; i < n && i < now.commands.size(); ++i)
        if (now.commands[i].live && (i < head || i >= n - tail)) add(now_bounds[i]);
    join_close(rects);
    // Grow the areas over the scaled pictures they cut, until none is cut.
    for (bool grown = true; grown;) {
        grown = false;
        for (SDL_Rect& a : rects)
            for (std::size_t i = 0; i < n && i < now.commands.size(); ++i) {
                SDL_Rect cut;
                const SDL_Rect& b = now_bounds[i];
                if (!SDL_IntersectRect(&a, &b, &cut) || SDL_RectEquals(&cut, &b) || !needs_whole(now.commands[i]))
                    continue;
                a = joined(a, b);
                grown = true;
            }
        if (grown) join_close(rects);
    }
    long long total = 0;
    for (const SDL_Rect& r : rects) total += area(r);
    if (total * 2 > static_cast<long long>(width) * height) return whole;
    return rects;
}

namespace {
// Joins rectangles that overlap or lie close (their union costs little more than both), then
// any until few are left.
void join_close(std::vector<SDL_Rect>& rects) {
    for (bool joined_any = true; joined_any;) {
        joined_any = false;
        for (std::size_t i = 0; i < rects.size() && !joined_any; ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const SDL_Rect u = joined(rects[i], rects[j]);
                if (area(u) <= (area(rects[i]) + area(rects[j])) * 5 / 4 || rects.size() > kMaxAreas) {
                    rects[i] = u;
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    joined_any = true;
                    break;
                }
            }
    }
}
}  // namespace

}  // namespace quorin::sdl
