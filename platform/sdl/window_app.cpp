// SPDX-License-Identifier: Apache-2.0
#include "platform/sdl/window_app.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <vector>

#include "platform/core/engine.h"
#include "platform/sdl/sdl_services.h"
#include "platform/sdl/x11_keys.h"
#include "platform/ui/input_field.h"

namespace quorin::sdl {

namespace {
// X's own input method reads the locale's whole Compose table when the video starts. Without an
// input method server or a Compose file of the user's, it is pointed at an empty one for the
// start and the window composes itself once a field takes the focus (ComposeKeys).
bool defer_compose_table() {
    const char* modifiers = std::getenv("XMODIFIERS");
    return std::getenv("XCOMPOSEFILE") == nullptr && (modifiers == nullptr || *modifiers == '\0');
}

// The locale typed text is composed for, as the C library and X take it from the environment.
std::string environment_locale() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
        if (const char* v = std::getenv(name); v && *v) return v;
    return "C";
}
}  // namespace

WindowApp::WindowApp(Engine& engine, const WindowOptions& options)
    : engine_(engine), router_(engine) {
    trace_startup_ = std::getenv("QUORIN_TRACE_STARTUP") != nullptr;
    // Fingers are handled as fingers: no mouse events made from touches, nor touches from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // SDL's software renderer draws these scenes well within a frame and keeps the app small (a
    // GL driver alone can hold more memory than the whole app); SDL_RENDER_DRIVER picks another.
    const char* driver = std::getenv("SDL_RENDER_DRIVER");
    if (!driver) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    if (!driver || std::string(driver) == "software") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    own_compose_ = defer_compose_table();
    if (own_compose_) setenv("XCOMPOSEFILE", "/dev/null", 1);
    const int video = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (own_compose_) unsetenv("XCOMPOSEFILE");
    if (video != 0) throw WindowError(SDL_GetError());
    const char* video_driver = SDL_GetCurrentVideoDriver();
    own_compose_ = own_compose_ && video_driver && std::strcmp(video_driver, "x11") == 0;
    IMG_Init(IMG_INIT_PNG);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    windowed_w_ = std::max(1, options.width);
    windowed_h_ = std::max(1, options.height);
    // Full screen starts as a window covering the display (see set_full_screen).
    SDL_Rect at{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED), windowed_w_,
                windowed_h_};
    if (options.full_screen && SDL_GetDisplayBounds(0, &at) != 0)
        at = {static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED), windowed_w_,
              windowed_h_};
    window_ = SDL_CreateWindow(options.title.c_str(), at.x, at.y, at.w, at.h, flags);
    if (!window_) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError(why);
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError(why);
    }
    if (options.full_screen) {
        set_full_screen(true);
        windowed_w_ = std::max(1, options.width);  // F11 leaves for the asked size
        windowed_h_ = std::max(1, options.height);
    }
    partial_present_ = std::strcmp(renderer_name(), "software") == 0;
    SDL_StopTextInput();   // on only while a field has the focus
    SDL_EnableScreenSaver();  // the platform's sleep time-out until a scene asks otherwise
    fonts_ = std::make_unique<FontSet>(engine_.resources().root() / "Fonts", engine_.log());
    scene_renderer_ = std::make_unique<SceneRenderer>(renderer_, engine_, *fonts_);
    // The sound device opens after the first frame is shown: start-up does not wait for it.
    mixer_ = std::make_unique<SdlMixer>(engine_, SdlMixer::Format{});
    auto app = std::make_shared<SdlApplication>(engine_, *this);
    if (const Application* before = engine_.services().find<Application>()) app->set_data_dir(before->data_dir());
    engine_.services().set<Application>(app);
    screen_ = std::make_shared<SdlScreen>(engine_, *this);
    engine_.services().set<Screen>(screen_);
    update_view();
}

WindowApp::~WindowApp() {
    // The services outlive the window in the engine: put back the record-only ones.
    auto app = std::make_shared<Application>();
    app->set_data_dir(engine_.services().get<Application>().data_dir());
    engine_.services().set<Application>(app);
    engine_.services().set<Screen>(std::make_shared<Screen>());
    screen_.reset();
    mixer_.reset();
    // The scene renderer was built on the fonts and the SDL renderer, so it goes before either of
    // them.
    scene_renderer_.reset();
    fonts_.reset();
    if (text_input_on_) SDL_StopTextInput();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

const char* WindowApp::renderer_name() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "?";
}

void WindowApp::update_view() {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    room_ = fit_canvas(ow, oh);
    engine_.set_room(room_.w, room_.h);
    follow_scene_shape();
}

void WindowApp::follow_scene_shape() {
    view_ = CanvasView(centred(room_, engine_.screen()));
    redraw_ = true;
}

