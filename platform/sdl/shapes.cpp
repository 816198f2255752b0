// SPDX-License-Identifier: Apache-2.0
#include "platform/sdl/shapes.h"

#include <algorithm>
#include <cmath>

namespace quorin::sdl {

// Builds lines, discs and sliders as separate triangles, three vertices each, without indices or a
// texture. add_quad and add_disc make the pieces, and add_polyline and add_slider_shape combine
// them. Order in the list matters, because later triangles are drawn over earlier ones.
SDL_Color lerp(SDL_Color a, SDL_Color b, float t) {
    // The difference may be negative: 200 to 100 at 0.25 gives 175. A t outside 0..1 could leave
    // the range of a byte.
    auto l = [t](Uint8 x, Uint8 y) { return static_cast<Uint8>(std::lround(x + (y - x) * t)); };
    return {l(a.r, b.r), l(a.g, b.g), l(a.b, b.b), l(a.a, b.a)};
}

void add_quad(std::vector<SDL_Vertex>& out, SDL_FPoint a, SDL_FPoint b, float width, SDL_Color ca, SDL_Color cb) {
    float dx = b.x - a.x, dy = b.y - a.y;
    float len = std::hypot(dx, dy);
    // Two equal points have no direction, and the division by len below would fail.
    if (len <= 0) return;
    // The offset is at right angles to the line and half the width long: from (0,0) to (10,0) with
    // width 4 it is (0,2).
    float nx = -dy / len * width / 2, ny = dx / len * width / 2;
    SDL_Vertex v[4] = {{{a.x + nx, a.y + ny}, ca, {0, 0}}, {{a.x - nx, a.y - ny}, ca, {0, 0}},
                       {{b.x + nx, b.y + ny}, cb, {0, 0}}, {{b.x - nx, b.y - ny}, cb, {0, 0}}};
    for (int i : {0, 1, 2, 1, 3, 2}) out.push_back(v[i]);
}

void add_disc(std::vector<SDL_Vertex>& out, SDL_FPoint c, float radius, SDL_Color color) {
    constexpr int kSides = 20;
    for (int i = 0; i < kSides; ++i) {
        float a0 = static_cast<float>(i) / kSides * 6.2831853f, a1 = static_cast<float>(i + 1) / kSides * 6.2831853f;
        out.push_back({c, color, {0, 0}});
        out.push_back({{c.x + std::cos(a0) * radius, c.y + std::sin(a0) * radius}, color, {0, 0}});
        out.push_back({{c.x + std::cos(a1) * radius, c.y + std::sin(a1) * radius}, color, {0, 0}});
    }
}

void add_polyline(std::vector<SDL_Vertex>& out, const std::vector<SDL_FPoint>& pts, float width, SDL_Color a,
                  SDL_Color b) {
    if (pts.empty()) return;
    std::vector<float> along(pts.size(), 0);
    for (std::size_t i = 1; i < pts.size(); ++i)
        along[i] = along[i - 1] + std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
    // When all points coincide, 1 avoids dividing by zero; the discs still draw a dot.
    float total = along.back() > 0 ? along.back() : 1;
    for (std::size_t i = 0; i + 1 < pts.size(); ++i)
        add_quad(out, pts[i], pts[i + 1], width, lerp(a, b, along[i] / total), lerp(a, b, along[i + 1] / total));
    // The discs fill the gaps between bands at corners and round off both ends.
    for (std::size_t i = 0; i < pts.size(); ++i) add_disc(out, pts[i], width / 2, lerp(a, b, along[i] / total));
}

void add_slider_shape(std::vector<SDL_Vertex>& out, const SDL_FRect& r, float t, bool interactable) {
    float track_h = std::max(4.0f, r.h * 0.3f);
    float cy = r.y + r.h / 2;
    float radius = r.h / 2;
    float x0 = r.x + radius, x1 = r.x + r.w - radius;
    // In a box narrower than its height the ends would cross: 10 wide and 20 high, both move to
    // the middle.
    if (x1 < x0) x0 = x1 = r.x + r.w / 2;
    float hx = x0 + (x1 - x0) * t;
    const Uint8 alpha = interactable ? 255 : 128;
    SDL_Color track{215, 213, 230, alpha}, fill{88, 160, 235, alpha}, ring{60, 100, 170, alpha},
        knob{255, 255, 255, alpha};
    add_quad(out, {x0, cy}, {x1, cy}, track_h, track, track);
    add_disc(out, {x0, cy}, track_h / 2, fill);
    add_disc(out, {x1, cy}, track_h / 2, track);
    add_quad(out, {x0, cy}, {hx, cy}, track_h, fill, fill);
    // The smaller knob covers the middle of this disc, leaving a rim a fifth of the radius wide.
    add_disc(out, {hx, cy}, radius, ring);
    add_disc(out, {hx, cy}, radius * 0.8f, knob);
}

}  // namespace quorin::sdl
