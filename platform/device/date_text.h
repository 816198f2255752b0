// SPDX-License-Identifier: Apache-2.0
#pragma once
// The general date-and-time text of the device's language settings: the locale's date form
// followed by its time form (LC_TIME through the C library), e.g. "01/02/2024 15:04:05" in the
// C locale, "01/02/2024 03:04:05 PM" in en_US. Two-digit years are widened to four so the
// text reads back to the same date. parse() reads that form back and, as a reader of typed
// dates would, also the locale's date alone and ISO-like "2024-01-02[ 15:04:05]" and
// "2024/01/02[ 15:04:05]"; anything else, or a day that does not exist, is nullopt.
#include "platform/device/date_time.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorin {

class DateTextFormat {
public:
    // locale_name "" takes the device's settings (LC_ALL, LC_TIME, LANG); a locale that is not
    // installed falls back to "C" (see locale_found()).
    explicit DateTextFormat(const std::string& locale_name = "");

    // The wall-clock fields of value (its kind is not converted); fractions are dropped.
    std::string format(DateTime value) const;
    // An unspecified-kind date-time, or nullopt when the text is not a date.
    std::optional<DateTime> parse(std::string_view text) const;

    bool locale_found() const { return found_; }
    const std::string& pattern() const { return patterns_.front(); }

private:
    std::shared_ptr<void> locale_;  // locale_t
    bool found_ = true;
    std::vector<std::string> patterns_;  // [0] is the general form
};

}  // namespace quorin
