// SPDX-License-Identifier: Apache-2.0
#include "platform/device/network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <string>

namespace quorin {

std::string_view to_string(NetworkReachability value) {
    switch (value) {
        case NetworkReachability::local_network: return "local";
        case NetworkReachability::mobile_data: return "mobile";
        case NetworkReachability::none: break;
    }
    return "none";
}

// Matches whole words in lower case; nullopt tells an unknown word apart from a valid "none".
std::optional<NetworkReachability> parse_reachability(std::string_view word) {
    if (word == "none") return NetworkReachability::none;
    if (word == "local") return NetworkReachability::local_network;
    if (word == "mobile") return NetworkReachability::mobile_data;
    return std::nullopt;
}

NetworkReachability NetworkStatus::reachability() const { return override_ ? *override_ : detect(); }

NetworkReachability NetworkStatus::detect() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::none;
    bool local = false, mobile = false;
    for (const ifaddrs* a = list; a; a = a->ifa_next) {
        // getifaddrs may list an interface with a null address, so that test comes before the
        // family is read.
        if (!a->ifa_addr || !(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING) ||
            (a->ifa_flags & IFF_LOOPBACK))
            continue;
        const int family = a->ifa_addr->sa_family;
        if (family == AF_INET6) {
            const auto* v6 = reinterpret_cast<const sockaddr_in6*>(a->ifa_addr);
            // An fe80:: address is usually self-assigned, so it is no sign of a connection.
            if (IN6_IS_ADDR_LINKLOCAL(&v6->sin6_addr)) continue;
        } else if (family != AF_INET) {
            continue;
        }
        (std::string(a->ifa_name).rfind("wwan", 0) == 0 ? mobile : local) = true;
    }
    freeifaddrs(list);
    // Decided after the whole list is read, so listing order does not matter.
    if (local) return NetworkReachability::local_network;
    return mobile ? NetworkReachability::mobile_data : NetworkReachability::none;
}

}  // namespace quorin
