// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/sdl/picture_pixels.h"

using namespace quorin;

namespace {
// A surface of `w` x `h` ARGB pixels, row by row.
SDL_Surface* surface_of(int w, int h, const std::vector<Uint32>& pixels) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] =
                pixels[static_cast<std::size_t>(y * w + x)];
    return s;
}
Uint32 at(const SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}
}  // namespace

// Each pixel of the smaller picture is what it covers, on average: a fine pattern becomes its
// mean (a linear stretch would keep one of its pixels), a part-covered pixel counts by its
// share, and a transparent pixel's colour does not bleed into an opaque one's.
TEST(ShrinkPicture, EachPixelIsTheAlphaWeightedAverageOfTheAreaItCovers) {
    constexpr Uint32 black = 0xFF000000, white = 0xFFFFFFFF, red = 0xFFFF0000, clear_green = 0x0000FF00;
    struct Case {
        std::string what;
        int w, h;
        std::vector<Uint32> src;
        int out_w, out_h;
        std::vector<Uint32> want;
    };
    const std::vector<Case> cases = {
        {"a checkerboard halved is grey", 4, 2, {black, white, black, white, white, black, white, black}, 2, 1,
         {0xFF808080, 0xFF808080}},
        {"three pixels into two: the middle one shared", 3, 1, {black, white, white}, 2, 1, {0xFF555555, 0xFFFFFFFF}},
        {"down as well as across", 1, 4, {white, white, black, black}, 1, 2, {white, black}},
        {"a see-through neighbour dims the alpha, not the colour", 2, 1, {red, clear_green}, 1, 1, {0x80FF0000}},
        {"all transparent stays transparent", 2, 2, {0, 0, 0, 0}, 1, 1, {0}},
        {"the same size is the same picture", 2, 1, {red, white}, 2, 1, {red, white}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SDL_Surface* src = surface_of(c.w, c.h, c.src);
        SDL_Surface* small = sdl::shrink_picture(src, c.out_w, c.out_h);
        ASSERT_NE(small, nullptr);
        ASSERT_EQ(small->w, c.out_w);
        ASSERT_EQ(small->h, c.out_h);
        for (int y = 0; y < c.out_h; ++y)
            for (int x = 0; x < c.out_w; ++x)
                EXPECT_EQ(at(small, x, y), c.want[static_cast<std::size_t>(y * c.out_w + x)]) << x << "," << y;
        SDL_FreeSurface(small);
        SDL_FreeSurface(src);
    }
}

TEST(ShrinkPicture, NeverMakesAPictureLarger) {
    SDL_Surface* src = surface_of(2, 2, {0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000});
    EXPECT_EQ(sdl::shrink_picture(src, 3, 2), nullptr);
    EXPECT_EQ(sdl::shrink_picture(src, 2, 3), nullptr);
    EXPECT_EQ(sdl::shrink_picture(src, 0, 1), nullptr);
    SDL_FreeSurface(src);
}
