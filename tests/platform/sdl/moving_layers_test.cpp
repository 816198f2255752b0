// SPDX-License-Identifier: Apache-2.0
// A part of the scene moving as one is drawn from one picture of itself, which must show exactly
// what its commands draw; and only while it moves unchanged.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/sdl/moving_layers.h"
#include "tests/platform/sdl/software_target.h"

using namespace quorin::sdl;

namespace {
constexpr int kW = 96, kH = 72;
int kScene = 0, kKeys = 0;  // two roots, their addresses as keys

struct Target : quorin::test_support::SoftwareTarget {
    Target() : SoftwareTarget(kW, kH, SDL_PIXELFORMAT_ARGB8888) {}
};

// A small see-through picture with a few shades, as a letter's is.
SDL_Texture* picture(SDL_Renderer* r, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[y * s->pitch / 4 + x] = (static_cast<Uint32>((x * 37 + y * 11) % 256) << 24) | (x * 20 % 256) << 16 |
                                       (y * 30 % 256) << 8 | 90;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    return t;
}

DrawCommand command(DrawCommand::Kind kind, SDL_FRect r, const void* group, SDL_Color c = {255, 255, 255, 255}) {
    DrawCommand d = quorin::test_support::draw_command(kind, r, {0, 0, kW, kH}, c);
    d.group = group;
    return d;
}

// The scene (an opaque background with pictures on it, one at a place a fraction above the top)
// lifted by `lift` pixels, and a keyboard (an opaque panel with keys) come up by `rise`.
DrawList frame(SDL_Texture* letter, float lift, float rise) {
    DrawList l;
    l.commands.push_back(command(DrawCommand::Kind::clear, {0, 0, kW, kH}, nullptr, {236, 232, 244, 255}));
    l.commands.push_back(command(DrawCommand::Kind::fill, {0, -lift, kW, kH}, &kScene, {200, 220, 250, 255}));
    for (float x : {4.5f, 30.25f, 60.0f})
        l.commands.push_back(command(DrawCommand::Kind::texture, {x, 10.5f - lift, 20, 24}, &kScene));
    l.commands.back().texture = letter;
    l.commands[2].texture = letter;
    l.commands[3].texture = letter;
    l.commands.push_back(command(DrawCommand::Kind::texture, {40, 1.5f - lift, 20, 24}, &kScene));
    l.commands.back().texture = letter;
    l.commands.push_back(command(DrawCommand::Kind::fill, {0, kH - rise, kW, 40}, &kKeys, {220, 220, 240, 255}));
    for (float x : {6.0f, 36.0f, 66.0f}) {
        l.commands.push_back(command(DrawCommand::Kind::texture, {x, kH - rise + 8.5f, 20, 24}, &kKeys));
        l.commands.back().texture = letter;
    }
    return l;
}

std::vector<Uint32> drawn(Target& t, const DrawList& l) {
    l.draw(t.renderer);
    SDL_RenderFlush(t.renderer);
    std::vector<Uint32> px;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) px.push_back(t.at(x, y) & 0xffffff);
    return px;
}

// On the renderer the pictures belong to; a shade apart at most (drawn into a picture of its own,
// a software renderer may round a blend a shade otherwise; in a window's format it does not).
bool draws_the_same(Target& t, const DrawList& a, const DrawList& b) {
    const std::vector<Uint32> first = drawn(t, a), second = drawn(t, b);
    for (std::size_t i = 0; i < first.size(); ++i)
        for (int shift : {0, 8, 16}) {
            const int d = static_cast<int>((first[i] >> shift) & 255) - static_cast<int>((second[i] >> shift) & 255);
            if (d > 1 || d < -1) {
                ADD_FAILURE() << "at " << i % kW << "," << i / kW << ": " << std::hex << first[i] << " against " << second[i];
                return false;
            }
        }
    return true;
}
}  // namespace

TEST(MovingLayers, APartMovingAsOneIsOnePictureThatShowsWhatItsCommandsDraw) {
    Target target;
    SDL_Texture* letter = picture(target.renderer, 20, 24);
    MovingLayers layers(target.renderer);
    DrawList unreplaced;
    // Still: drawn as it is.
    DrawList still = frame(letter, 0, 0);
    EXPECT_FALSE(layers.apply(still, 1, unreplaced));
    // Lifted and risen by whole pixels, the same otherwise, over several frames. The small
    // letter a fraction below the top lands, once above it, a pixel further (places are cut to
    // whole pixels toward zero): the first lift draws the scene as it is.
    struct Step {
        float lift, rise;
        std::size_t replaced;
    };
    const Step steps[] = {{3, 9, 1}, {5, 17, 2}, {8, 24, 2}, {10, 30, 2}};
    std::int64_t n = 2;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.lift);
        DrawList now = frame(letter, step.lift, step.rise);
        const DrawList direct = now;
        ASSERT_TRUE(layers.apply(now, n++, unreplaced));
        EXPECT_EQ(layers.replaced(), step.replaced);
        if (step.replaced == 2) {
            EXPECT_EQ(now.commands.size(), 3u) << "the bars and one picture for each part";
        }
        EXPECT_EQ(unreplaced.commands.size(), direct.commands.size());
        EXPECT_TRUE(draws_the_same(target, now, direct));
    }
    // Standing still again: drawn as it is.
    DrawList stopped = frame(letter, 10, 30);
    EXPECT_FALSE(layers.apply(stopped, n++, unreplaced));
    SDL_DestroyTexture(letter);
}

TEST(MovingLayers, OnlyAPartThatMovesUnchangedAndHidesWhatIsUnderIt) {
    Target target;
    SDL_Texture* letter = picture(target.renderer, 20, 24);
    struct Case {
        const char* what;
        void (*change)(DrawList&);  // applied to the moved frame
        std::size_t replaced;
    };
    const std::vector<Case> cases = {
        {"moved, the same otherwise", [](DrawList&) {}, 2},
        {"a letter changed as it moved", [](DrawList& l) { l.commands[2].color.g = 10; }, 1},
        {"a picture reaching out of the scene's background",
         [](DrawList& l) { l.commands[3].dst.x = kW - 4; }, 1},
        {"a scaled picture cut by the edge of the screen", [](DrawList& l) { l.commands[5].dst.w = 12; }, 1},
        {"a see-through background", [](DrawList& l) { l.commands[1].color.a = 200; }, 1},
        {"a part with another clip inside",
         [](DrawList& l) { l.commands[4].clip = {0, 0, kW / 2, kH}; }, 1},
        {"a part's commands apart in the list (a line of it drawn over the rest)",
         [](DrawList& l) { l.commands.push_back(l.commands[2]); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MovingLayers layers(target.renderer);
        DrawList unreplaced;
        DrawList before = frame(letter, 3, 9);
        c.change(before);
        layers.apply(before, 1, unreplaced);
        DrawList now = frame(letter, 5, 14);
        c.change(now);
        // The changed letter: changed in this frame only.
        if (std::string(c.what).find("changed") != std::string::npos) now.commands[2].color.g = 11;
        layers.apply(now, 2, unreplaced);
        EXPECT_EQ(layers.replaced(), c.replaced);
    }
    SDL_DestroyTexture(letter);
}
