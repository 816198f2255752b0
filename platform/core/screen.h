// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace quorin {

// What scenes ask of the screen: resolution and full screen, the sleep time-out, screenshots and
// the drawn frames. The window front end installs a real one; headless runs keep this
// record-only default (requests are remembered, nothing is drawn or written).
class Screen {
public:
    static constexpr int kNeverSleep = -1;     // keep the display awake while the app runs
    static constexpr int kSystemSetting = -2;  // the platform's own time-out

    struct Resolution {
        int width = 1920;
        int height = 1080;
        bool full_screen = false;
    };
    // Called on the main loop after the screenshot was written (ok) or failed.
    using ScreenshotDone = std::function<void(bool ok, const std::filesystem::path& file)>;
    // Receives every drawn frame as RGBA rows (pitch bytes apart), on the main loop.
    using FrameTap = std::function<void(const std::uint8_t* rgba, int width, int height, int pitch)>;

    virtual ~Screen() = default;

    virtual void set_resolution(int width, int height, bool full_screen) {
        resolution_ = {width, height, full_screen};
    }
    virtual void set_full_screen(bool full_screen) { resolution_.full_screen = full_screen; }
    Resolution resolution() const { return resolution_; }

    virtual void set_sleep_timeout(int timeout) { sleep_timeout_ = timeout; }
    int sleep_timeout() const { return sleep_timeout_; }

    // Writes a PNG of the frame being drawn once it is drawn.
    virtual void capture_screenshot(std::filesystem::path file, ScreenshotDone done = {}) {
        screenshots_.push_back(std::move(file));
        (void)done;
    }
    const std::vector<std::filesystem::path>& screenshot_requests() const { return screenshots_; }

    // One tap at a time (the screen recorder); an empty function removes it.
    void set_frame_tap(FrameTap tap) { frame_tap_ = std::move(tap); }
    const FrameTap& frame_tap() const { return frame_tap_; }

protected:
    Resolution resolution_;
    int sleep_timeout_ = kSystemSetting;
    std::vector<std::filesystem::path> screenshots_;
    FrameTap frame_tap_;
};

}  // namespace quorin
