// SPDX-License-Identifier: Apache-2.0
// Frames drawn only where they changed, onto a target that keeps the frame before, must equal the
// same frames drawn whole.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/sdl/damage.h"
#include "platform/sdl/layer_cache.h"
#include "tests/platform/sdl/software_target.h"

using namespace quorin::sdl;

namespace {
// Draws short animations twice, once redrawing just the changed areas and once in full, and
// demands equal pixels after each frame. Frames holds both targets and remembers the hashes and
// bounds of the last frame, from which changed_area() works out what to redraw and LayerCache
// draws it. Since the partial target keeps its old pixels, an area missed in one frame stays
// visible as a difference. A second test calls changed_area() directly and checks that the areas
// are not larger than needed.
constexpr int kW = 400, kH = 240;  // a veil over all of it is drawn in tiles

struct Target : quorin::test_support::SoftwareTarget {
    Target() : SoftwareTarget(kW, kH, SDL_PIXELFORMAT_RGB888) {}
    // Counts the pixels whose colour differs. The top byte is masked off because this format has
    // no alpha and leaves it unused.
    std::size_t differing(const Target& o) const {
        std::size_t n = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                n += (at(x, y) & 0xffffff) != (o.at(x, y) & 0xffffff);
            }
        return n;
    }
};

// The clip defaults to the whole target, so a case that wants a mask sets it afterwards.
DrawCommand command(DrawCommand::Kind kind, SDL_FRect r, SDL_Color c, SDL_Texture* t = nullptr) {
    DrawCommand d;
    d.kind = kind;
    d.dst = r;
    d.clip = {0, 0, kW, kH};
    d.color = c;
    d.texture = t;
    return d;
}

// A picture with soft edges (alpha falling off towards its border) and a gradient inside.
SDL_Texture* soft_picture(SDL_Renderer* r) {
    constexpr int n = 32;
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, n, n);
    std::vector<Uint32> px(n * n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int edge = std::min({x, y, n - 1 - x, n - 1 - y});
            // Alpha rises by 40 for each pixel inwards and is capped: 0 on the border, 240 six
            // pixels in, and 255 from the seventh on, where 7 * 40 = 280.
            const Uint32 a = static_cast<Uint32>(std::min(255, edge * 40));
            px[y * n + x] = a << 24 | static_cast<Uint32>(x * 8) << 16 | static_cast<Uint32>(y * 8) << 8 | 0x40;
        }
    SDL_UpdateTexture(t, nullptr, px.data(), n * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Linear scaling mixes neighbouring texels, so a partial redraw that sampled at slightly
    // different places would show up as different pixels.
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);  // as the window scales
    return t;
}

// One app frame drawn partly into `partial` (after its first) and whole into `whole`.
struct Frames {
    // The targets must stay declared first: members are initialised in this order, and the caches
    // and pictures below use their renderers. The picture exists twice because an SDL texture
    // works only with the renderer that created it.
    Target partial, whole;
    LayerCache layers{partial.renderer}, whole_layers{whole.renderer};
    SDL_Texture* picture_partial = soft_picture(partial.renderer);
    SDL_Texture* picture_whole = soft_picture(whole.renderer);
    std::vector<std::uint64_t> last_hashes;
    std::vector<SDL_Rect> last_bounds;

    // Draws one frame both ways. make is called once per target so that each list refers to its
    // own renderer's picture. Only the partial list is compared with the frame before, while the
    // whole one is drawn without areas.
    void draw(const std::function<DrawList(SDL_Texture*)>& make) {
        const DrawList p = make(picture_partial), w = make(picture_whole);
        const auto hashes = p.command_hashes();
        auto bounds = command_bounds(p, kW, kH);
        const auto areas = changed_area(p, hashes, bounds, last_hashes, last_bounds, kW, kH);
        // One area as large as the target means a full redraw, which draw() is asked for with a
        // null pointer. The first frame takes this way, as there are no earlier hashes.
        const bool all = areas.size() == 1 && areas[0].w == kW && areas[0].h == kH;
        layers.draw(p, hashes, all ? nullptr : &areas);
        // SDL queues its drawing, so without the flush the pixels compared later could be those
        // from before this frame.
        SDL_RenderFlush(partial.renderer);
        // Hashes and bounds describe the same commands by index and must be replaced together, and
        // only after changed_area() has used the old ones.
        last_hashes = hashes;
        last_bounds = std::move(bounds);
        whole_layers.draw(w, w.command_hashes());
        SDL_RenderFlush(whole.renderer);
    }
};

