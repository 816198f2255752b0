// SPDX-License-Identifier: Apache-2.0
// A see-through fill drawn twice over the same place is drawn once, with the alpha of both.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "platform/sdl/draw_list.h"
#include "tests/platform/sdl/software_target.h"

using namespace quorin::sdl;

namespace {
// Checks two passes that shorten the work of a DrawList without changing its picture. For
// merge_stacked_fills() the list is drawn before and after merging onto two software targets, and
// no colour channel may be more than one level apart, which allows for rounding. The tests also
// count the see-through fills left, since an unchanged list would pass the picture check. For
// drop_covered() nothing is drawn: the commands left are compared with the indices expected to
// remain.
constexpr int kW = 80, kH = 60;

struct Target : quorin::test_support::SoftwareTarget {
    Target() : SoftwareTarget(kW, kH, SDL_PIXELFORMAT_RGB888) {}
    // The largest difference of a colour channel from the other target's.
    int most_apart(const Target& o) const {
        int most = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const Uint32 a = at(x, y), b = o.at(x, y);
                // Goes through the three colour bytes and leaves out the unused top one. The
                // channels become int before subtracting, because an unsigned difference below
                // zero would wrap to a huge number.
                for (int shift : {0, 8, 16})
                    most = std::max(most, std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)));
            }
        return most;
    }
};

DrawCommand command(DrawCommand::Kind kind, SDL_FRect r, SDL_Color c) {
    DrawCommand d;
    d.kind = kind;
    d.dst = r;
    d.clip = {0, 0, kW, kH};
    d.color = c;
    return d;
}

// The largest difference of a colour channel between the two lists drawn.
int most_apart(const DrawList& a, const DrawList& b) {
    // Both lists start on new targets of the same size and format, so a difference can come only
    // from the lists. The flushes below finish SDL's queued drawing before the pixels are read.
    Target first, second;
    a.draw(first.renderer);
    b.draw(second.renderer);
    SDL_RenderFlush(first.renderer);
    SDL_RenderFlush(second.renderer);
    return first.most_apart(second);
}

using K = DrawCommand::Kind;
// Alpha 225 lets 30/255 of the background through. Two layers let through the square of that,
// about 1.4 percent, so one fill of alpha 251 or so can stand for both.
const SDL_Color kPanel{250, 250, 255, 225};
}  // namespace

