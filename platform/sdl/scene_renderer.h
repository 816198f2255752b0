// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/tracked.h"

#include "platform/sdl/canvas_view.h"
#include "platform/sdl/draw_list.h"
#include "platform/sdl/layer_cache.h"
#include "platform/sdl/moving_layers.h"
#include "platform/sdl/picture_commands.h"
#include "platform/ui/scene_walk.h"
#include "platform/sdl/text_cache.h"
#include "platform/sdl/texture_cache.h"
#include "platform/sdl/video_textures.h"

namespace quorin {
class Engine;
class Scene;
class Image;
class Line;
class RawImage;
class Slider;
class Text;
}  // namespace quorin

namespace quorin::sdl {

// Draws the scene tree in hierarchy order: images (PictureCommands), texts (best fit, alignment,
// wrapping, faded on disabled buttons), the caret of the focused input field, sliders and the
// clipping of scroll views.
// Lines with a sorting order of 1 or more are drawn over the canvas, higher orders on top; lines
// at 0 or below lie beneath the canvas, hidden by its background, as undrawn joins are.
// A frame is first collected into a list of commands; its signature tells whether anything on
// screen changed since the last frame, so an idle app need not redraw, and what stayed the same
// at the bottom of the frame is kept in a layer (see LayerCache); a part of the scene moving as
// one is drawn from one picture of itself (see MovingLayers).
class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, Engine& engine, FontSet& fonts);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Collects the frame of the engine's current scene for the view; `seconds` (real time)
    // blinks the caret.
    void collect(const CanvasView& view, int output_width, int output_height, double seconds);
    std::uint64_t signature() const { return signature_; }
    // Draws what was collected (the caller presents). With `partial`, onto a target that still
    // shows the frame drawn last, only the parts that changed; the parts drawn are returned
    // (the whole output when drawn whole, nothing when nothing changed).
    std::vector<SDL_Rect> draw(bool partial = false);
    // A frame collected and not drawn (nothing changed): time for work ahead.
    void idle();

    TextCache& texts() { return texts_; }
    TextureCache& textures() { return textures_; }
    std::size_t command_count() const { return list_.commands.size(); }
    // How many commands the last draw took from the kept layer.
    std::size_t cached_commands() const { return layers_.cached_commands(); }
    // Parts moving as one drawn from one picture of them (on unless a test compares).
    MovingLayers& moving_layers() { return moving_; }

    static constexpr SDL_Color kBars{236, 232, 244, 255};

private:
    using Command = DrawCommand;
    // The draw list of the frame, from the scene tree.
    void fill_list(Scene* scene, const Text* caret_text);
    void add_image(const SceneObject& obj, const Image& img, const Placement& place);
    void add_text(const SceneObject& obj, const Text& text, const Placement& place, bool caret);
    void add_line(const Line& line, const Placement& place);
    void add_slider(const Slider& slider, const Placement& place);
    void add_raw_image(const SceneObject& obj, const RawImage& raw, const Placement& place);
    SDL_Rect clip_of(const Placement& place) const;
    SDL_FRect to_pixels(const WorldRect& r) const;

    Engine& engine_;
    TextureCache textures_;
    PictureCommands pictures_;
    TextCache texts_;
    CanvasView view_;
    int output_w_ = 0, output_h_ = 0;
    double seconds_ = 0;
    const Text* caret_of_ = nullptr;  // the text showing the caret, as a key only
    std::string caret_shows_;         // its text then
    double caret_since_ = 0;          // when its field took the focus or its text changed
    bool has_fields_ = false;         // the scene has fields that can be filled in
    DrawList list_;
    std::vector<std::uint64_t> hashes_;  // one per command
    // With parts drawn from their moving picture, the list as it was without them.
    bool layered_ = false;
    DrawList unreplaced_;
    std::vector<std::uint64_t> unreplaced_hashes_;
    std::uint64_t signature_ = 0;
    LayerCache layers_;
    MovingLayers moving_;
    VideoTextures videos_;
    const Scene* last_scene_ = nullptr;  // pictures are fetched together when a scene first shows
    // The frame drawn last: its commands' hashes and rectangles, and its size.
    std::vector<std::uint64_t> drawn_hashes_;
    std::vector<SDL_Rect> drawn_bounds_;
    int drawn_w_ = 0, drawn_h_ = 0;  // drawn as pictures this frame, the last
    std::int64_t collected_frame_ = -1;  // the engine frame collected last
};

}  // namespace quorin::sdl
