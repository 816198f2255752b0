// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <SDL.h>

#include <unordered_set>
#include <vector>

#include "platform/core/math.h"
#include "platform/sdl/draw_list.h"
#include "platform/sdl/texture_cache.h"

namespace quorin {
class Button;
class Image;
class SceneObject;
struct Sprite;
}  // namespace quorin

namespace quorin::sdl {

SDL_Color to_sdl(Color c);
// The largest rectangle of the aspect (width over height) in the middle of `dst`.
SDL_FRect fit_aspect(const SDL_FRect& dst, float aspect);

// Control looks: a pressed control darkens, a disabled one greys and fades.
inline constexpr float kPressedShade = 0.80f;
inline constexpr float kDisabledShade = 0.75f;
inline constexpr float kDisabledAlpha = 0.5f;
// The button whose look an object shows: its own, when enabled.
const Button* look_of(const SceneObject& obj);

// The draw commands of the scene's pictures: the pressed and disabled looks of buttons, the
// preserved aspect, placeholders for missing pictures, framed pictures in nine parts, and the
// copy at the drawn size when one is settled (TextureCache). Pictures that a new scene or an
// appearing object needs are collected instead, to be made ready together.
class PictureCommands {
public:
    explicit PictureCommands(TextureCache& textures) : textures_(textures) {}

    // The list the next commands go to, and the canvas's pixels per world unit.
    void begin(DrawList& list, float pixels_per_world);
    // With a list, what a new scene's pictures need is added to it and no command is made;
    // nullptr ends that.
    void gather(std::vector<TextureCache::CopyRequest>* wanted) { gather_ = wanted; }
    // With a list, the pictures appearing without their copy are added to it (and left out).
    void collect_misses(std::vector<TextureCache::CopyRequest>* misses) { misses_ = misses; }
    // The frame is collected: what it showed is what the next one showed before.
    void end_frame();
    // A new scene: nothing of it was shown before.
    void forget_shown() { shown_before_.clear(); }

    // The image of `obj`, drawn over `dst` (output pixels) within `clip`.
    void add(const SceneObject& obj, const Image& img, SDL_FRect dst, const SDL_Rect& clip);

private:
    using Command = DrawCommand;
    void add_sliced(const Command& whole, const SceneObject& obj, const Sprite& sprite);
    // Uses a copy of the picture at the drawn size when one is settled; false otherwise.
    bool add_prescaled(Command cmd, const Sprite& sprite, bool slice, const SceneObject& obj);
    // A compact frame copy over `at`: corners and sides from the copy, the middle filled.
    void add_compact_frame(Command cmd, SDL_Texture* copy, const CompactFrame& frame, const SDL_Rect& at);
    void add_placeholder(Command cmd);

    TextureCache& textures_;
    DrawList* list_ = nullptr;
    float pixels_per_world_ = 1;
    std::vector<TextureCache::CopyRequest>* gather_ = nullptr;  // collecting what a new scene needs
    std::vector<TextureCache::CopyRequest>* misses_ = nullptr;  // pictures appearing without their copy
    std::unordered_set<const SceneObject*> shown_, shown_before_;
};

}  // namespace quorin::sdl
