// SPDX-License-Identifier: Apache-2.0
#include "bench/screen/x_screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstring>
#include <thread>

namespace screen_bench {

namespace {
// Sends fake pointer input to an X display and records what the screen shows afterwards. The
// constructor prepares XTEST, DAMAGE and a shared-memory image, and stops at the first one missing
// with error_ set. wait_damage is the core: record calls it and grabs a picture after each notice,
// while wait_still calls it until a quiet spell passes. Call settle before the input to be timed,
// or older damage is taken for its answer; moves and presses are only sure to be sent by flush,
// whose time starts the measurement.
Display* dpy(void* d) { return static_cast<Display*>(d); }
}  // namespace

XScreen::XScreen(const std::string& display) {
    Display* d = XOpenDisplay(display.c_str());
    if (!d) {
        error_ = "cannot open display " + display;
        return;
    }
    display_ = d;
    int screen = DefaultScreen(d);
    root_ = RootWindow(d, screen);
    width_ = DisplayWidth(d, screen);
    height_ = DisplayHeight(d, screen);
    int ev = 0, err = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(d, &ev, &err, &major, &minor)) {
        error_ = "the X server has no XTEST";
        return;
    }
    // damage_event_ receives the extension's event base, which wait_damage needs to recognise a
    // notice.
    if (!XDamageQueryExtension(d, &damage_event_, &err)) {
        error_ = "the X server has no DAMAGE";
        return;
    }
    // Damage of the root window includes what is drawn in the windows on it.
    damage_ = XDamageCreate(d, root_, XDamageReportNonEmpty);
    if (!XShmQueryExtension(d)) {
        error_ = "the X server has no MIT-SHM";
        return;
    }
    auto* info = new XShmSegmentInfo{};
    shm_ = info;
    XImage* img = XShmCreateImage(d, DefaultVisual(d, screen), static_cast<unsigned>(DefaultDepth(d, screen)),
                                  ZPixmap, nullptr, info, static_cast<unsigned>(width_), static_cast<unsigned>(height_));
    // grab copies four bytes for each pixel, so no other pixel size will do.
    if (!img || img->bits_per_pixel != 32) {
        error_ = "no 32-bit shared picture of the screen";
        return;
    }
    info->shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(img->bytes_per_line) * img->height, IPC_CREAT | 0600);
    info->shmaddr = img->data = static_cast<char*>(shmat(info->shmid, nullptr, 0));
    info->readOnly = False;
    XShmAttach(d, info);
    // XShmAttach is only queued; the server must have attached before the segment is marked for
    // removal.
    XSync(d, False);
    shmctl(info->shmid, IPC_RMID, nullptr);  // gone once both sides detach
    image_ = img;
    settle();
}

XScreen::~XScreen() {
    if (!display_) return;
    if (image_) {
        auto* info = static_cast<XShmSegmentInfo*>(shm_);
        XShmDetach(dpy(display_), info);
        shmdt(info->shmaddr);
        // The pixels lay in the segment just detached, so the image must not keep a pointer to
        // them.
        static_cast<XImage*>(image_)->data = nullptr;
        XDestroyImage(static_cast<XImage*>(image_));
    }
    // Outside the image branch because the segment record exists even when creating the image
    // failed.
    delete static_cast<XShmSegmentInfo*>(shm_);
    if (damage_) XDamageDestroy(dpy(display_), damage_);
    XCloseDisplay(dpy(display_));
}

Picture XScreen::grab() {
    Picture p;
    auto* img = static_cast<XImage*>(image_);
    if (!img) return p;
    XShmGetImage(dpy(display_), root_, img, 0, 0, AllPlanes);
    p.width = width_;
    p.height = height_;
    p.pixels.resize(static_cast<std::size_t>(width_) * height_);
    // Copied row by row because the image's rows may be padded beyond width * 4 bytes.
    for (int y = 0; y < height_; ++y)
        std::memcpy(p.pixels.data() + static_cast<std::size_t>(y) * width_, img->data + y * img->bytes_per_line,
                    static_cast<std::size_t>(width_) * 4);
    // Clears the unused top byte, which could otherwise make two equal-looking pictures compare as
    // different.
    for (auto& px : p.pixels) px &= 0xffffffu;
    return p;
}

