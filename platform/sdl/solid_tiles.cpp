// SPDX-License-Identifier: Apache-2.0
#include "platform/sdl/solid_tiles.h"

#include <algorithm>
#include <vector>

namespace quorin::sdl {

namespace {
// Draws large see-through fills by copying a cached one-colour texture side by side. fill decides
// whether the area is worth it, tile finds or makes the texture, and the clip rectangle trims what
// hangs over. The renderer must outlive the tiles.
constexpr std::size_t kMaxTiles = 16;  // a scene uses a few veil and panel colours
}  // namespace

SolidTiles::~SolidTiles() {
    for (auto& [key, t] : tiles_) SDL_DestroyTexture(t);
}

SDL_Texture* SolidTiles::tile(SDL_Color c) {
    const std::uint32_t key = std::uint32_t(c.r) << 24 | std::uint32_t(c.g) << 16 | std::uint32_t(c.b) << 8 | c.a;
    if (auto it = tiles_.find(key); it != tiles_.end()) return it->second;
    // The map is ordered by packed colour, so the lowest key goes, not the oldest. A returned tile
    // is therefore sure to exist only until the next call.
    if (tiles_.size() >= kMaxTiles) {
        SDL_DestroyTexture(tiles_.begin()->second);
        tiles_.erase(tiles_.begin());
    }
    // The format has no alpha; the colour's alpha is set for the whole texture below.
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, kTile, kTile);
    if (!t) return nullptr;
    const std::vector<Uint32> pixels(static_cast<std::size_t>(kTile) * kTile,
                                     Uint32(c.r) << 16 | Uint32(c.g) << 8 | Uint32(c.b));
    SDL_UpdateTexture(t, nullptr, pixels.data(), kTile * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(t, c.a);
    tiles_[key] = t;
    return t;
}

bool SolidTiles::fill(const SDL_FRect& dst, SDL_Color color, const SDL_Rect& clip, const SDL_Rect& whole_clip) {
    if (color.a == 255 || color.a == 0) return false;
    // The software renderer truncates a fill's corner and size to whole pixels.
    const SDL_Rect r{static_cast<int>(dst.x), static_cast<int>(dst.y), std::max(1, static_cast<int>(dst.w)),
                     std::max(1, static_cast<int>(dst.h))};
    SDL_Rect shown, area;
    // A visible 300 x 200 is 60000 pixels, under the minimum of 65536, and stays a fill.
    if (!SDL_IntersectRect(&r, &whole_clip, &shown) || static_cast<long long>(shown.w) * shown.h < kMinArea)
        return false;
    if (!SDL_IntersectRect(&r, &clip, &area)) return true;  // nothing to draw here
    SDL_Texture* t = tile(color);
    if (!t) return false;
    // Tiles are copied whole: 600 pixels take three, the last reaching 168 too far, and this clip
    // cuts it off.
    SDL_RenderSetClipRect(renderer_, &area);
    for (int y = area.y; y < area.y + area.h; y += kTile)
        for (int x = area.x; x < area.x + area.w; x += kTile) {
            const SDL_Rect at{x, y, kTile, kTile};
            SDL_RenderCopy(renderer_, t, nullptr, &at);
        }
    SDL_RenderSetClipRect(renderer_, &clip);
    return true;
}

}  // namespace quorin::sdl
