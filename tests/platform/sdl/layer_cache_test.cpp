// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "platform/sdl/layer_cache.h"
#include "tests/platform/sdl/software_target.h"

using namespace quorin::sdl;

namespace {
// Checks that drawing through LayerCache gives the same pixels as drawing the same list directly.
// Frames owns two software targets of this size; its draw() sends one list through the cache into
// the first and straight into the second, and the tests compare both surfaces byte by byte. They
// also read cached_commands() to see how many commands the layer took over, which depends on the
// order of frames: the count is 0 after a first frame and rises once the same list is drawn again.
// Live textures need one list per renderer, so that test bypasses Frames::draw().
constexpr int kW = 64, kH = 48;

struct Target : quorin::test_support::SoftwareTarget {
    Target() : SoftwareTarget(kW, kH, SDL_PIXELFORMAT_ARGB8888) {}
    bool same_as(const Target& o) const {
        // Compares whole rows, padding included, which works because both surfaces have the same
        // size and format and so the same pitch.
        return std::memcmp(surface->pixels, o.surface->pixels, static_cast<std::size_t>(surface->pitch) * kH) == 0;
    }
};

DrawCommand clear(SDL_Color c) {
    DrawCommand d;
    d.kind = DrawCommand::Kind::clear;
    d.dst = {0, 0, kW, kH};
    d.clip = {0, 0, kW, kH};
    d.color = c;
    return d;
}

DrawCommand fill(SDL_FRect r, SDL_Color c) {
    DrawCommand d;
    d.kind = DrawCommand::Kind::fill;
    d.dst = r;
    d.clip = {0, 0, kW, kH};
    d.color = c;
    return d;
}

// Draws through the cache into one target and directly into another: they must agree.
struct Frames {
    Target cached, direct;
    // Built from cached.renderer, so it must stay declared after the targets; it is then also
    // destroyed before the renderer it draws with.
    LayerCache layers{cached.renderer};
    void draw(const DrawList& list) {
        // The hashes are taken afresh for each draw, because the tests edit commands in place
        // between frames.
        layers.draw(list, list.command_hashes());
        list.draw(direct.renderer);
    }
};
}  // namespace

TEST(LayerCache, StillCommandsAreKeptAndWhatChangesIsDrawnAgain) {
    Frames f;
    ASSERT_NE(f.cached.renderer, nullptr) << SDL_GetError();
    DrawList list;
    list.commands = {clear({40, 90, 200, 255}), fill({0, 0, kW, kH / 2}, {255, 255, 255, 128}),
                     fill({4, 30, 8, 8}, {200, 0, 0, 255})};
    f.draw(list);
    EXPECT_EQ(f.layers.cached_commands(), 0u) << "nothing is known to be still in the first frame";
    EXPECT_TRUE(f.cached.same_as(f.direct));

    f.draw(list);
    EXPECT_EQ(f.layers.cached_commands(), 3u);
    EXPECT_TRUE(f.cached.same_as(f.direct));

    // The box on top moves: the background and the translucent panel stay in the layer.
    const Uint32 background = f.direct.at(30, 40);
    list.commands[2].dst = {40, 30, 8, 8};
    f.draw(list);
    EXPECT_EQ(f.layers.cached_commands(), 2u);
    EXPECT_TRUE(f.cached.same_as(f.direct));
    EXPECT_NE(f.cached.at(6, 32), f.cached.at(42, 32)) << "the box left its old place";
    // (30, 40) lies below the panel, which ends at row 24, and outside both places of the box, so
    // it shows the clear colour alone.
    EXPECT_EQ(f.cached.at(30, 40), background);

    f.draw(list);
    f.draw(list);
    EXPECT_TRUE(f.cached.same_as(f.direct));

    // The panel underneath changes colour: the layer must not show the old one.
    list.commands[1].color = {0, 0, 0, 200};
    f.draw(list);
    EXPECT_TRUE(f.cached.same_as(f.direct));
    f.draw(list);
    EXPECT_TRUE(f.cached.same_as(f.direct));
    // One unchanged frame after the colour change is enough to bring all three commands back into
    // the layer.
    EXPECT_EQ(f.layers.cached_commands(), 3u);

    // Fewer commands than the layer holds.
    list.commands.resize(1);
    f.draw(list);
    EXPECT_TRUE(f.cached.same_as(f.direct));
}

// A new scene: its first frame is drawn straight (the background it shares with the last scene is
// not put in the layer first), and its still commands are kept from the next frame on.
TEST(LayerCache, AfterForgettingTheNextFrameIsDrawnStraightThenKept) {
    Frames f;
    DrawList menu;
    menu.commands = {clear({40, 90, 200, 255}), fill({0, 0, kW, kH / 2}, {255, 255, 255, 128}),
                     fill({4, 30, 8, 8}, {200, 0, 0, 255})};
    f.draw(menu);
    f.draw(menu);
    ASSERT_EQ(f.layers.cached_commands(), 3u);

    DrawList exercise;
    exercise.commands = {clear({40, 90, 200, 255}), fill({0, 0, kW, kH / 2}, {255, 255, 255, 128}),
                         fill({20, 4, 6, 6}, {250, 200, 0, 255}), fill({8, 30, 40, 10}, {0, 120, 0, 160})};
    f.layers.forget();
    f.draw(exercise);
    // The first two commands equal the menu's, so without forget() they could have counted as
    // still.
    EXPECT_EQ(f.layers.cached_commands(), 0u);
    EXPECT_TRUE(f.cached.same_as(f.direct));
    f.draw(exercise);
    EXPECT_EQ(f.layers.cached_commands(), 4u);
    EXPECT_TRUE(f.cached.same_as(f.direct));
}

TEST(LayerCache, LiveTexturesAreNeverKept) {
    Frames f;
    // A texture works only with the renderer that created it, so each target gets its own.
    SDL_Texture* video[2] = {SDL_CreateTexture(f.cached.renderer, SDL_PIXELFORMAT_ARGB8888,
                                               SDL_TEXTUREACCESS_STREAMING, 4, 4),
                             SDL_CreateTexture(f.direct.renderer, SDL_PIXELFORMAT_ARGB8888,
                                               SDL_TEXTUREACCESS_STREAMING, 4, 4)};
    DrawList lists[2];
    for (int i = 0; i < 2; ++i) {
        DrawCommand picture = fill({0, 0, kW, kH}, {255, 255, 255, 255});
        picture.kind = DrawCommand::Kind::texture;
        picture.texture = video[i];
        // The command stays identical from frame to frame while the pixels behind its texture
        // change, so this flag is what sets it apart from a still picture.
        picture.live = true;
        lists[i].commands = {clear({10, 10, 10, 255}), fill({0, 0, 8, 8}, {0, 200, 0, 255}), picture};
    }
    for (Uint32 shade : {0xFF202020u, 0xFFE0E0E0u, 0xFF808080u}) {
        Uint32 pixels[16];
        std::fill(pixels, pixels + 16, shade);
        for (SDL_Texture* t : video) SDL_UpdateTexture(t, nullptr, pixels, 16);
        f.layers.draw(lists[0], lists[0].command_hashes());
        lists[1].draw(f.direct.renderer);
        EXPECT_TRUE(f.cached.same_as(f.direct));
        EXPECT_EQ(f.cached.at(kW / 2, kH / 2), shade) << "the new video frame shows";
        // The clear and the small fill may be kept; a count of 3 would mean the video had gone
        // into the layer.
        EXPECT_LE(f.layers.cached_commands(), 2u);
    }
    for (SDL_Texture* t : video) SDL_DestroyTexture(t);
}
