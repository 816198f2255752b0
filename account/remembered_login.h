// SPDX-License-Identifier: Apache-2.0
#pragma once
// The remembered login in the preferences store: "StartTime" (the packed UTC date value of
// the last successful login or token check, as decimal text) and "SaveAccount" (1 remembered,
// 2 forgotten).
#include <optional>
#include <string>

#include "platform/device/date_time.h"

namespace quorin {
class Engine;
}

namespace quorin::account {

inline constexpr const char* kStartTime = "StartTime";
inline constexpr const char* kSaveAccount = "SaveAccount";
inline constexpr const char* kKeydateTimeText = "KeydateTimeText";

// Now (the device clock, UTC) under "StartTime", the log line, 1 under "SaveAccount", saved.
void record_login(Engine& engine);
// "StartTime" deleted, 2 under "SaveAccount", saved.
void forget_login(Engine& engine);

// The decimal text of a packed UTC date value, and back (nullopt for anything that is not a
// decimal 64-bit integer holding a date). The result is always UTC, whatever kind was packed.
std::string packed_text(DateTime utc);
std::optional<DateTime> from_packed_text(const std::string& text);

}  // namespace quorin::account
