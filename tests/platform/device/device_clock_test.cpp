// SPDX-License-Identifier: Apache-2.0
#include "platform/device/device_clock.h"

#include "tests/platform/device/tz_guard.h"

#include <gtest/gtest.h>

#include <ctime>

namespace quorin {
namespace {

// Checks the two modes of the clock. After set_now the time moves only by what advance adds; in
// real time it follows the system and advance has no effect.
TEST(DeviceClock, SetTimeRunsOnOnlyWithFrames) {
    DeviceClock clock;
    EXPECT_TRUE(clock.real_time());
    // The mask clears the two kind bits and leaves the plain ticks.
    clock.set_now(5250082658427387904 & ((std::int64_t{1} << 62) - 1));
    EXPECT_FALSE(clock.real_time());
    const DateTime start = clock.now_utc();
    EXPECT_EQ(to_packed(start), 5250082658427387904);
    EXPECT_EQ(clock.now_utc(), start);  // no frames, no time
    for (int i = 0; i < 60; ++i) clock.advance(1.0 / 60);
    // A frame is not a whole number of ticks, so each of the 60 may lose up to one.
    EXPECT_NEAR(static_cast<double>(clock.now_utc().ticks - start.ticks), static_cast<double>(ticks_per_second), 60);
    clock.advance(90 * 86400.0);
    // Ninety days after 1 January 2024 is 31 March.
    EXPECT_EQ(clock.now_utc().civil().month, 3);
}

TEST(DeviceClock, RealTimeFollowsTheSystemClockAndIgnoresFrames) {
    DeviceClock clock;
    clock.set_now(0);
    clock.use_real_time();
    const double before = static_cast<double>(std::time(nullptr));
    clock.advance(3600);
    EXPECT_NEAR(clock.now_utc().unix_seconds(), before, 5);
}

TEST(DeviceClock, LocalNowUsesTheTimeZone) {
    testing_device::TzGuard tz("CST-8");
    DeviceClock clock;
    clock.set_now(DateTime::from_civil({2024, 1, 1, 20})->ticks);
    EXPECT_EQ(clock.now_local().civil(), (CivilTime{2024, 1, 2, 4}));
}

}  // namespace
}  // namespace quorin
