// SPDX-License-Identifier: Apache-2.0
#pragma once
// The device's network interfaces and their addresses, in the order the platform lists them.
#include <functional>
#include <string>
#include <vector>

namespace quorin {

enum class AddressFamily { ipv4, ipv6 };

struct InterfaceAddress {
    AddressFamily family = AddressFamily::ipv4;
    std::string text;  // dotted decimal for IPv4, RFC 5952 form for IPv6
};

struct NetworkInterface {
    std::string name;
    bool loopback = false;
    bool supports_ipv4 = false;               // the interface carries IPv4 at all
    std::vector<InterfaceAddress> unicast;    // unicast addresses, in listing order
};

// Reads the interfaces with getifaddrs: one entry per interface name, in order of first
// appearance; an interface supports IPv4 when it has an IPv4 address. Empty on failure.
std::vector<NetworkInterface> read_network_interfaces();

// The interface list as a service, so that tests can feed their own.
class NetworkInterfaces {
public:
    using Source = std::function<std::vector<NetworkInterface>()>;

    std::vector<NetworkInterface> list() const { return source_ ? source_() : read_network_interfaces(); }
    // An empty source returns to the device's own list.
    void set_source(Source source) { source_ = std::move(source); }

private:
    Source source_;
};

}  // namespace quorin
