// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/sdl/nine_slice.h"
#include "platform/sdl/texture_cache.h"
#include "platform/testing/harness.h"

using namespace quorin;
namespace fs = std::filesystem;

namespace {
// Writes a plain opaque picture, for tests where only the size matters. A failed assertion leaves
// just this helper; the calling test goes on and meets the missing file later.
void write_png(const fs::path& file, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, 0xFF8090A0);
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}
}  // namespace

// A background stored at a few sizes: the screen's size is decoded, never more than needed.
TEST(TextureCacheSizes, DrawsFromTheSmallestStoredPictureAsLargeAsTheScreen) {
    const fs::path dir = fs::path(testing::TempDir()) / "texture_cache_sizes";
    fs::remove_all(dir);
    // Smaller versions sit in a folder named after the picture, each file named by its width and
    // height.
    fs::create_directories(dir / "Background.sizes");
    write_png(dir / "Background.png", 192, 108);
    write_png(dir / "Background.sizes" / "128x72.png", 128, 72);
    write_png(dir / "Background.sizes" / "64x36.png", 64, 36);
    write_png(dir / "Background.sizes" / "400x200.png", 400, 200);  // larger than the picture itself
    Log log;
    Resources resources(dir, log);
    SpriteRef sprite = resources.sprite("Background");
    // Only the choice of file is tested, so the cache gets no renderer.
    sdl::TextureCache cache(nullptr, log);
    struct Case {
        int w, h;
        std::string file;
        int fw, fh;
    };
    // A stored size will do only if both its sides reach the size asked for, and the smallest such
    // one wins. For 64x37 the 64x36 file is one row short, so 128x72 is taken. For 300x200 the
    // 400x200 file would be large enough, but it exceeds the 192x108 original and is passed over,
    // so the original is used.
    const Case cases[] = {
        {128, 72, "128x72.png", 128, 72}, {64, 36, "64x36.png", 64, 36},     {30, 20, "64x36.png", 64, 36},
        {100, 70, "128x72.png", 128, 72}, {129, 72, "Background.png", 192, 108},  // one pixel wider
        {64, 37, "128x72.png", 128, 72},  {192, 108, "Background.png", 192, 108},
        {300, 200, "Background.png", 192, 108},
    };
    for (const Case& c : cases) {
        sdl::TextureCache::Source s = cache.source_for(*sprite, c.w, c.h);
        EXPECT_EQ(s.file.filename(), c.file) << c.w << "x" << c.h;
        EXPECT_EQ(s.width, c.fw) << c.w << "x" << c.h;
        EXPECT_EQ(s.height, c.fh) << c.w << "x" << c.h;
    }
    // Eight lookups leave one message, so the oversized file must not be reported again on each
    // lookup.
    ASSERT_EQ(log.lines().size(), 1u);  // the oversized one, once
    EXPECT_NE(log.lines()[0].find("400x200.png"), std::string::npos);
    fs::remove_all(dir);
}

// Pictures are decoded with libpng's reader straight into the texture format: every generated
// picture (RGB and RGBA, the cards the app draws itself included) reads exactly as SDL_image
// reads it.
TEST(TextureCacheLoad, ReadsEveryGeneratedPictureAsSdlImageDoes) {
    std::size_t compared = 0;
    for (const auto& e : fs::recursive_directory_iterator(Harness::default_asset_root())) {
        if (e.path().extension() != ".png") continue;
        ++compared;
        SDL_Surface* fast = sdl::load_picture(e.path());
        SDL_Surface* raw = IMG_Load(e.path().c_str());
        ASSERT_TRUE(fast && raw) << e.path();
        // SDL_image may return another pixel layout, so its picture is brought to ARGB8888 first;
        // only then can the bytes be compared.
        SDL_Surface* slow = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        ASSERT_EQ(fast->w, slow->w);
        ASSERT_EQ(fast->h, slow->h);
        // Rows are compared one at a time and only over width * 4 bytes, because each surface may
        // pad its rows differently and the padding holds no picture.
        bool same = true;
        for (int y = 0; y < fast->h && same; ++y)
            same = std::memcmp(static_cast<Uint8*>(fast->pixels) + y * fast->pitch,
                               static_cast<Uint8*>(slow->pixels) + y * slow->pitch, fast->w * 4) == 0;
        EXPECT_TRUE(same) << e.path();
        SDL_FreeSurface(fast);
        SDL_FreeSurface(slow);
        SDL_FreeSurface(raw);
    }
    // Without this, a wrong or empty asset folder would pass with nothing compared.
    EXPECT_GT(compared, 100u);
}

