// SPDX-License-Identifier: Apache-2.0
#pragma once
// `timestamp`: the seconds count the login screen sends as "time", and its inverse.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/device/date_time.h"

namespace quorin::account {

class timestamp : public Component {
public:
    QUORIN_COMPONENT(timestamp)

    std::int32_t mtimestamp = 0;

    // mtimestamp <- GetTimeStamp of the device's local time, and a log line.
    void stamp();
    // Seconds from 1970-01-01 08:00:00 to dt, both as wall-clock values, rounded to the nearest
    // whole second (halves to even). Beyond the 32-bit range (after 2038-01-19 03:14:07 wall
    // time, or long before 1970) the count saturates at the nearest limit.
    static std::int32_t GetTimeStamp(DateTime dt);
    // The device-local date-time of 1970-01-01 00:00:00 UTC plus timeStamp seconds.
    static DateTime GetDateTime(std::int32_t timeStamp);
    // The text with "0000000" appended, read as 100-ns ticks and added to the same epoch;
    // nullopt when the text is not a decimal integer or the date falls outside the calendar.
    static std::optional<DateTime> GetDateTime(const std::string& timeStamp);

    void describe(Members& m) override;
};

}  // namespace quorin::account
