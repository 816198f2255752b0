// SPDX-License-Identifier: Apache-2.0
#pragma once
// Network reachability as the device reports it.
#include <optional>
#include <string_view>

namespace quorin {

enum class NetworkReachability { none, local_network, mobile_data };

// "none", "local", "mobile" (the driver's words).
std::string_view to_string(NetworkReachability value);
std::optional<NetworkReachability> parse_reachability(std::string_view word);

class NetworkStatus {
public:
    // The override when one is set, else what the interfaces show.
    NetworkReachability reachability() const;
    // Fixes the reported reachability (tests, the driver); nullopt returns to detection.
    void set_override(std::optional<NetworkReachability> value) { override_ = value; }

    // An interface that is up and running, not loopback and with a routable address counts;
    // "wwan*" interfaces are mobile data, any other local network (which wins when both exist).
    static NetworkReachability detect();

private:
    std::optional<NetworkReachability> override_;
};

}  // namespace quorin
