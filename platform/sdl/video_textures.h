// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>

#include "platform/core/tracked.h"

namespace quorin {
class RawImage;
}  // namespace quorin

namespace quorin::sdl {

// Streaming textures of run-time pictures (video frames), one per RawImage component, updated
// only when the component shows a new picture and destroyed once the component is gone.
class VideoTextures {
public:
    explicit VideoTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~VideoTextures();
    VideoTextures(const VideoTextures&) = delete;
    VideoTextures& operator=(const VideoTextures&) = delete;

    // Starts a frame: lets go of the textures of components that are gone.
    void begin_frame();
    // The texture showing the component's current picture; null when it has none or the
    // texture cannot be made.
    SDL_Texture* texture(const RawImage& raw);
    // Changes whenever a component drawn this frame shows a new picture.
    std::uint64_t revisions() const { return revisions_; }

private:
    struct Entry {
        Ref<const RawImage> owner;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t revision = 0;
    };
    SDL_Renderer* renderer_;
    std::map<const RawImage*, Entry> entries_;
    std::uint64_t revisions_ = 0;
};

}  // namespace quorin::sdl
