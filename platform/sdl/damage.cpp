// SPDX-License-Identifier: Apache-2.0
#include "platform/sdl/damage.h"

#include <algorithm>
#include <cmath>

namespace quorin::sdl {

namespace {
constexpr std::size_t kMaxAreas = 4;  // more are joined: each area redraws the list once
constexpr std::size_t kMaxSearched = 16;  // more are joined as they come, not best first
constexpr std::size_t kMaxMatched = 256 * 256;  // commands changed in both frames, matched in order
long long area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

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
    // Between them, the commands both frames draw in the same order (the longest such run): a
    // pixel that none of the others touch sees the same commands in the same order in both.
    std::vector<bool> kept_now(n, true), kept_before(o, true);
    const std::size_t a = n - tail - head, b = o - tail - head;
    for (std::size_t i = head; i < n - tail; ++i) kept_now[i] = false;
    for (std::size_t i = head; i < o - tail; ++i) kept_before[i] = false;
    if (a > 0 && b > 0 && a * b <= kMaxMatched) {
        // common[i][j]: the longest common run of now[head + i..] and before[head + j..].
        std::vector<std::uint16_t> common((a + 1) * (b + 1), 0);
        auto at = [&](std::size_t i, std::size_t j) -> std::uint16_t& { return common[i * (b + 1) + j]; };
        for (std::size_t i = a; i-- > 0;)
            for (std::size_t j = b; j-- > 0;)
                at(i, j) = now_hashes[head + i] == before_hashes[head + j]
                               ? static_cast<std::uint16_t>(at(i + 1, j + 1) + 1)
                               : std::max(at(i + 1, j), at(i, j + 1));
        for (std::size_t i = 0, j = 0; i < a && j < b;) {
            if (now_hashes[head + i] == before_hashes[head + j]) {
                kept_now[head + i++] = true;
                kept_before[head + j++] = true;
            } else if (at(i + 1, j) >= at(i, j + 1)) {
                ++i;
            } else {
                ++j;
            }
        }
    }
    std::vector<SDL_Rect> rects;
    auto add = [&](const SDL_Rect& r) {
        if (r.w > 0 && r.h > 0) rects.push_back(r);
    };
    for (std::size_t i = 0; i < n; ++i)
        if (!kept_now[i] || (i < now.commands.size() && now.commands[i].live)) add(now_bounds[i]);
    for (std::size_t i = 0; i < o; ++i)
        if (!kept_before[i]) add(before_bounds[i]);
    join_close(rects);
    // Grow the areas over the scaled pictures they cut, until none is cut.
    for (bool grown = true; grown;) {
        grown = false;
        for (SDL_Rect& a : rects)
            for (std::size_t i = 0; i < n && i < now.commands.size(); ++i) {
                SDL_Rect cut;
                const SDL_Rect& b = now_bounds[i];
                if (!SDL_IntersectRect(&a, &b, &cut) || SDL_RectEquals(&cut, &b) || !draws_otherwise_cut(now.commands[i]))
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
// Joins rectangles that overlap or lie close (their union costs little more than both), then,
// while too many are left, the two whose union adds the least. Many are first joined as they
// come: looking for the best pair among them costs more than drawing.
void join_close(std::vector<SDL_Rect>& rects) {
    for (bool joined_any = rects.size() > kMaxSearched; joined_any && rects.size() > kMaxSearched;) {
        joined_any = false;
        for (std::size_t i = 0; i < rects.size() && !joined_any; ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const SDL_Rect u = joined(rects[i], rects[j]);
                if (area(u) <= (area(rects[i]) + area(rects[j])) * 5 / 4 || rects.size() > kMaxSearched) {
                    rects[i] = u;
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    joined_any = true;
                    break;
                }
            }
    }
    while (rects.size() > 1) {
        std::size_t best_i = 0, best_j = 1;
        long long best = 0;
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const long long added = area(joined(rects[i], rects[j])) - area(rects[i]) - area(rects[j]);
                if ((i == 0 && j == 1) || added < best) best = added, best_i = i, best_j = j;
            }
        const SDL_Rect u = joined(rects[best_i], rects[best_j]);
        const bool close = area(u) <= (area(rects[best_i]) + area(rects[best_j])) * 5 / 4;
        if (!close && rects.size() <= kMaxAreas) break;
        rects[best_i] = u;
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(best_j));
    }
}
}  // namespace

}  // namespace quorin::sdl
