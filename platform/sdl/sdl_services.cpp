// SPDX-License-Identifier: Apache-2.0
#include "platform/sdl/sdl_services.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>

#include "platform/core/ascii.h"
#include "platform/core/engine.h"
#include "platform/sdl/window_app.h"
#include "platform/store/atomic_file.h"

namespace quorin::sdl {

// Carries the application and screen services over to SDL and the window; the overriding services
// run the base class version first. A screenshot passes through two queues: capture_screenshot
// stores a request and asks for a redraw, frame_drawn starts a task for each stored request from
// that frame's pixels, and deliver_written reports the finished ones. The tasks never touch the
// queues, as each holds its own copy of the path and a share of the pixels.
bool url_may_open(const std::string& url) {
    // Without a colon, find gives npos and the whole string becomes the scheme; the equal sizes
    // then refuse it on the next line.
    const std::string scheme = ascii_lower(url.substr(0, url.find(':')));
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
    for (auto& w : writing_) {
        // get blocks until the task ends, so a picture being written is finished and its caller
        // hears the real result.
        const bool ok = w.error.get().empty();
        if (w.request.done) w.request.done(ok, w.request.file);
    }
    // These never received a frame, so their callers are told of failure rather than left waiting.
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
    // SDL can only switch the screen saver on or off, so the length of any other timeout is not
    // applied here.
    if (timeout == kNeverSleep) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

void SdlScreen::capture_screenshot(std::filesystem::path file, ScreenshotDone done) {
    // The base class gets an empty callback; the real one stays in the request. The path is moved
    // only after this call has used it.
    Screen::capture_screenshot(file, {});
    pending_.push_back({std::move(file), std::move(done)});
    window_.request_redraw();
}

bool is_jpeg_name(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    // tolower is undefined for negative values, which the bytes of a non-ASCII name can be, hence
    // the cast to unsigned char.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".jpg" || ext == ".jpeg";
}

namespace {
// An SDL stream that appends what is written to a string, so a picture is encoded in memory and
// reaches the disk only through the atomic writer.
SDL_RWops* string_stream(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    // The stream only borrows the string, which must outlive it.
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* c) { return static_cast<Sint64>(static_cast<std::string*>(c->hidden.unknown.data1)->size()); };
    rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
        const auto size = static_cast<Sint64>(static_cast<std::string*>(c->hidden.unknown.data1)->size());
        // With 100 bytes written, seeking to the end by 0 or to position 100 gives 100, and
        // position 10 gives -1. A move by 0 from the current place serves as "tell".
        const Sint64 at = whence == RW_SEEK_END ? size + offset : offset;
        return whence == RW_SEEK_CUR && offset == 0 ? size : at == size ? at : -1;  // appending only
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* c, const void* data, size_t size, size_t n) -> size_t {
        static_cast<std::string*>(c->hidden.unknown.data1)->append(static_cast<const char*>(data), size * n);
        return n;
    };
    rw->close = [](SDL_RWops* c) {
        SDL_FreeRW(c);
        return 0;
    };
    return rw;
}
}  // namespace

bool save_picture(const std::filesystem::path& file, const std::uint8_t* pixels, int width, int height, int pitch,
                  std::string& error, std::uint32_t format) {
    // The surface uses the caller's pixels without copying them, so they must live until it is
    // freed.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels), width, height, 32, pitch,
                                                        format);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    std::string encoded;
    SDL_RWops* out = string_stream(encoded);
    // The 1 makes SDL_image close the stream, so it is not closed here. The string keeps the
    // encoded bytes afterwards.
    const bool ok = out && (is_jpeg_name(file) ? IMG_SaveJPG_RW(s, out, 1, kJpegQuality) : IMG_SavePNG_RW(s, out, 1)) == 0;
    SDL_FreeSurface(s);
    if (!ok) {
        error = out ? IMG_GetError() : SDL_GetError();
        return false;
    }
    // Never under a fixed temporary name, which a link could stand in for.
    error = write_file_atomically(file, encoded);
    return error.empty();
}

void SdlScreen::frame_drawn(std::shared_ptr<const std::uint8_t[]> pixels, int width, int height, int pitch,
                            std::uint32_t format) {
    if (frame_tap() && format == SDL_PIXELFORMAT_RGBA32) frame_tap()(pixels.get(), width, height, pitch);
    while (!pending_.empty()) {
        Request r = std::move(pending_.front());
        pending_.pop_front();
        // The async policy matters: a deferred task would never show as ready in deliver_written.
        // The path is copied because r is moved into the queue below.
        std::future<std::string> error = std::async(std::launch::async, [pixels, width, height, pitch, format, file = r.file] {
            std::string why;
            // An empty string means success to the reader of the future, so a failure without a
            // reason gets a text.
            if (!save_picture(file, pixels.get(), width, height, pitch, why, format) && why.empty()) why = "not written";
            return why;
        });
        writing_.push_back({std::move(r), std::move(error)});
    }
}

void SdlScreen::deliver_written() {
    // In the order they were asked for.
    while (!writing_.empty() &&
           writing_.front().error.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        // Only the front is polled, so a small picture finished early waits behind a larger one
        // asked for before it.
        Writing w = std::move(writing_.front());
        writing_.pop_front();
        const std::string error = w.error.get();
        if (!error.empty()) engine_.log().write("cannot write screenshot " + w.request.file.string() + ": " + error);
        if (w.request.done) engine_.guard("screenshot", [&] { w.request.done(error.empty(), w.request.file); });
    }
}

}  // namespace quorin::sdl
