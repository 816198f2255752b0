// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <SDL.h>

#include <filesystem>
#include <optional>

namespace quorin::sdl {

// Decoding pictures and making their copies at the size they are shown, in ARGB8888. Pure pixel
// work: safe on worker threads, several at once on one decoded picture.

// How a copy looks: `width` x `height` pixels with `tint` multiplied in. With `border` > 0 the
// picture is nine-sliced: `border` source pixels at each edge become `edge_x` and `edge_y` pixels.
struct CopyLook {
    int width = 0, height = 0;
    SDL_Color tint{255, 255, 255, 255};
    int border = 0, edge_x = 0, edge_y = 0;
    bool tinted() const { return tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255; }
};

// A frame whose sides and middle do not change along their length (a flat frame) looks the same
// stretched from a few pixels as from all of them. Its compact copy keeps only the corners, cut at
// the smallest border outside which the frame is flat and shown at the size the look gives them,
// and middles `kCompactMiddle` pixels across; it is drawn in nine parts with its middle filled: a
// fraction of the pixels to make and to blend.
inline constexpr int kCompactMiddle = 32;
struct CompactFrame {
    int edge_x = 0, edge_y = 0;  // the copy's corners, as drawn
    SDL_Color middle{};
};
// The compact look of `look` when `src` is a flat frame and the copy would be at most half the
// size; nothing otherwise.
std::optional<CopyLook> compact_look(const SDL_Surface* src, const CopyLook& look);
// How to draw a compact copy made with `compact` (from `compact_look`).
CompactFrame compact_frame(const SDL_Surface* copy, const CopyLook& compact);

// A picture file decoded into ARGB8888 (the caller frees it), or nullptr.
SDL_Surface* load_picture(const std::filesystem::path& file);
// Decodes the picture straight into `into` (ARGB8888) when it is exactly that size; false when
// it is not, or cannot be read.
bool load_picture_into(const std::filesystem::path& file, SDL_Surface* into);

// Draws the copy of `src` onto `dst`, which is `look.width` x `look.height` and transparent.
void draw_copy(const SDL_Surface* src, const CopyLook& look, SDL_Surface* dst);
// The copy in a new surface (the caller frees it), or nullptr.
SDL_Surface* make_copy(const SDL_Surface* src, const CopyLook& look);
// The same, but compact when it can be (see `compact_look`): `compact` then says how to draw it.
SDL_Surface* make_copy(const SDL_Surface* src, const CopyLook& look, std::optional<CompactFrame>& compact);

// `src` made smaller, at `width` x `height` (ARGB8888, the caller frees it): each pixel the
// average of the source area it covers, weighted by alpha, so thin lines and small letters stay
// (a linear stretch over more than twice the size skips pixels). Nullptr when it would be larger.
SDL_Surface* shrink_picture(const SDL_Surface* src, int width, int height);

// Every pixel fully opaque.
bool all_opaque(const SDL_Surface* s);
// A PNG stored without alpha (no alpha channel, no transparent colour): opaque without decoding.
bool stored_opaque(const std::filesystem::path& file);

}  // namespace quorin::sdl
