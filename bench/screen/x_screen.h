// SPDX-License-Identifier: Apache-2.0
#pragma once
// The X screen as the screen benchmark sees and touches it: fake input through XTest, every
// change of the screen's pixels through DAMAGE on the root window, and the pixels themselves
// through shared memory.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace screen_bench {

using Clock = std::chrono::steady_clock;

// A picture of the whole screen: 32-bit pixels, row after row.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    // Blanks a rectangle: what changes there (a playing song's slider) is not an answer.
    void blank(int x, int y, int w, int h);
    bool operator==(const Picture& o) const { return width == o.width && height == o.height && pixels == o.pixels; }
};

// Every fourth pixel of every fourth row: enough to tell how much of a change has shown.
std::vector<std::uint32_t> sample(const Picture& p);

// One update of the screen: when the server told of it, whether the screen then differed from
// the picture before in any pixel, and the sample of what it showed.
struct Update {
    Clock::time_point at;
    bool changed = false;
    std::vector<std::uint32_t> grid;
};

class XScreen {
public:
    // Opens the display; `ok()` false (with `error()`) when it or an extension is missing.
    explicit XScreen(const std::string& display);
    ~XScreen();
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    int width() const { return width_; }
    int height() const { return height_; }

    Picture grab();
    // Forgets the damage reported so far.
    void settle();
    // Waits for the next damage up to `until`; its time, or nothing.
    bool wait_damage(Clock::time_point until, Clock::time_point& at);
    // Updates of the screen until `until` (each damage, then the picture), compared with
    // `before`; stops early after `quiet` without damage once something changed.
    // Pixels in `ignore` (x, y, w, h; none when w is 0) are not compared.
    std::vector<Update> record(const Picture& before, Clock::time_point until, std::chrono::milliseconds quiet,
                               const int* ignore = nullptr);
    // Waits until the screen has shown no change for `quiet` (at most `limit`).
    void wait_still(std::chrono::milliseconds quiet, std::chrono::milliseconds limit);

    void move(int x, int y);
    void press();
    void release();
    // Sends what was asked now; the time it left.
    Clock::time_point flush();

private:
    void* display_ = nullptr;
    unsigned long root_ = 0;
    unsigned long damage_ = 0;
    int damage_event_ = 0;
    int width_ = 0, height_ = 0;
    void* image_ = nullptr;
    void* shm_ = nullptr;  // XShmSegmentInfo
    std::string error_;
};

}  // namespace screen_bench
