// SPDX-License-Identifier: Apache-2.0
#include "platform/sdl/video_textures.h"

#include "platform/ui/raw_image.h"

namespace quorin::sdl {

// Keeps one streaming texture per picture component and uploads pixels only when the revision
// differs from the one last uploaded. Each frame calls begin_frame() first, which drops entries
// whose owner is gone and restarts the revision hash, then texture() per picture drawn. The
// destructor must run before the renderer is destroyed, since that frees its textures too.
VideoTextures::~VideoTextures() {
    for (auto& [key, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

void VideoTextures::begin_frame() {
    revisions_ = 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.alive()) {
            ++it;
            continue;
        }
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = entries_.erase(it);
    }
}

SDL_Texture* VideoTextures::texture(const RawImage& raw) {
    if (!raw.has_picture()) return nullptr;
    const RawImage::Picture& pic = raw.picture();
    // Widened before multiplying so large sizes don't overflow int; 640x360 needs 921600 bytes,
    // and a shorter buffer would be read past its end by the upload.
    if (pic.rgba->size() < static_cast<std::size_t>(pic.width) * static_cast<std::size_t>(pic.height) * 4)
        return nullptr;
    Entry& e = entries_[&raw];
    if (!e.owner.alive()) e.owner = Ref<const RawImage>(raw);
    if (!e.texture || e.width != pic.width || e.height != pic.height) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, pic.width,
                                      pic.height);
        e.width = pic.width;
        e.height = pic.height;
        e.revision = 0;
        if (!e.texture) return nullptr;
    }
    if (e.revision != raw.revision()) {
        SDL_UpdateTexture(e.texture, nullptr, pic.rgba->data(), pic.width * 4);
        e.revision = raw.revision();
    }
    // Order matters: revisions 2 then 3 give 2*31+3 = 65, while 3 then 2 give 95.
    revisions_ = revisions_ * 31 + raw.revision();
    return e.texture;
}

}  // namespace quorin::sdl
