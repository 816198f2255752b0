// SPDX-License-Identifier: Apache-2.0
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
    // Drive mode: frames run as fast as they can on virtual time, so background work (network
    // replies, decoding) is waited for and each frame sees exactly what its time says.
    void set_lockstep(bool on) { lockstep_ = on; }
    bool lockstep() const { return lockstep_; }

private:
    double time_ = 0;
    double delta_ = 0;
    std::int64_t frame_ = 0;
    bool lockstep_ = false;
};

}  // namespace quorin
