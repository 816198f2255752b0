// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <SDL.h>

#include <future>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/sdl/canvas_view.h"
#include "platform/sdl/compose_keys.h"
#include "platform/sdl/font_set.h"
#include "platform/sdl/frame_trace.h"
#include "platform/ui/pointer_router.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/sdl_mixer.h"

namespace quorin::sdl {

class SdlScreen;

// No window could be opened (no display, no video driver).
struct WindowError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool full_screen = false;
    std::string title = "Quorin ABC";
};

// The window front end: owns the SDL window, renderer and mixer, installs the application and
// screen services, feeds the engine real frame times capped to the display rate, turns mouse,
// touch and keys into the scene's events and draws the scene after every frame step. A frame
// that looks exactly like the last one is not drawn again, so an idle app uses almost no CPU.
class WindowApp {
public:
    WindowApp(Engine& engine, const WindowOptions& options);  // throws WindowError
    ~WindowApp();
    WindowApp(const WindowApp&) = delete;
    WindowApp& operator=(const WindowApp&) = delete;

    // Runs frames until the window closes or the app quits (window_loop.cpp; in the browser,
    // platform/web/web_window_loop.cpp hands the frames to the page's animation frames and
    // returns at once).
    void run();
    // How long an idle loop sleeps at most: frame hooks and routines waiting on a condition are
    // checked this often. Also the longest frame the clock is fed, so it keeps up with real time.
    static constexpr double kLongestFrame = 0.25;
    // Nothing was put in or changed on screen for a while.
    bool idle() const { return still_frames_ > kIdleAfterFrames; }
    // One frame: events, a step of dt seconds, drawing. False once the app should stop.
    bool frame(double dt);
    // Draws the current scene now, changed or not (benchmarks, first frame).
    void draw(bool force);

    void set_size(int width, int height, bool full_screen);
    void set_full_screen(bool full_screen);
    bool full_screen() const;
    void request_redraw() { redraw_ = true; }
    void request_text_input() { keyboard_requested_ = true; }

    // Window pixels (of the renderer's output) for test and tools.
    const CanvasView& view() const { return view_; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    SceneRenderer& scene_renderer() { return *scene_renderer_; }
    PointerRouter& router() { return router_; }
    SdlMixer& mixer() { return *mixer_; }
    std::uint64_t frames_drawn() const { return frames_drawn_; }
    const char* renderer_name() const;

private:
    void update_view();
    void follow_scene_shape();
    void handle(const SDL_Event& e);
    Vec2 window_point(float x, float y) const;  // mouse coordinates to output pixels, then screen
    void update_text_input();
    void open_compose();
    ComposeKeys* compose();  // the table, waited for when a key comes before it is read

    Engine& engine_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FontSet> fonts_;
    std::unique_ptr<SceneRenderer> scene_renderer_;
    std::unique_ptr<SdlMixer> mixer_;
    std::shared_ptr<SdlScreen> screen_;
    PointerRouter router_;
    PixelRect room_;  // where a canvas of the window's own shape goes
    CanvasView view_;
    std::uint64_t last_signature_ = 0;
    std::uint64_t frames_drawn_ = 0;
    static constexpr int kIdleAfterFrames = 30;
    int still_frames_ = 0;  // frames in a row without input or change
    bool redraw_ = true;
    bool keyboard_requested_ = false;
    bool text_input_on_ = false;
    bool composing_ = false;  // an input method is composing: its keys are not ours
    // Dead keys and Compose sequences are ours when X was started without its Compose table
    // (see ComposeKeys): the table is read when a field first takes the focus.
    bool own_compose_ = false;
    std::unique_ptr<ComposeKeys> compose_;  // once read (compose()); none: no table
    std::future<std::unique_ptr<ComposeKeys>> compose_loading_;
    std::string compose_locale_;
    bool compose_asked_ = false;
    bool swallow_text_ = false;  // the text of the key just pressed belongs to a sequence
    SDL_FingerID finger_ = 0;
    bool finger_down_ = false;
    bool input_this_frame_ = false;
    bool trace_startup_ = false;
    FrameTrace trace_;  // QUORIN_TRACE_FRAMES: a line a frame on standard error
    bool partial_present_ = false;  // software rendering into the window's pixels: changed parts only
    int windowed_w_ = 1280, windowed_h_ = 720;  // the size to come back to from full screen
};

}  // namespace quorin::sdl
