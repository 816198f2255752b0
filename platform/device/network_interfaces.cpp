// SPDX-License-Identifier: Apache-2.0
#include "platform/device/network_interfaces.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>

namespace quorin {

namespace {
// An interface with one IPv4 and one IPv6 address comes up at least twice, and the later nodes
// land in the entry made by the first. The returned reference holds only until the next entry is
// added, as the vector may then move.
NetworkInterface& entry_for(std::vector<NetworkInterface>& list, const ifaddrs& a) {
    auto it = std::find_if(list.begin(), list.end(), [&](const NetworkInterface& n) { return n.name == a.ifa_name; });
    if (it != list.end()) return *it;
    NetworkInterface& n = list.emplace_back();
    n.name = a.ifa_name;
    n.loopback = (a.ifa_flags & IFF_LOOPBACK) != 0;
    return n;
}
}  // namespace

std::vector<NetworkInterface> read_network_interfaces() {
    std::vector<NetworkInterface> list;
    ifaddrs* head = nullptr;
    if (getifaddrs(&head) != 0) return list;
    for (const ifaddrs* a = head; a; a = a->ifa_next) {
        if (!a->ifa_name) continue;
        NetworkInterface& n = entry_for(list, *a);
        // Comes after entry_for, so an interface without an address is still listed.
        if (!a->ifa_addr) continue;
        // INET6_ADDRSTRLEN is the longer of the two text limits, so the buffer fits both families.
        char text[INET6_ADDRSTRLEN] = {};
        if (a->ifa_addr->sa_family == AF_INET) {
            const auto* v4 = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
            if (!inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text)) continue;
            n.supports_ipv4 = true;
            n.unicast.push_back({AddressFamily::ipv4, text});
        } else if (a->ifa_addr->sa_family == AF_INET6) {
            const auto* v6 = reinterpret_cast<const sockaddr_in6*>(a->ifa_addr);
            if (IN6_IS_ADDR_MULTICAST(&v6->sin6_addr)) continue;
            if (!inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text)) continue;
            n.unicast.push_back({AddressFamily::ipv6, text});
        }
    }
    freeifaddrs(head);
    return list;
}

}  // namespace quorin
