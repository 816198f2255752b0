// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <SDL.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/screen.h"

namespace quorin::sdl {

class FontSet;
class SceneRenderer;

// The screen of a headless run: frames are drawn, with the window's scene renderer, into a
// software surface at the engine's screen size, only when something wants the pixels (a
// screenshot, or the frame tap of a screen recording, once a frame). No display is needed.
class OffscreenScreen : public Screen {
public:
    explicit OffscreenScreen(Engine& engine);
    ~OffscreenScreen() override;

    // Draws the current frame and writes it now; `done` is called before this returns.
    void capture_screenshot(std::filesystem::path file, ScreenshotDone done = {}) override;

    // Makes an offscreen screen the engine's screen (keeping the one before's resolution and
    // sleep) and hands the drawn frames to the frame tap each frame.
    static Module module();

private:
    // Draws the current frame; false, with a log line, when it cannot.
    bool draw();

    Engine& engine_;
    std::unique_ptr<FontSet> fonts_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_renderer_;
};

}  // namespace quorin::sdl