// Full screen ignores width and height; for a window, values of zero or less keep the current
// size. The mode changes first, because leaving full screen restores the saved windowed size and
// would undo a size set earlier.
void WindowApp::set_size(int width, int height, bool full_screen) {
    set_full_screen(full_screen);
    if (!full_screen && width > 0 && height > 0) SDL_SetWindowSize(window_, width, height);
    update_view();
}

bool WindowApp::full_screen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

// The windowed size is saved only on the step from window to full screen, so a second call with
// true does not overwrite it with the display's size.
void WindowApp::set_full_screen(bool full_screen) {
    const bool was = this->full_screen();
    if (full_screen && !was) {
        // Without a window manager nobody enlarges a full-screen window: SDL would draw for the
        // display's size into the smaller window and cut the canvas off. The window covers its
        // display itself first; the windowed size comes back when full screen ends.
        SDL_GetWindowSize(window_, &windowed_w_, &windowed_h_);
        SDL_Rect b;
        int display = SDL_GetWindowDisplayIndex(window_);
        // SDL gives a negative display index on failure, and the first display is used then.
        if (SDL_GetDisplayBounds(std::max(0, display), &b) == 0) {
            SDL_SetWindowPosition(window_, b.x, b.y);
            SDL_SetWindowSize(window_, b.w, b.h);
        }
    }
    SDL_SetWindowFullscreen(window_, full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!full_screen && was) {
        SDL_SetWindowSize(window_, windowed_w_, windowed_h_);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    update_view();
}

// Mouse events come in window units. With a window 1280 wide and an output 2560 wide, x 100
// becomes 200 before view_ maps it. The floor of 1 keeps a zero-sized window from causing a
// division by zero.
Vec2 WindowApp::window_point(float x, float y) const {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    Vec2 screen;
    view_.window_to_screen(x * static_cast<float>(ow) / static_cast<float>(std::max(1, ww)),
                           y * static_cast<float>(oh) / static_cast<float>(std::max(1, wh)), screen);
    return screen;
}

void WindowApp::handle(const SDL_Event& e) {
    auto post = [this](std::function<void()> fn) {
        input_this_frame_ = true;
        engine_.post_input(std::move(fn));
    };
    int ow = 1, oh = 1;
    switch (e.type) {
        case SDL_QUIT: engine_.request_quit(); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) update_view();
            else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) redraw_ = true;
            else if (e.window.event == SDL_WINDOWEVENT_LEAVE) post([this] { router_.leave(); });
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            Vec2 p = window_point(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (e.type == SDL_MOUSEBUTTONDOWN) post([this, p] { router_.down(p, false); });
            else post([this, p] { router_.up(p, false); });
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Vec2 p = window_point(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            post([this, p] { router_.move(p, false); });
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only the first finger points; others are ignored until it lifts.
            if (e.type == SDL_FINGERDOWN && !finger_down_) {
                finger_down_ = true;
                finger_ = e.tfinger.fingerId;
            } else if (!finger_down_ || e.tfinger.fingerId != finger_) {
                break;
            }
            SDL_GetRendererOutputSize(renderer_, &ow, &oh);
            Vec2 p;
            view_.window_to_screen(e.tfinger.x * static_cast<float>(ow), e.tfinger.y * static_cast<float>(oh), p);
            if (e.type == SDL_FINGERDOWN) post([this, p] { router_.down(p, true); });
            else if (e.type == SDL_FINGERMOTION) post([this, p] { router_.move(p, true); });
            else {
                finger_down_ = false;
                post([this, p] { router_.up(p, true); });
            }
            break;
        }
        case SDL_SYSWMEVENT:
            if (ComposeKeys* keys = e.syswm.msg ? compose() : nullptr) {
                if (auto keysym = x11_pressed_keysym(*e.syswm.msg)) {
                    ComposeKeys::Result r = keys->feed(*keysym);
                    swallow_text_ = r.swallow;  // SDL's text for this key comes next, if any
                    if (!r.text.empty()) post([this, text = r.text] { router_.text(text); });
                }
            }
            break;
        case SDL_TEXTEDITING: composing_ = e.edit.text[0] != '\0'; break;
        case SDL_TEXTINPUT: {
            if (swallow_text_) {
                swallow_text_ = false;
                break;
            }
            composing_ = false;
            std::string text = e.text.text;
            post([this, text] { router_.text(text); });
            break;
        }
        case SDL_KEYDOWN: {
            SDL_Keycode k = e.key.keysym.sym;
            if (composing_ && (k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_TAB || k == SDLK_BACKSPACE ||
                               k == SDLK_ESCAPE))
                break;  // the input method's keys
            if (k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_TAB) post([this] { router_.end_edit(); });
            else if (k == SDLK_BACKSPACE) post([this] { router_.backspace(); });
            else if (k == SDLK_ESCAPE && !e.key.repeat) post([this] { router_.escape(); });
            else if (k == SDLK_F11 && !e.key.repeat)
                set_full_screen(!full_screen());
            break;
        }
        default: break;
    }
}

