#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstring>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/sdl/texture_cache.h"
#include "platform/testing/harness.h"

using namespace quorin;
namespace fs = std::filesystem;

namespace {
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
    fs::create_directories(dir / "Background.sizes");
    write_png(dir / "Background.png", 192, 108);
    write_png(dir / "Background.sizes" / "128x72.png", 128, 72);
    write_png(dir / "Background.sizes" / "64x36.png", 64, 36);
    write_png(dir / "Background.sizes" / "400x200.png", 400, 200);  // larger than the picture itself
    Log log;
    Resources resources(dir, log);
    SpriteRef sprite = resources.sprite("Background");
    sdl::TextureCache cache(nullptr, log);
    struct Case {
        int w, h;
        std::string file;
        int fw, fh;
    };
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
        SDL_Surface* fast = sdl::TextureCache::load(e.path());
        SDL_Surface* raw = IMG_Load(e.path().c_str());
        ASSERT_TRUE(fast && raw) << e.path();
        SDL_Surface* slow = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        ASSERT_EQ(fast->w, slow->w);
        ASSERT_EQ(fast->h, slow->h);
        bool same = true;
        for (int y = 0; y < fast->h && same; ++y)
            same = std::memcmp(static_cast<Uint8*>(fast->pixels) + y * fast->pitch,
                               static_cast<Uint8*>(slow->pixels) + y * slow->pitch, fast->w * 4) == 0;
        EXPECT_TRUE(same) << e.path();
        SDL_FreeSurface(fast);
        SDL_FreeSurface(slow);
        SDL_FreeSurface(raw);
    }
    EXPECT_GT(compared, 100u);
}