TEST(MergeStackedFills, TwoLayersOfAPanelDrawAsOneWithinALevel) {
    struct Case {
        const char* what;
        // Drawn between the two panel fills, which cover x 10.5 to 70.5 and y 10 to 50. The border
        // part ends at x = 10 and misses them, so they may merge. The picture and the clear touch
        // them: merging would put a layer on the wrong side of what lies between.
        DrawCommand between;
        std::size_t fills_left;
    };
    const Case cases[] = {
        {"a border part beside the panel", command(K::fill, {0, 0, 10, kH}, {200, 0, 0, 255}), 1},
        {"a picture over part of the panel", command(K::fill, {30, 20, 10, 10}, {200, 0, 0, 255}), 2},
        {"a clear of everything", command(K::clear, {0, 0, kW, kH}, {0, 0, 0, 255}), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list;
        list.commands = {command(K::clear, {0, 0, kW, kH}, {40, 90, 200, 255}),
                         command(K::fill, {10.5f, 10.f, 60.f, 40.f}, kPanel), c.between,
                         command(K::fill, {10.5f, 10.f, 60.f, 40.f}, kPanel)};
        DrawList merged = list;
        merged.merge_stacked_fills();
        std::size_t fills = 0;
        // Only see-through fills count. The commands placed between have alpha 255 and so do not
        // disturb the number.
        for (const DrawCommand& d : merged.commands) fills += d.kind == K::fill && d.color.a != 255;
        EXPECT_EQ(fills, c.fills_left);
        EXPECT_LE(most_apart(list, merged), 1);
    }
}

// A large see-through fill on another (a panel on the dim veil): each pixel is blended once,
// within a level of the two drawn one over the other; not when something drawn between them
// touches the inner one, when the inner one is small, or when the outer one is solid.
TEST(MergeStackedFills, APanelOnTheVeilBlendsEachPixelOnce) {
    const SDL_Color veil{40, 40, 64, 90};
    struct Case {
        const char* what;
        std::vector<DrawCommand> layers;
        int blends;  // see-through fills drawn over the panel's middle
    };
    const DrawCommand panel = command(K::fill, {10.5f, 8.f, 60.f, 40.f}, kPanel);
    // On the solid fill the expected 1 is the panel alone, because the count below skips fills
    // with alpha 255. The two cases with 2 must be left unmerged.
    const Case cases[] = {
        {"a panel on a veil over everything", {command(K::fill, {-4, -4, kW + 8.f, kH + 8.f}, veil), panel}, 1},
        {"a panel reaching the veil's edge", {command(K::fill, {10, 8, 60, 44}, veil), panel}, 1},
        {"a picture between them over the panel",
         {command(K::fill, {0, 0, kW, kH}, veil), command(K::fill, {30, 20, 10, 10}, {200, 0, 0, 255}), panel}, 2},
        {"a small fill on the veil", {command(K::fill, {0, 0, kW, kH}, veil), command(K::fill, {35, 23, 10, 10}, kPanel)},
         2},
        {"a panel on a solid fill", {command(K::fill, {0, 0, kW, kH}, {40, 40, 64, 255}), panel}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list;
        list.commands = {command(K::clear, {0, 0, kW, kH}, {200, 90, 40, 255})};
        list.commands.push_back(command(K::fill, {0, 30, kW, 4}, {255, 255, 255, 255}));  // something to see through to
        list.commands.insert(list.commands.end(), c.layers.begin(), c.layers.end());
        DrawList merged = list;
        merged.merge_stacked_fills();
        // How many see-through fills reach the panel's middle.
        int blended = 0;
        for (const DrawCommand& d : merged.commands) {
            // The cast drops the fractions: the panel at 10.5, 8 becomes 10, 8, 60 by 40. The
            // point 40, 28 is well inside it and also inside the small fill, which spans 35 to 45
            // and 23 to 33, so the rounding cannot change the count.
            const SDL_Rect at{static_cast<int>(d.dst.x), static_cast<int>(d.dst.y), static_cast<int>(d.dst.w),
                              static_cast<int>(d.dst.h)};
            SDL_Rect shown;
            const SDL_Point middle{40, 28};
            // A fill counts when its part inside the clip holds the middle point. Counting at one
            // pixel measures how often that pixel is blended, whatever the number of fills
            // elsewhere in the list.
            blended += d.kind == K::fill && d.color.a != 255 && SDL_IntersectRect(&at, &d.clip, &shown) &&
                       SDL_PointInRect(&middle, &shown);
        }
        EXPECT_EQ(blended, c.blends);
        if (c.blends == 2) {
            EXPECT_EQ(merged.commands.size(), list.commands.size()) << "left as they were";
        }
        EXPECT_LE(most_apart(list, merged), 1);
    }
}

TEST(DropCovered, WhatLaterOpaqueCommandsHideWhollyIsNotDrawn) {
    auto* picture = reinterpret_cast<SDL_Texture*>(0x10);  // stands for a texture, never drawn
    // A texture command hides what is below it only if it is marked opaque and its colour has full
    // alpha. The tinted case further down lowers the alpha and keeps the mark.
    auto opaque = [&](SDL_FRect r) {
        DrawCommand c = command(K::texture, r, {255, 255, 255, 255});
        c.texture = picture;
        c.opaque = true;
        return c;
    };
    const DrawCommand bars = command(K::clear, {0, 0, kW, kH}, {236, 232, 244, 255});
    const DrawCommand veil = command(K::fill, {0, 0, kW, kH}, {0, 0, 0, 120});
    struct Case {
        const char* what;
        std::vector<DrawCommand> list;
        std::vector<std::size_t> kept;  // indices of the commands left
    };
    // A command may be hidden by several covers together. In the second case the background covers
    // y -20 to 40 and the panel 30 to 60, so between them they hide all 60 rows of the clear,
    // though neither does alone.
    const std::vector<Case> cases = {
        {"a background over the whole screen hides the bars", {bars, opaque({0, 0, kW, kH})}, {1}},
        {"the background moved up, a panel under it: the bars still hidden",
         {bars, opaque({0, -20, kW, kH}), command(K::fill, {0, 30, kW, 30}, {200, 200, 250, 255})}, {1, 2}},
        {"with a small opaque caret between them as well",
         {bars, opaque({0, -20, kW, kH}), command(K::fill, {30, 10, 2, 12}, {40, 40, 60, 255}),
          command(K::fill, {0, 30, kW, 30}, {200, 200, 250, 255})},
         {1, 2, 3}},
        {"many small opaque boxes before the large covers", [&] {
             std::vector<DrawCommand> l{bars, opaque({0, -20, kW, kH})};
             // Adds 24 opaque boxes of 5 by 5, too small to hide the clear, between the two covers
             // that do. The pass must still find the large ones among them.
             for (int i = 0; i < 8; ++i)
                 for (int k = 0; k < 3; ++k) l.push_back(command(K::fill, {2.0f + i * 9, 2.0f + k * 9, 5, 5}, {255, 255, 255, 255}));
             l.push_back(command(K::fill, {0, 30, kW, 30}, {200, 200, 250, 255}));
             return l;
         }(),
         [] {
             std::vector<std::size_t> k;
             // The list has 27 commands: the clear, the background, 24 boxes and the panel. Only
             // index 0 goes, so 1 to 26 remain.
             for (std::size_t i = 1; i < 27; ++i) k.push_back(i);
             return k;
         }()},
        {"a strip left uncovered keeps them", {bars, opaque({0, 0, kW, kH - 1})}, {0, 1}},
        {"a see-through cover hides nothing", {bars, veil}, {0, 1}},
        {"a tinted see-through picture hides nothing",
         {bars, [&] {
              // The opaque mark is still set here, but alpha 200 makes the whole picture
              // see-through, so the clear below must stay.
              DrawCommand c = opaque({0, 0, kW, kH});
              c.color.a = 200;
              return c;
          }()},
         {0, 1}},
        {"a picture under an opaque one is dropped, one beside it kept",
         {opaque({0, 0, kW, kH}), command(K::texture, {5, 5, 10, 10}, {255, 255, 255, 255}),
          command(K::texture, {50, 5, 10, 10}, {255, 255, 255, 255}), opaque({0, 0, 40, kH})},
         {0, 2, 3}},
        {"what is drawn over a cover stays", {opaque({0, 0, kW, kH}), veil}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list;
        list.commands = c.list;
        list.drop_covered();
        // The sizes must agree before the loop, which indexes both lists by position. The order of
        // the remaining commands is checked along with their number.
        ASSERT_EQ(list.commands.size(), c.kept.size());
        for (std::size_t i = 0; i < c.kept.size(); ++i) {
            const DrawCommand& want = c.list[c.kept[i]];
            EXPECT_EQ(list.commands[i].kind, want.kind) << i;
            EXPECT_EQ(list.commands[i].dst.x, want.dst.x) << i;
            EXPECT_EQ(list.commands[i].dst.w, want.dst.w) << i;
        }
    }
}