namespace {
// A picture whose every pixel differs, so a copy shows where each came from.
SDL_Surface* patterned(int w, int h) {
    // Red depends only on x and green only on y, and 9 and 13 are odd, so no two pixels match up
    // to 256x256. Alpha stays within 128 to 255. Pixel (2, 3), for example, has alpha 128 + 17 =
    // 145, red 18, green 39 and blue 6.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                Uint32(128 + (x * 7 + y) % 128) << 24 | Uint32(x * 9 % 256) << 16 | Uint32(y * 13 % 256) << 8 |
                Uint32((x * y) % 256);
    return s;
}
// The pitch is in bytes, so it is divided by 4 to step through rows of 32-bit pixels.
Uint32 pixel(const SDL_Surface* s, int x, int y) { return static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x]; }
}  // namespace

// A framed picture: corners shown at their own size keep the picture's own pixels, unfiltered;
// a tint multiplies each channel as drawing with that colour and alpha would.
TEST(TextureCacheCopy, CornersAtTheirOwnSizeAreExactAndATintScalesEachChannel) {
    SDL_Surface* src = patterned(32, 24);
    sdl::CopyLook r;
    r.width = 90;
    r.height = 70;
    // The border is measured in the source's pixels and the edges in the copy's. With both at 10
    // the corners are drawn one to one, and only the sides and the middle are stretched.
    r.border = 10;
    r.edge_x = r.edge_y = 10;
    SDL_Surface* plain = sdl::make_copy(src, r);
    ASSERT_NE(plain, nullptr);
    // The far corners start at 90 - 10 = 80 and 70 - 10 = 60 in the copy, and at 32 - 10 = 22 and
    // 24 - 10 = 14 in the source.
    bool corners_exact = true;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            corners_exact = corners_exact && pixel(plain, x, y) == pixel(src, x, y) &&
                            pixel(plain, 80 + x, 60 + y) == pixel(src, 22 + x, 14 + y) &&
                            pixel(plain, 80 + x, y) == pixel(src, 22 + x, y);
    EXPECT_TRUE(corners_exact);

    // The tints include a channel of 0, one of 255 and some very small ones, where rounding shows
    // most. Each tinted copy is compared with the plain copy, not with the source, so the
    // stretching is the same on both sides and only the tint is tested.
    for (SDL_Color tint : {SDL_Color{255, 237, 217, 230}, SDL_Color{0, 255, 128, 255}, SDL_Color{1, 2, 3, 4}}) {
        r.tint = tint;
        SDL_Surface* tinted = sdl::make_copy(src, r);
        ASSERT_NE(tinted, nullptr);
        bool scaled = true;
        for (int y = 0; y < r.height && scaled; ++y)
            for (int x = 0; x < r.width && scaled; ++x) {
                const Uint32 p = pixel(plain, x, y), q = pixel(tinted, x, y);
                const Uint32 f[4] = {tint.a, tint.r, tint.g, tint.b};
                for (int c = 0; c < 4; ++c) {
                    // Goes through alpha, red, green and blue at shifts 24, 16, 8 and 0, the order
                    // of the factors in f.
                    const int shift = 24 - 8 * c;
                    // The product is divided with the fraction dropped, and must match exactly: a
                    // channel of 200 under a tint of 237 is 47400 / 255, which gives 185, not 186.
                    scaled = scaled && ((q >> shift) & 0xFF) == ((p >> shift) & 0xFF) * f[c] / 255;
                }
            }
        EXPECT_TRUE(scaled) << int(tint.r) << "," << int(tint.g) << "," << int(tint.b) << "," << int(tint.a);
        SDL_FreeSurface(tinted);
    }
    SDL_FreeSurface(plain);
    SDL_FreeSurface(src);
}

