// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <SDL.h>

#include <vector>

namespace quorin::sdl {

// Triangles for lines and sliders, in window pixels, appended to a vertex list.

// A band from a to b, `width` wide, its colour running from ca to cb.
void add_quad(std::vector<SDL_Vertex>& out, SDL_FPoint a, SDL_FPoint b, float width, SDL_Color ca, SDL_Color cb);
void add_disc(std::vector<SDL_Vertex>& out, SDL_FPoint centre, float radius, SDL_Color color);
// A line through the points with round joins and ends, its colour running from `from` to `to`
// along its length.
void add_polyline(std::vector<SDL_Vertex>& out, const std::vector<SDL_FPoint>& pts, float width, SDL_Color from,
                  SDL_Color to);
// A slider drawn in `r`: a track filled up to `t` (0..1) and a round knob; faded when it
// cannot be used.
void add_slider_shape(std::vector<SDL_Vertex>& out, const SDL_FRect& r, float t, bool interactable);

SDL_Color lerp(SDL_Color a, SDL_Color b, float t);

}  // namespace quorin::sdl
