// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <SDL_pixels.h>

#include <deque>
#include <future>
#include <memory>
#include <filesystem>
#include <string>

#include "platform/core/application.h"
#include "platform/core/screen.h"

namespace quorin {
class Engine;
}

namespace quorin::sdl {

class WindowApp;

// Only web pages and local files go to the desktop's opener; anything else (a program path,
// a custom scheme) is refused with a log line.
bool url_may_open(const std::string& url);

// The application service of the window: opens URLs in the browser, asks for the on-screen
// keyboard, quits the loop.
class SdlApplication : public Application {
public:
    SdlApplication(Engine& engine, WindowApp& window) : engine_(engine), window_(window) {}
    void open_url(const std::string& url) override;
    void show_on_screen_keyboard() override;
    void quit() override;

private:
    Engine& engine_;
    WindowApp& window_;
};

// The screen service of the window: resolution and full screen, the screen saver, screenshots
// of the drawn frame and the frame tap.
class SdlScreen : public Screen {
public:
    SdlScreen(Engine& engine, WindowApp& window) : engine_(engine), window_(window) {}
    ~SdlScreen() override;
    void set_resolution(int width, int height, bool full_screen) override;
    void set_full_screen(bool full_screen) override;
    void set_sleep_timeout(int timeout) override;
    void capture_screenshot(std::filesystem::path file, ScreenshotDone done = {}) override;

    // The window, after drawing a frame and before showing it. The picture is encoded and written
    // from these pixels on a thread of its own: the frame goes on at once.
    bool wants_pixels() const { return !pending_.empty() || static_cast<bool>(frame_tap()); }
    // `format` is an SDL pixel format of four bytes a pixel; the frame tap gets RGBA32 only.
    void frame_drawn(std::shared_ptr<const std::uint8_t[]> pixels, int width, int height, int pitch,
                     std::uint32_t format = SDL_PIXELFORMAT_RGBA32);
    // The window, once a frame: the `done` of every screenshot written since the last call.
    void deliver_written();

private:
    struct Request {
        std::filesystem::path file;
        ScreenshotDone done;
    };
    struct Writing {
        Request request;
        std::future<std::string> error;  // "" once written
    };
    Engine& engine_;
    WindowApp& window_;
    std::deque<Request> pending_;
    std::deque<Writing> writing_;
};

// Quality of screenshots written as JPEG.
inline constexpr int kJpegQuality = 90;
// Whether the file's name asks for a JPEG (".jpg" or ".jpeg", any case).
bool is_jpeg_name(const std::filesystem::path& file);
// Writes rows of pixels (RGBA, or another SDL format of four bytes a pixel) to a picture file:
// JPEG under a JPEG name, PNG otherwise, through a temporary file of its own renamed over it;
// false when it cannot be written.
bool save_picture(const std::filesystem::path& file, const std::uint8_t* pixels, int width, int height, int pitch,
                  std::string& error, std::uint32_t format = SDL_PIXELFORMAT_RGBA32);

}  // namespace quorin::sdl