// A flat frame (plain sides and middle): its compact copy, cut at the smallest border outside
// which it is flat and drawn in nine parts with the middle filled, as the renderer draws it, gives
// the whole copy's pixels. A frame whose middle changes (a gradient) is copied whole, never
// squeezed into a few pixels, and so is one whose compact copy would not be much smaller.
TEST(TextureCacheCopy, AFlatFrameDrawnFromItsCompactCopyIsTheWholeCopyAndAGradientIsNotCompacted) {
    struct Case {
        int drawn;   // the corner drawing's pixels at each edge; plain beyond
        int border;  // the frame's border
        int edge_x, edge_y;
        int cut, cut_edge_x, cut_edge_y;  // the compact copy's
    };
    // In the first case the drawing fills the whole border, so the cut stays at 10 and the edges
    // stay at 15 and 12. In the second only 5 of 20 border pixels are drawn: the cut falls to 6,
    // one plain pixel beyond the drawing, and the edges shrink in proportion, 30 * 6 / 20 = 9 and
    // 40 * 6 / 20 = 12.
    for (const Case& k : {Case{10, 10, 15, 12, 10, 15, 12}, Case{5, 20, 30, 40, 6, 9, 12}}) {
        SCOPED_TRACE(k.border);
        const int w = 2 * k.border + 20, h = 2 * k.border + 10;
        // One pixel more than the two corners together: that middle row and column supply all the
        // plain parts of the frame.
        SDL_Surface* pattern = patterned(2 * k.drawn + 1, 2 * k.drawn + 1);
        SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        // Maps a frame coordinate to the pattern. With 10 drawn pixels and a size of 40, 0 to 9
        // map to themselves, 10 to 29 all map to 10, and 30 to 39 map to 11 to 20, the last column
        // of the 21.
        auto at = [&](int v, int size) {
            return v < k.drawn ? v : v >= size - k.drawn ? v - (size - 2 * k.drawn) + 1 : k.drawn;
        };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                static_cast<Uint32*>(frame->pixels)[y * frame->pitch / 4 + x] = pixel(pattern, at(x, w), at(y, h));
        sdl::CopyLook look;
        look.width = 300;
        look.height = 200;
        look.border = k.border;
        look.edge_x = k.edge_x;
        look.edge_y = k.edge_y;
        look.tint = {255, 230, 200, 217};

        const std::optional<sdl::CopyLook> compact = sdl::compact_look(frame, look);
        ASSERT_TRUE(compact.has_value());
        EXPECT_EQ(compact->border, k.cut);
        // The compact copy is the two edges with a few pixels of middle between them, so its size
        // depends on the edges and not on the 300x200 to be covered.
        EXPECT_EQ(compact->width, 2 * k.cut_edge_x + sdl::kCompactMiddle);
        EXPECT_EQ(compact->height, 2 * k.cut_edge_y + sdl::kCompactMiddle);
        SDL_Surface* whole = sdl::make_copy(frame, look);
        SDL_Surface* small = sdl::make_copy(frame, *compact);
        const sdl::CompactFrame f = sdl::compact_frame(small, *compact);
        EXPECT_EQ(f.edge_x, k.cut_edge_x);
        EXPECT_EQ(f.edge_y, k.cut_edge_y);
        SDL_Surface* drawn = SDL_CreateRGBSurfaceWithFormat(0, look.width, look.height, 32, SDL_PIXELFORMAT_ARGB8888);
        // With blending off, each part replaces what is in the target, alpha included; otherwise
        // the translucent tint would be mixed with the empty surface.
        SDL_SetSurfaceBlendMode(small, SDL_BLENDMODE_NONE);
        // The edges are given the same size in the copy and on the screen, so the corners are
        // drawn unscaled and only the strips between them stretch.
        const sdl::NineSlice parts = sdl::nine_slice({0, 0, 300, 200}, compact->width, compact->height, f.edge_x,
                                                     f.edge_y, float(f.edge_x), float(f.edge_y));
        ASSERT_EQ(parts.count, 9);
        for (int i = 0; i < parts.count; ++i) {
            const sdl::SlicePart& p = parts.parts[i];
            SDL_Rect src = p.src;
            SDL_Rect dst{int(p.dst.x), int(p.dst.y), int(p.dst.w), int(p.dst.h)};
            // The part whose source starts at both edges is the middle. It is filled with the one
            // colour found for it, while the other eight parts come from the compact copy.
            if (src.x == f.edge_x && src.y == f.edge_y)
                SDL_FillRect(drawn, &dst, SDL_MapRGBA(drawn->format, f.middle.r, f.middle.g, f.middle.b, f.middle.a));
            else
                SDL_BlitScaled(small, &src, drawn, &dst);
        }
        // Keeps the largest difference in any channel of any pixel. One step out of 255 is
        // allowed, for the rounding that stretching may add.
        int worst = 0;
        for (int y = 0; y < look.height; ++y)
            for (int x = 0; x < look.width; ++x)
                for (int shift = 0; shift < 32; shift += 8)
                    worst = std::max(worst, std::abs(int((pixel(drawn, x, y) >> shift) & 0xFF) -
                                                     int((pixel(whole, x, y) >> shift) & 0xFF)));
        EXPECT_LE(worst, 1);

        // Flips the lowest bit of red along the middle row. Even this smallest change means the
        // middle is no longer one colour, so the frame may not be compacted.
        SDL_Surface* gradient = SDL_ConvertSurface(frame, frame->format, 0);
        for (int x = 0; x < w; ++x)
            static_cast<Uint32*>(gradient->pixels)[(h / 2) * gradient->pitch / 4 + x] ^= 0x00010000;
        EXPECT_FALSE(sdl::compact_look(gradient, look).has_value());
        // The target here is only 8 pixels wider and 6 higher than the cut edges themselves, so a
        // compact copy would save next to nothing.
        sdl::CopyLook tight = look;  // the copy would be no smaller: kept whole
        tight.width = 2 * k.cut_edge_x + 8;
        tight.height = 2 * k.cut_edge_y + 6;
        EXPECT_FALSE(sdl::compact_look(frame, tight).has_value());
        for (SDL_Surface* s : {pattern, frame, whole, small, drawn, gradient}) SDL_FreeSurface(s);
    }
}

