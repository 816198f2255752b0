/*
 * Carries out the app's requests to the desktop: opening addresses, text input, quitting, window
 * size, sleep and screenshots. Most calls run the base class's version first and then act on the
 * window, the engine or SDL. A screenshot takes two steps: the request waits in a queue, and
 * frame_drawn writes it once the pixels of a drawn frame are at hand.
 */
#include "platform/sdl/sdl_services.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>

#include "platform/core/ascii.h"
#include "platform/core/engine.h"
#include "platform/sdl/window_app.h"

namespace quorin::sdl {

bool url_may_open(const std::string& url) {
    const std::string scheme = ascii_lower(url.substr(0, url.find(':')));
    // Without a colon the whole text was taken as the scheme, so the sizes match and the address
    // is refused; an empty one ends here too.
    if (scheme.size() == url.size()) return false;
    if (scheme == "http" || scheme == "https") return url.size() > scheme.size() + 3 && url.compare(scheme.size(), 3, "://") == 0;
    return scheme == "file" && url.compare(0, 7, "file://") == 0;
}

void SdlApplication::open_url(const std::string& url) {
    Application::open_url(url);
    if (!url_may_open(url)) {
        engine_.log().write("not opening \"" + url + "\": only http, https and file addresses are opened");
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) engine_.log().write("cannot open " + url + ": " + SDL_GetError());
}

void SdlApplication::show_on_screen_keyboard() {
    Application::show_on_screen_keyboard();
    window_.request_text_input();
}

void SdlApplication::quit() {
    Application::quit();
    engine_.request_quit();
}

SdlScreen::~SdlScreen() {
    // Requests that no frame has answered are reported as failed, so whoever waits for them still
    // hears back.
    for (auto& r : pending_)
        if (r.done) r.done(false, r.file);
}

void SdlScreen::set_resolution(int width, int height, bool full_screen) {
    Screen::set_resolution(width, height, full_screen);
    window_.set_size(width, height, full_screen);
}

void SdlScreen::set_full_screen(bool full_screen) {
    Screen::set_full_screen(full_screen);
    window_.set_full_screen(full_screen);
}

void SdlScreen::set_sleep_timeout(int timeout) {
    Screen::set_sleep_timeout(timeout);
    if (timeout == kNeverSleep) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

void SdlScreen::capture_screenshot(std::filesystem::path file, ScreenshotDone done) {
    // The base gets an empty callback; the real one is kept in the queue and called after the file
    // is written.
    Screen::capture_screenshot(file, {});
    pending_.push_back({std::move(file), std::move(done)});
    // An idle app may not draw by itself, and the request is served only by a drawn frame.
    window_.request_redraw();
}

bool is_jpeg_name(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".jpg" || ext == ".jpeg";
}

bool save_picture(const std::filesystem::path& file, const std::uint8_t* rgba, int width, int height, int pitch,
                  std::string& error) {
    // The surface uses the caller's pixels without copying them, so they must stay valid until it
    // is freed.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba), width, height, 32, pitch,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    std::filesystem::path tmp = file;
    // "shot.jpg" is written as "shot.jpg.part", so the format is chosen from the final name, not
    // from this one.
    tmp += ".part";
    bool ok = (is_jpeg_name(file) ? IMG_SaveJPG(s, tmp.c_str(), kJpegQuality) : IMG_SavePNG(s, tmp.c_str())) == 0;
    if (!ok) error = IMG_GetError();
    SDL_FreeSurface(s);
    std::error_code ec;
    if (ok) {
        std::filesystem::rename(tmp, file, ec);  // never leaves half a picture under the name
        if (ec) {
            error = ec.message();
            ok = false;
        }
    }
    if (!ok) std::filesystem::remove(tmp, ec);
    return ok;
}

void SdlScreen::frame_drawn(const std::uint8_t* rgba, int width, int height, int pitch) {
    if (frame_tap()) frame_tap()(rgba, width, height, pitch);
    while (!pending_.empty()) {
        // Taken off the queue before its callback runs, so the callback may ask for another
        // screenshot; the loop then serves that one from this same frame.
        Request r = std::move(pending_.front());
        pending_.pop_front();
        std::string error;
        bool ok = save_picture(r.file, rgba, width, height, pitch, error);
        if (!ok) engine_.log().write("cannot write screenshot " + r.file.string() + ": " + error);
        if (r.done) engine_.guard("screenshot", [&] { r.done(ok, r.file); });
    }
}

}  // namespace quorin::sdl
