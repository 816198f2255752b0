// SPDX-License-Identifier: Apache-2.0
#include "platform/device/device_clock.h"

#include <chrono>
#include <cmath>

namespace quorin {

DateTime DeviceClock::now_utc() const {
    if (!real_time_) return {ticks_, DateTimeKind::utc};
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    const auto hundred_ns = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(since_epoch);
    return {unix_epoch_ticks + hundred_ns.count(), DateTimeKind::utc};
}

void DeviceClock::set_now(std::int64_t utc_ticks) {
    real_time_ = false;
    ticks_ = utc_ticks;
}

void DeviceClock::advance(double seconds) {
    // Written as a negated comparison so that NaN is ignored along with zero and negative steps.
    if (real_time_ || !(seconds > 0)) return;
    ticks_ += std::llround(seconds * static_cast<double>(ticks_per_second));
    // Stops at the last valid tick, keeping the value within the calendar range.
    if (ticks_ > max_ticks) ticks_ = max_ticks;
}

}  // namespace quorin