// A scene's pictures made ready together: every request, repeated ones included, has its copy
// at once; a picture asked for at its own size is kept; a missing one is logged once.
TEST(TextureCachePrepare, EveryRequestHasItsCopyAtOnceAndAMissingPictureIsLoggedOnce) {
    const fs::path dir = fs::path(testing::TempDir()) / "texture_cache_prepare";
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (auto [name, size] : {std::pair{"Panel.png", 64}, {"Tile.png", 40}}) {
        SDL_Surface* picture = patterned(size, size);
        ASSERT_EQ(IMG_SavePNG(picture, (dir / name).c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(picture);
    }
    // The software renderer draws into this surface, so what a texture shows can be read straight
    // from its pixels.
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    Log log;
    {
        // The cache lives in a block of its own, so that it is gone before the renderer to which
        // its textures belong.
        sdl::TextureCache cache(renderer, log);
        auto request = [&](const char* file, int w, int h, int border, SDL_Color tint) {
            sdl::TextureCache::CopyRequest r;
            r.file = dir / file;
            r.width = w;
            r.height = h;
            r.border = border;
            // The border is drawn at half its size, so a border of 20 in the picture becomes an
            // edge of 10 in the copy.
            r.edge_x = r.edge_y = border / 2;
            r.tint = tint;
            // The name is compared as a std::string because comparing two char pointers would
            // compare addresses.
            r.native_width = r.native_height = file == std::string("Tile.png") ? 40 : 64;
            return r;
        };
        const SDL_Color white{255, 255, 255, 255}, blue{180, 200, 255, 230};
        // The order matters further down: 0 to 11 are the scaled tiles, 12 to 14 the blue panels,
        // 15 the white panel, 16 the tile at its own size, and 17 and 18 the missing file.
        std::vector<sdl::TextureCache::CopyRequest> wanted;
        for (int i = 0; i < 12; ++i) wanted.push_back(request("Tile.png", 30, 30, 0, white));
        for (int i = 0; i < 3; ++i) wanted.push_back(request("Panel.png", 200, 150, 20, blue));
        wanted.push_back(request("Panel.png", 200, 150, 20, white));
        wanted.push_back(request("Tile.png", 40, 40, 0, white));  // its own size
        for (int i = 0; i < 2; ++i) wanted.push_back(request("Missing.png", 30, 30, 0, white));
        cache.prepare(wanted);

        // The one request for the tile at its own size is what keeps the whole picture in the
        // cache; the panel is wanted only as copies.
        EXPECT_TRUE(cache.loaded(dir / "Tile.png"));
        EXPECT_FALSE(cache.loaded(dir / "Panel.png")) << "only asked for scaled";
        // Each texture holds exactly the copy made from the decoded picture.
        auto shows = [&](SDL_Texture* t, const SDL_Surface* expected) {
            // With blending off the target takes the texture's own pixels, alpha included. The
            // usual mode is put back afterwards, since the texture still belongs to the cache.
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
            const SDL_Rect at{0, 0, expected->w, expected->h};
            SDL_RenderCopy(renderer, t, nullptr, &at);
            // SDL may queue drawing calls, so the queue has to be carried out before the surface
            // is read.
            SDL_RenderFlush(renderer);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            for (int y = 0; y < expected->h; ++y)
                if (std::memcmp(static_cast<const Uint8*>(screen->pixels) + y * screen->pitch,
                                static_cast<const Uint8*>(expected->pixels) + y * expected->pitch, expected->w * 4u))
                    return false;
            return true;
        };
        for (const auto& r : wanted) {
            if (r.file.filename() == "Missing.png") continue;
            // No frame ends between prepare() and these lookups. A size that was not prepared
            // would still give null on its first ask, so a texture here shows that the request was
            // served ahead.
            SDL_Texture* t = r.native() ? cache.get(r.file) : cache.scaled(r);
            ASSERT_NE(t, nullptr) << r.file << " " << r.width << "x" << r.height;
            SDL_Surface* decoded = sdl::load_picture(r.file);
            SDL_Surface* copy = r.native() ? nullptr : sdl::make_copy(decoded, r);
            EXPECT_TRUE(shows(t, copy ? copy : decoded)) << r.file << " " << r.width << "x" << r.height;
            if (copy) SDL_FreeSurface(copy);
            SDL_FreeSurface(decoded);
        }
        // Entries 12 and 15 differ only in tint, so the tint has to be part of what tells copies
        // apart.
        EXPECT_NE(cache.scaled(wanted[12]), cache.scaled(wanted[15])) << "a tint is a copy of its own";
        EXPECT_TRUE(cache.failed(dir / "Missing.png"));
        // Two requests named the missing file, but the failure is remembered after the first.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("Missing.png"), std::string::npos);
    }
    // The renderer goes before the surface it draws into.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
    fs::remove_all(dir);
}

// In a window without alpha, a picture stored without alpha gets a texture in the window's own
// format (drawn as a plain copy of rows, its pixels unchanged); one with alpha keeps its alpha.
TEST(TextureCachePrepare, APictureStoredWithoutAlphaTakesTheWindowsFormat) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // the window's surface, as the app draws in software
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("prepare", 0, 0, 64, 48, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    // The expectations below hold only for a window in RGB888, which has 32 bits to a pixel but no
    // alpha; elsewhere the test has nothing to check.
    if (SDL_GetWindowPixelFormat(window) != SDL_PIXELFORMAT_RGB888) GTEST_SKIP() << "window format has alpha";
    const fs::path dir = fs::path(testing::TempDir()) / "texture_cache_opaque";
    fs::remove_all(dir);
    fs::create_directories(dir);
    SDL_Surface* picture = patterned(64, 48);
    // Both files come from the same picture. Going through RGB24 drops the alpha of the first,
    // while the second keeps values below 255 and so really needs its alpha.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGB24, 0);
    ASSERT_EQ(IMG_SavePNG(rgb, (dir / "Background.png").c_str()), 0) << IMG_GetError();
    ASSERT_EQ(IMG_SavePNG(picture, (dir / "Card.png").c_str()), 0) << IMG_GetError();
    Log log;
    {
        sdl::TextureCache cache(renderer, log);
        std::vector<sdl::TextureCache::CopyRequest> wanted(2);
        for (auto& [r, name] : {std::pair{&wanted[0], "Background.png"}, {&wanted[1], "Card.png"}}) {
            r->file = dir / name;
            // Asking for the native size makes prepare() keep the whole pictures, which get() then
            // returns.
            r->width = r->native_width = 64;
            r->height = r->native_height = 48;
        }
        cache.prepare(wanted);
        SDL_Texture* background = cache.get(dir / "Background.png");
        SDL_Texture* card = cache.get(dir / "Card.png");
        ASSERT_TRUE(background && card);
        Uint32 format = 0;
        SDL_QueryTexture(background, &format, nullptr, nullptr, nullptr);
        EXPECT_EQ(format, SDL_PIXELFORMAT_RGB888);
        EXPECT_TRUE(cache.opaque(background));
        SDL_QueryTexture(card, &format, nullptr, nullptr, nullptr);
        EXPECT_EQ(format, SDL_PIXELFORMAT_ARGB8888);
        EXPECT_FALSE(cache.opaque(card));

        SDL_SetTextureBlendMode(background, SDL_BLENDMODE_NONE);
        // The texture and the window are both 64x48, so the picture is drawn pixel for pixel, with
        // no scaling that could change a colour.
        SDL_RenderCopy(renderer, background, nullptr, nullptr);
        std::vector<Uint32> shown(64 * 48);
        ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shown.data(), 64 * 4), 0);
        SDL_Surface* expected = sdl::load_picture(dir / "Background.png");
        // The window stores no alpha, so the top byte read back says nothing about the picture. It
        // is set to 255 before comparing, which is the alpha of a picture stored without one.
        bool same = true;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) same = same && (shown[y * 64 + x] | 0xFF000000u) == pixel(expected, x, y);
        EXPECT_TRUE(same);
        SDL_FreeSurface(expected);
    }
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(picture);
    // Taken down in the reverse order of creation: the cache went with its block, then the
    // renderer, its window and the video subsystem.
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    fs::remove_all(dir);
}

