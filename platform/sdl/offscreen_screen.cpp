// SPDX-License-Identifier: Apache-2.0
#include "platform/sdl/offscreen_screen.h"

#include <SDL_image.h>

#include "platform/sdl/font_set.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/sdl_services.h"

namespace quorin::sdl {

// Renders on demand into a surface in memory, which draw() creates at first use and remakes when
// the engine's screen size changes. Both users of the pixels, capture_screenshot() and the system
// that module() adds, call draw() first and read the surface only when it returned true. They get
// a pointer to the surface's own pixels, which the next draw() overwrites or frees.
OffscreenScreen::OffscreenScreen(Engine& engine) : engine_(engine) {
    IMG_Init(IMG_INIT_PNG);
    fonts_ = std::make_unique<FontSet>(engine_.resources().root() / "Fonts", engine_.log());
}

OffscreenScreen::~OffscreenScreen() {
    // The scene renderer goes first because its textures belong to the SDL renderer, and the
    // surface last because the renderer draws into it.
    scene_renderer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool OffscreenScreen::draw() {
    const ScreenSize size = engine_.screen();
    if (!surface_ || surface_->w != size.width || surface_->h != size.height) {
        // The textures belong to the renderer: a new size starts both afresh.
        scene_renderer_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        renderer_ = nullptr;
        // This format names the order in memory, so the bytes are R, G, B, A on little-endian and
        // big-endian machines alike.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        // A failed surface also ends here, as renderer_ is still null then. Clearing surface_
        // makes the next draw() try again.
        if (!renderer_) {
            engine_.log().write(std::string("cannot draw offscreen: ") + SDL_GetError());
            if (surface_) SDL_FreeSurface(surface_);
            surface_ = nullptr;
            return false;
        }
        scene_renderer_ = std::make_unique<SceneRenderer>(renderer_, engine_, *fonts_);
    }
    const CanvasView view(PixelRect{0, 0, size.width, size.height});
    scene_renderer_->collect(view, size.width, size.height, engine_.clock().time());
    scene_renderer_->draw();
    // SDL may queue render commands; the flush carries them out before a caller reads the
    // surface's pixels directly.
    SDL_RenderFlush(renderer_);
    return true;
}

void OffscreenScreen::capture_screenshot(std::filesystem::path file, ScreenshotDone done) {
    // The base gets no callback: `done` runs at the end of this function, with the real outcome.
    Screen::capture_screenshot(file, {});
    bool ok = draw();
    std::string error = ok ? "" : "nothing could be drawn";
    if (ok) ok = save_picture(file, static_cast<const std::uint8_t*>(surface_->pixels), surface_->w, surface_->h,
                              surface_->pitch, error);
    if (!ok) engine_.log().write("cannot write screenshot " + file.string() + ": " + error);
    if (done) engine_.guard("screenshot", [&] { done(ok, file); });
}

Module OffscreenScreen::module() {
    auto install = [](Engine& engine) {
        auto screen = std::make_shared<OffscreenScreen>(engine);
        // The old screen's settings are read before set() puts the new one in its place.
        if (const Screen* before = engine.services().find<Screen>()) {
            const Resolution r = before->resolution();
            screen->set_resolution(r.width, r.height, r.full_screen);
            screen->set_sleep_timeout(before->sleep_timeout());
        }
        engine.services().set<Screen>(screen);
    };
    auto frames = [](Engine& e) {
        // The cast gives null when some other Screen has since become the service. Without a frame
        // tap nothing is drawn.
        auto* s = dynamic_cast<OffscreenScreen*>(&e.services().get<Screen>());
        if (!s || !s->frame_tap() || !s->draw()) return;
        s->frame_tap()(static_cast<const std::uint8_t*>(s->surface_->pixels), s->surface_->w, s->surface_->h,
                       s->surface_->pitch);
    };
    return {.name = "offscreen screen", .install = install, .systems = {{"offscreen frames", frames}}};
}

}  // namespace quorin::sdl
