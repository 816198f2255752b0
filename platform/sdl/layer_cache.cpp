// SPDX-License-Identifier: Apache-2.0
#include "platform/sdl/layer_cache.h"

#include <algorithm>

namespace quorin::sdl {

namespace {
// Fewer still commands than this are drawn directly: the copy would cost more than it saves.
constexpr std::size_t kMinCached = 2;
// A texture is brought up to date when this many more commands stayed still.
constexpr std::size_t kMinGrowth = 4;
// The texture is filled only by frames that redraw at least this share (1/n) of the output.
constexpr long long kMinShare = 4;
}  // namespace

SDL_Texture* target_texture(SDL_Renderer* renderer, int width, int height) {
    // In the window's own format the copy of every frame is a plain copy of rows; from another
    // (ARGB onto a window without alpha) a software renderer converts pixel by pixel.
    SDL_RendererInfo info;
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    Uint32 format = window ? SDL_GetWindowPixelFormat(window) : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
    if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_ISPIXELFORMAT_INDEXED(format) || SDL_BYTESPERPIXEL(format) != 4)
        format = SDL_GetRendererInfo(renderer, &info) == 0 && info.num_texture_formats > 0
                     ? info.texture_formats[0]
                     : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    return texture;
}

LayerCache::~LayerCache() {
    if (texture_) SDL_DestroyTexture(texture_);
}

bool LayerCache::make_texture(int width, int height) {
    if (texture_ && width == width_ && height == height_) return true;
    if (texture_) SDL_DestroyTexture(texture_);
    held_.clear();
    texture_ = target_texture(renderer_, width, height);
    if (!texture_) return false;
    width_ = width;
    height_ = height;
    return true;
}

void LayerCache::draw(const DrawList& list, const std::vector<std::uint64_t>& hashes,
                      const std::vector<SDL_Rect>* areas) {
    const std::size_t n = std::min(hashes.size(), list.commands.size());
    // The still run: commands that draw as in the last frame, up to the first live one.
    std::size_t still = 0;
    while (still < n && still < last_.size() && hashes[still] == last_[still] && !list.commands[still].live)
        ++still;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const bool holds = !held_.empty() && held_.size() <= n && w == width_ && h == height_ &&
                       std::equal(held_.begin(), held_.end(), hashes.begin());
    std::size_t from = holds ? held_.size() : 0;
    // Filling the texture draws the still run over the whole output: not worth it for a frame
    // that redraws only a small part (a caret, a key), whose still run is drawn in that part.
    long long drawn = static_cast<long long>(w) * h;
    if (areas) {
        drawn = 0;
        for (const SDL_Rect& a : *areas) drawn += static_cast<long long>(a.w) * a.h;
    }
    const bool worth = drawn * kMinShare >= static_cast<long long>(w) * h;
    if (worth && still >= kMinCached && (!holds || still >= from + kMinGrowth) && make_texture(w, h)) {
        SDL_Texture* target = SDL_GetRenderTarget(renderer_);
        if (SDL_SetRenderTarget(renderer_, texture_) == 0) {
            list.draw(renderer_, from, still, nullptr, &tiles_);
            SDL_SetRenderTarget(renderer_, target);
            held_.assign(hashes.begin(), hashes.begin() + static_cast<std::ptrdiff_t>(still));
            from = still;
        } else {
            held_.clear();
            from = 0;
        }
    } else if (!holds) {
        held_.clear();
    }
    last_ = hashes;
    if (!areas) {
        if (!held_.empty()) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        }
        list.draw(renderer_, from, n, nullptr, &tiles_);
        return;
    }
    for (const SDL_Rect& a : *areas) {
        if (!held_.empty()) {
            SDL_RenderSetClipRect(renderer_, &a);
            SDL_RenderCopy(renderer_, texture_, &a, &a);
        }
        list.draw(renderer_, from, n, &a, &tiles_);
    }
}

}  // namespace quorin::sdl