// A copy is made for a size wanted in two frames in a row: a frame asked for twice (drawn in
// parts, then whole) draws the same both times, and a size skipped for a frame starts over.
TEST(TextureCacheCopy, ASizeSettlesOverFramesNotOverAsksInOneFrame) {
    // Follows one picture through several frames, with end_frame() marking where each one stops.
    // Nothing is prepared here, so scaled() has to return null until a size has been asked for in
    // two frames running; the caller must be ready for that null.
    const fs::path dir = fs::path(testing::TempDir()) / "texture_cache_settle";
    fs::remove_all(dir);
    fs::create_directories(dir);
    write_png(dir / "Card.png", 64, 64);
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    Log log;
    {
        sdl::TextureCache cache(renderer, log);
        sdl::TextureCache::CopyRequest r;
        r.file = dir / "Card.png";
        r.native_width = r.native_height = 64;
        r.width = r.height = 30;
        EXPECT_EQ(cache.scaled(r), nullptr) << "a new size";
        EXPECT_EQ(cache.scaled(r), nullptr) << "asked again in the same frame";
        cache.end_frame();
        EXPECT_NE(cache.scaled(r), nullptr) << "wanted in the next frame too";

        // One pixel wider already counts as another size and starts its own wait, although the
        // copy 30 wide exists.
        r.width = 31;
        EXPECT_EQ(cache.scaled(r), nullptr);
        cache.end_frame();
        cache.end_frame();  // a frame without it
        // This ask fails but is also the first of a new run, so after one more end_frame() the
        // same request gets its copy.
        EXPECT_EQ(cache.scaled(r), nullptr) << "after a gap";
        cache.end_frame();
        EXPECT_NE(cache.scaled(r), nullptr);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
    fs::remove_all(dir);
}
