// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <cstdint>
#include <string>

namespace quorin::progress {

// One judged answer as stored: who, which exercise, what was asked and given, the verdict
// ("right", "wrong" or "won"), how long it took and when (UTC, with the device's offset then).
struct Answer {
    std::string account;  // "" for this device
    std::string exercise;
    std::string family;
    std::string asked;
    std::string given;
    std::string verdict;
    double seconds = 0;
    std::int64_t at_ms = 0;     // milliseconds since 1970-01-01 UTC
    std::int32_t utc_offset = 0;  // seconds east of UTC at that moment
};

}  // namespace quorin::progress
