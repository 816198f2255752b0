// SPDX-License-Identifier: Apache-2.0
#pragma once
// The device's clock. In real-time mode it reads the system clock; once set (the driver's
// `now` command, tests) it holds that instant and runs on only as the frame loop advances it.
#include "platform/device/date_time.h"

namespace quorin {

class DeviceClock {
public:
    DateTime now_utc() const;
    DateTime now_local() const { return to_local(now_utc()); }

    // Fixes "now" (UTC ticks) and leaves real-time mode.
    void set_now(std::int64_t utc_ticks);
    // Called with each frame's time step; no effect in real-time mode.
    void advance(double seconds);
    void use_real_time() { real_time_ = true; }
    bool real_time() const { return real_time_; }

private:
    bool real_time_ = true;
    std::int64_t ticks_ = 0;
};

}  // namespace quorin