void WindowApp::update_text_input() {
    InputField* field = router_.focused();
    if (!field && text_input_on_ && !keyboard_requested_) composing_ = false;
    bool want = field != nullptr || keyboard_requested_;
    if (want && !text_input_on_) {
        SDL_StartTextInput();
        if (own_compose_ && !compose_asked_) open_compose();
    }
    if (!want && text_input_on_) SDL_StopTextInput();
    text_input_on_ = want;
    if (field) {
        // The input method puts its candidates next to the field.
        CanvasView::FRect r = view_.to_window(world_rect(field->object()));
        int ww = 1, wh = 1, ow = 1, oh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        float fx = static_cast<float>(ww) / static_cast<float>(std::max(1, ow));
        float fy = static_cast<float>(wh) / static_cast<float>(std::max(1, oh));
        SDL_Rect rect{static_cast<int>(r.x * fx), static_cast<int>(r.y * fy), static_cast<int>(r.w * fx),
                      static_cast<int>(r.h * fy)};
        SDL_SetTextInputRect(&rect);
        keyboard_requested_ = false;
    }
}

void WindowApp::open_compose() {
    // Reading the locale's table takes milliseconds: done beside the loop (a blank touched is
    // answered in its frame), ready by the first key typed.
    compose_asked_ = true;
    compose_locale_ = environment_locale();
    compose_loading_ = std::async(std::launch::async, [locale = compose_locale_] {
        auto keys = std::make_unique<ComposeKeys>();
        if (!keys->load_locale(locale)) keys.reset();
        return keys;
    });
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

ComposeKeys* WindowApp::compose() {
    if (compose_loading_.valid()) {
        compose_ = compose_loading_.get();
        if (!compose_) {
            engine_.log().write("no Compose table for the locale " + compose_locale_ + ": dead keys type nothing");
            SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
        }
    }
    return compose_.get();
}

void WindowApp::draw(bool force) {
    screen_->deliver_written();
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    // The loop's clock, not the wall's: the same frame drawn again (whole, or for a screenshot)
    // shows the same caret.
    scene_renderer_->collect(view_, ow, oh, engine_.clock().time());
    const bool wants_pixels = screen_->wants_pixels();
    const std::uint64_t sig = scene_renderer_->signature();
    if (!force && !redraw_ && !wants_pixels && sig == last_signature_) {
        if (!input_this_frame_) ++still_frames_;
        scene_renderer_->idle();
        return;
    }
    still_frames_ = 0;
    const bool whole = force || redraw_;
    redraw_ = false;
    last_signature_ = sig;
    // A software renderer draws into the window's own pixels, which keep the last frame: only
    // what changed is drawn and sent to the screen.
    const std::vector<SDL_Rect> areas = scene_renderer_->draw(partial_present_ && !whole);
    if (wants_pixels && ow > 0 && oh > 0) {
        // A screenshot alone takes the window's own format, a plain copy; the writer's thread
        // converts it. The frame tap sees RGBA. Not zeroed first: the read fills every byte.
        const Uint32 own = SDL_GetWindowPixelFormat(window_);
        const Uint32 format = !screen_->frame_tap() && SDL_BYTESPERPIXEL(own) == 4 ? own : static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32);
        std::shared_ptr<std::uint8_t[]> pixels(new std::uint8_t[static_cast<std::size_t>(ow) * static_cast<std::size_t>(oh) * 4]);
        if (SDL_RenderReadPixels(renderer_, nullptr, format, pixels.get(), ow * 4) == 0)
            screen_->frame_drawn(std::move(pixels), ow, oh, ow * 4, format);
        else
            engine_.log().write(std::string("cannot read the drawn frame: ") + SDL_GetError());
    }
    if (!partial_present_ || whole) {
        SDL_RenderPresent(renderer_);
    } else if (!areas.empty()) {
        SDL_RenderFlush(renderer_);
        if (SDL_UpdateWindowSurfaceRects(window_, areas.data(), static_cast<int>(areas.size())) != 0)
            SDL_RenderPresent(renderer_);
    }
    if (++frames_drawn_ == 1) {
        if (trace_startup_) {
            std::fprintf(stderr, "quorin-abc: first frame drawn (%s renderer, %dx%d)\n", renderer_name(), ow, oh);
            std::fflush(stderr);
        }
        mixer_->open_output();
    }
}

bool WindowApp::frame(double dt) {
    trace_.begin();
    const std::uint64_t drawn_before = frames_drawn_;
    input_this_frame_ = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    if (engine_.quit_requested()) return false;
    engine_.step(dt);
    // A new scene takes the window's shape; the one before may have kept an older one.
    if (!(engine_.screen() == view_.screen())) follow_scene_shape();
    mixer_->update();
    update_text_input();
    trace_.stepped();
    draw(false);
    trace_.end(frames_drawn_ != drawn_before, input_this_frame_, engine_.active_scene_index());
    return !engine_.quit_requested();
}

}  // namespace quorin::sdl
