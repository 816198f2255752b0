// SPDX-License-Identifier: Apache-2.0
#include "platform/sdl/text_cache.h"

#include <algorithm>
#include <cmath>

namespace quorin::sdl {

namespace {
// Turns texts into white textures and remembers them together with best-fit sizes. A miss in get
// picks a font family, lays the text out through metrics, draws its lines on one canvas and
// uploads that. Each use stamps the entry with the frame counter, which end_frame advances and
// compares when it drops old entries. The cache owns the textures, so a pointer from get must not
// be kept beyond end_frame.
constexpr std::uint64_t kKeepFrames = 300;
}

TextCache::~TextCache() {
    for (auto& [k, e] : texts_)
        if (e.text.texture) SDL_DestroyTexture(e.text.texture);
}

TextMetrics TextCache::metrics(const std::string& family, FontStyle style) {
    TextMetrics m;
    // Both functions hold this, so the metrics must not outlive the cache.
    m.width = [this, family, style](const std::string& line, int size) {
        // The entry goes in as 0 first and is filled below. If the font cannot be opened it stays
        // 0 until the frame ends.
        auto [it, fresh] = widths_.try_emplace({family, style, size, line}, 0);
        if (!fresh) return it->second;
        TTF_Font* f = fonts_.font(family, style, size);
        int w = 0, h = 0;
        if (f && !line.empty()) TTF_SizeUTF8(f, line.c_str(), &w, &h);
        return it->second = w;
    };
    m.line_height = [this, family, style](int size) {
        TTF_Font* f = fonts_.font(family, style, size);
        return f ? TTF_FontLineSkip(f) : size;
    };
    return m;
}

int TextCache::best_fit(const TextKey& key, int min_size, int max_size, int box_width, int box_height) {
    TextKey k = key;
    // The size is the answer sought, so keys differing only in it share one entry.
    k.size = 0;
    FitKey fk{k, min_size, max_size, box_width, box_height};
    if (auto it = fits_.find(fk); it != fits_.end()) {
        it->second.used = frame_;
        return it->second.size;
    }
    // Searched on widths measured at one size and scaled (no font resizing per step), then
    // checked at the real size and stepped down where rounding made it too big.
    constexpr int kRef = 100;
    TextMetrics exact = metrics(fonts_.family_for(key.family, key.style, key.text), key.style);
    TextMetrics scaled;
    scaled.width = [&](const std::string& line, int size) {
        // Rounded up so that the estimate leans towards too wide: 333 at size 100 becomes 79.92 at
        // size 24, taken as 80.
        return static_cast<int>(std::ceil(exact.width(line, kRef) * static_cast<double>(size) / kRef));
    };
    scaled.line_height = [&](int size) {
        return static_cast<int>(std::ceil(exact.line_height(kRef) * static_cast<double>(size) / kRef));
    };
    int size = best_fit_size(key.text, min_size, max_size, box_width, box_height, key.line_spacing, scaled);
    auto fits = [&](int s) {
        Block b = layout_block(key.text, s, box_width, key.line_spacing, exact);
        return b.width <= box_width && b.height <= box_height;
    };
    // Up to four single steps usually cost less than a new search. min_size is accepted without a
    // check, as nothing smaller is allowed.
    for (int tries = 0; tries < 4 && size > min_size && !fits(size); ++tries) --size;
    // Still too big after those steps, so the range that remains is searched with real
    // measurements.
    if (size > min_size && !fits(size))
        size = best_fit_size(key.text, min_size, size, box_width, box_height, key.line_spacing, exact);
    fits_[fk] = {size, frame_};
    return size;
}

const RenderedText* TextCache::get(const TextKey& key) {
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.used = frame_;
        return &it->second.text;
    }
    const std::string family = fonts_.family_for(key.family, key.style, key.text);
    TextMetrics m = metrics(family, key.style);
    TTF_Font* font = fonts_.font(family, key.style, key.size);
    // Nothing is stored here, so the next call tries the font again.
    if (!font) return nullptr;
    Block block = layout_block(key.text, key.size, key.wrap_width, key.line_spacing, m);
    RenderedText out;
    out.line_height = m.line_height(key.size);
    out.lines = static_cast<int>(block.lines.size());
    out.width = block.width;
    out.height = block.height;
    SDL_Surface* canvas = nullptr;
    // Empty text gets no canvas but is still cached with its line height and a null texture.
    if (block.width > 0 && block.height > 0)
        canvas = SDL_CreateRGBSurfaceWithFormat(0, block.width, block.height, 32, SDL_PIXELFORMAT_ARGB8888);
    // Transparent white rather than transparent black, so that blending soft glyph edges does not
    // darken them.
    if (canvas) SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t i = 0; i < block.lines.size(); ++i) {
        const std::string& line = block.lines[i];
        int w = line.empty() ? 0 : m.width(line, key.size);
        // In a block 100 wide, a line of 60 starts at 20 when centred and at 40 when aligned
        // right.
        int x = key.align == 0 ? 0 : key.align == 1 ? (block.width - w) / 2 : block.width - w;
        int y = static_cast<int>(static_cast<float>(i) * out.line_height * key.line_spacing);
        // Recorded before empty lines are skipped, so a caret has its place after a final line
        // break too.
        if (i + 1 == block.lines.size()) {
            out.last_line_width = w;
            out.last_line_x = x;
        }
        if (!canvas || line.empty()) continue;
        font = fonts_.font(family, key.style, key.size);
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), white)) {
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);  // white on white: only alpha adds up
            SDL_Rect dst{x, y, s->w, s->h};
            SDL_BlitSurface(s, nullptr, canvas, &dst);
            SDL_FreeSurface(s);
        }
    }
    if (canvas) {
        out.texture = SDL_CreateTextureFromSurface(renderer_, canvas);
        if (out.texture) SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(canvas);
        ++rasterised_;
    }
    auto& e = texts_[key];
    e = {out, frame_};
    return &e.text;
}

void TextCache::end_frame() {
    ++frame_;
    widths_.clear();
    // Entries are swept only on every 60th frame, so one not used again goes 301 to 360 frames
    // after its last use.
    if (frame_ % 60 != 0) return;
    for (auto it = texts_.begin(); it != texts_.end();) {
        // A used entry carries the current frame or an earlier one, so the unsigned difference
        // cannot wrap.
        if (frame_ - it->second.used > kKeepFrames) {
            if (it->second.text.texture) SDL_DestroyTexture(it->second.text.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = fits_.begin(); it != fits_.end();)
        it = frame_ - it->second.used > kKeepFrames ? fits_.erase(it) : std::next(it);
}

}  // namespace quorin::sdl
