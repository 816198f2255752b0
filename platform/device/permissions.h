// SPDX-License-Identifier: Apache-2.0
#pragma once
// Runtime permissions. On a desktop there is no one to ask: a request is granted at once.
// Requests are recorded so tests and the driver can see what was asked.
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quorin {

inline constexpr std::string_view microphone_permission = "android.permission.RECORD_AUDIO";

class Permissions {
public:
    bool has(std::string_view name) const { return granted_.find(name) != granted_.end(); }
    // Does not wait for an answer; on a desktop the permission is held right after the call.
    void request(std::string_view name);
    const std::vector<std::string>& requested() const { return requested_; }

private:
    std::set<std::string, std::less<>> granted_;
    std::vector<std::string> requested_;
};

}  // namespace quorin