using K = DrawCommand::Kind;
const SDL_Color kWhite{255, 255, 255, 255}, kVeil{20, 20, 60, 90};
}  // namespace

TEST(PartialRedraw, EveryFrameEqualsTheSameFrameDrawnWhole) {
    // Each case is a sequence of frames of a small scene: a clear, a background band, a row of
    // soft pictures at fractional positions and scales, and what moves over them.
    struct Case {
        const char* what;
        std::function<DrawList(SDL_Texture*, int)> frame;
    };
    // Builds a frame in drawing order: clear, band, under, the row of five pictures, over.
    // Changing under therefore leaves the commands after it as they were, though their pixels have
    // to be blended again.
    auto scene = [](SDL_Texture* t, std::vector<DrawCommand> over, std::vector<DrawCommand> under = {}) {
        DrawList l;
        l.commands = {command(K::clear, {0, 0, kW, kH}, {200, 190, 180, 255}),
                      command(K::fill, {0, 120, kW, 40}, {90, 140, 200, 255})};
        l.commands.insert(l.commands.end(), under.begin(), under.end());
        // The pictures start at x = 10.4, 71.7 and so on up to 255.6, with gaps of 13.8 between
        // them, so a moving picture crosses both edges and bare background.
        for (int i = 0; i < 5; ++i)
            l.commands.push_back(command(K::texture, {10.4f + i * 61.3f, 100.6f, 47.5f, 47.5f}, kWhite, t));
        l.commands.insert(l.commands.end(), over.begin(), over.end());
        return l;
    };
    const std::vector<Case> cases = {
        {"a picture dragged across the others, scaled and at fractions of a pixel",
         [&](SDL_Texture* t, int k) {
             return scene(t, {command(K::texture, {20.3f + k * 13.7f, 80.2f + k * 3.1f, 52.6f, 52.6f}, kWhite, t)});
         }},
        {"a picture under the row moved (the commands after it unchanged)",
         [&](SDL_Texture* t, int k) {
             return scene(t, {}, {command(K::texture, {30.5f + k * 17.f, 110.f, 60.f, 30.f}, kWhite, t)});
         }},
        {"a veil fading in over everything",
         [&](SDL_Texture* t, int k) {
             // Alpha goes from 0 in frame 0 to 225 in frame 9, so the veil is present as a command
             // even while it shows nothing.
             return scene(t, {command(K::fill, {0, 0, kW, kH}, {kVeil.r, kVeil.g, kVeil.b, static_cast<Uint8>(k * 25)})});
         }},
        {"a small box moving under a still veil, whose part redrawn is small",
         [&](SDL_Texture* t, int k) {
             // The box moves 9 pixels a frame but is 12 wide, so its old and new places overlap.
             // The veil must be blended again there, and exactly once.
             return scene(t, {command(K::fill, {3.f + k * 9.f, 30.f, 12.f, 12.f}, {250, 40, 40, 255}),
                              command(K::fill, {0, 0, kW, kH}, kVeil)});
         }},
        {"a box appearing, moving and going away",
         [&](SDL_Texture* t, int k) {
             // Frames 3 and 7 have no box, so its old place must be cleaned up although no command
             // in the new frame covers it alone.
             if (k % 4 == 3) return scene(t, {});
             return scene(t, {command(K::fill, {5.f + k * 30.f, 10.f, 40.f, 25.f}, {250, 40, 40, 200})});
         }},
        {"a picture going from under the row to over it and back, in the same place",
         [&](SDL_Texture* t, int k) {
             // The command is identical in both orders, so what changes is its turn in the list
             // and not its place.
             const DrawCommand c = command(K::texture, {50.5f, 95.f, 70.f, 40.f}, kWhite, t);
             return k % 2 ? scene(t, {c}) : scene(t, {}, {c});
         }},
        {"a clipped picture scrolling inside its mask",
         [&](SDL_Texture* t, int k) {
             DrawCommand c = command(K::texture, {60.f - k * 11.3f, 20.f, 90.f, 60.f}, kWhite, t);
             // The mask covers x from 40 to 140. The picture starts at 60 and ends at -41.7 in
             // frame 9, where just its last 8.3 pixels still show.
             c.clip = {40, 15, 100, 70};
             return scene(t, {c});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh targets for each case, so the first frame has nothing to build on and is drawn
        // whole.
        Frames f;
        ASSERT_NE(f.partial.renderer, nullptr) << SDL_GetError();
        for (int k = 0; k < 10; ++k) {
            f.draw([&](SDL_Texture* t) { return c.frame(t, k); });
            // Stops at the first difference, since wrong pixels stay in the partial target and
            // would make later frames fail as well.
            ASSERT_EQ(f.partial.differing(f.whole), 0u) << "frame " << k;
        }
    }
}

// Nothing is drawn here; the returned rectangles are checked. The bounds are inequalities, which
// leaves room for some margin around an area.
TEST(PartialRedraw, OnlyWhatChangedIsRedrawn) {
    DrawList before, after;
    before.commands = {command(K::clear, {0, 0, kW, kH}, kWhite), command(K::fill, {10, 10, 20, 20}, {0, 0, 0, 255}),
                       command(K::fill, {200, 100, 30, 30}, {0, 0, 255, 255})};
    after = before;
    after.commands[1].dst = {14, 10, 20, 20};  // moved a little
    const auto areas = changed_area(after, after.command_hashes(), command_bounds(after, kW, kH),
                                    before.command_hashes(), command_bounds(before, kW, kH), kW, kH);
    ASSERT_EQ(areas.size(), 1u) << "the old and new places overlap: one area";
    EXPECT_LE(areas[0].x, 10);
    // The box covered 10 to 30 and now covers 14 to 34, so the area has to reach from 10 to 34 to
    // erase the old place and paint the new.
    EXPECT_GE(areas[0].x + areas[0].w, 34);
    EXPECT_LT(areas[0].x + areas[0].w, 200) << "the unchanged box is not redrawn";

    // A box drawn later than before (moved onto a panel drawn last), in the same place: only
    // its place, not everything drawn between its old and new turn.
    DrawList later = before;
    for (int i = 0; i < 8; ++i) later.commands.push_back(command(K::fill, {40.f * i, 200, 30, 30}, {0, 200, 0, 255}));
    DrawList moved = later;
    // Rotating by one from index 1 takes the black box out of second place and puts it last, while
    // the others keep their order and move up by one.
    std::rotate(moved.commands.begin() + 1, moved.commands.begin() + 2, moved.commands.end());
    const auto reordered = changed_area(moved, moved.command_hashes(), command_bounds(moved, kW, kH),
                                        later.command_hashes(), command_bounds(later, kW, kH), kW, kH);
    ASSERT_EQ(reordered.size(), 1u);
    EXPECT_LE(reordered[0].x, 10);
    EXPECT_GE(reordered[0].x + reordered[0].w, 30);
    EXPECT_LT(reordered[0].x + reordered[0].w, 40) << "what was drawn between is not redrawn";
    // The green boxes start at y = 200 and the blue one at y = 100, so a bottom edge above 100
    // leaves them all out, including the green box at x = 0 that shares the black box's columns.
    EXPECT_LT(reordered[0].y + reordered[0].h, 100);

    // Nothing known before, or most of the screen changing: the whole output.
    const auto first = changed_area(after, after.command_hashes(), command_bounds(after, kW, kH), {}, {}, kW, kH);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].w, kW);
    // The clear fills the target, so a new colour for it changes the frame everywhere, although
    // the box commands other than the moved one are the same.
    after.commands[0].color = {0, 0, 0, 255};
    const auto cleared = changed_area(after, after.command_hashes(), command_bounds(after, kW, kH),
                                      before.command_hashes(), command_bounds(before, kW, kH), kW, kH);
    ASSERT_EQ(cleared.size(), 1u);
    EXPECT_EQ(cleared[0].w, kW);
}
