#pragma once
#include <cstdint>

namespace quorin {

// The loop's clock: the front end feeds real frame times, the harness chosen ones.
class Clock {
public:
    void advance(double dt) {
        delta_ = dt;
        time_ += dt;
        ++frame_;
    }
    double time() const { return time_; }      // seconds since start, at the current frame
    double delta() const { return delta_; }    // length of the current frame
    std::int64_t frame() const { return frame_; }

private:
    double time_ = 0;
    double delta_ = 0;
    std::int64_t frame_ = 0;
};

}  // namespace quorin