void XScreen::settle() {
    Display* d = dpy(display_);
    // Waits for the server to work through all earlier requests, so that their notices are in the
    // queue to be dropped.
    XSync(d, False);
    while (XPending(d)) {
        XEvent e;
        XNextEvent(d, &e);
    }
    // Emptied after the events are dropped: a notice dropped for damage not yet subtracted
    // would leave the damage standing, and the server reports damage only when it begins.
    XDamageSubtract(d, damage_, None, None);
    XFlush(d);
}

bool XScreen::wait_damage(Clock::time_point until, Clock::time_point& at) {
    Display* d = dpy(display_);
    while (true) {
        // Xlib may already have read events off the socket, where poll would no longer see them,
        // so its queue is emptied before each wait.
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == damage_event_ + XDamageNotify) {
                at = Clock::now();
                // Subtracting before the caller grabs means that anything drawn later raises a new
                // notice instead of being missed.
                XDamageSubtract(d, damage_, None, None);
                XFlush(d);
                return true;
            }
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        // Whole milliseconds only: with 0.6 ms left this already gives up.
        if (left <= 0) return false;
        pollfd p{ConnectionNumber(d), POLLIN, 0};
        poll(&p, 1, static_cast<int>(left));
    }
}

std::vector<std::uint32_t> sample(const Picture& p) {
    std::vector<std::uint32_t> out;
    // Room for the rounded-up grid: 1920x1080 gives 480 x 270 = 129600 samples and reserves 481 x
    // 271.
    out.reserve(static_cast<std::size_t>(p.width / 4 + 1) * (p.height / 4 + 1));
    for (int y = 0; y < p.height; y += 4)
        for (int x = 0; x < p.width; x += 4) out.push_back(p.pixels[static_cast<std::size_t>(y) * p.width + x]);
    return out;
}

void Picture::blank(int x, int y, int w, int h) {
    // Clipped to the picture: x = -10 with w = 30 blanks columns 0 to 19, and a width of 0 blanks
    // nothing.
    for (int row = std::max(0, y); row < std::min(height, y + h); ++row)
        for (int col = std::max(0, x); col < std::min(width, x + w); ++col)
            pixels[static_cast<std::size_t>(row) * width + col] = 0;
}

std::vector<Update> XScreen::record(const Picture& before, Clock::time_point until, std::chrono::milliseconds quiet,
                                    const int* ignore) {
    std::vector<Update> out;
    Clock::time_point at;
    bool changed = false;
    while (true) {
        Clock::time_point limit = until;
        // After the first real change, every further update restarts the quiet time, even one that
        // equals `before`; `until` still caps it.
        if (changed) limit = std::min(until, out.back().at + quiet);
        if (!wait_damage(limit, at)) break;
        Picture now = grab();
        // Only the new picture is blanked here, so the caller must have blanked the same rectangle
        // in `before`.
        if (ignore) now.blank(ignore[0], ignore[1], ignore[2], ignore[3]);
        const bool differs = !(now == before);
        changed = changed || differs;
        out.push_back({at, differs, sample(now)});
    }
    return out;
}

void XScreen::wait_still(std::chrono::milliseconds quiet, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    Clock::time_point at;
    while (Clock::now() < end)
        if (!wait_damage(std::min(end, Clock::now() + quiet), at)) return;
}

// Screen -1 means the one the pointer is on.
void XScreen::move(int x, int y) { XTestFakeMotionEvent(dpy(display_), -1, x, y, CurrentTime); }
void XScreen::press() { XTestFakeButtonEvent(dpy(display_), 1, True, CurrentTime); }
void XScreen::release() { XTestFakeButtonEvent(dpy(display_), 1, False, CurrentTime); }

Clock::time_point XScreen::flush() {
    // Taken before the flush, so the time spent sending counts towards the answer.
    auto t = Clock::now();
    XFlush(dpy(display_));
    return t;
}

}  // namespace screen_bench
