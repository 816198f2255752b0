// SPDX-License-Identifier: Apache-2.0
// A see-through fill drawn twice over the same place is drawn once, with the alpha of both.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/sdl/draw_list.h"
#include "tests/platform/sdl/software_target.h"

using namespace quorin::sdl;

namespace {
constexpr int kW = 80, kH = 60;

struct Target : quorin::test_support::SoftwareTarget {
    Target() : SoftwareTarget(kW, kH, SDL_PIXELFORMAT_RGB888) {}
    // The largest difference of a colour channel from the other target's.
    int most_apart(const Target& o) const {
        int most = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const Uint32 a = at(x, y), b = o.at(x, y);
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

using K = DrawCommand::Kind;
const SDL_Color kPanel{250, 250, 255, 225};
}  // namespace

TEST(MergeStackedFills, TwoLayersOfAPanelDrawAsOneWithinALevel) {
    struct Case {
        const char* what;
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
        for (const DrawCommand& d : merged.commands) fills += d.kind == K::fill && d.color.a != 255;
        EXPECT_EQ(fills, c.fills_left);
        Target both, once;
        list.draw(both.renderer);
        merged.draw(once.renderer);
        SDL_RenderFlush(both.renderer);
        SDL_RenderFlush(once.renderer);
        EXPECT_LE(both.most_apart(once), 1);
    }
}
