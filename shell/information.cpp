// SPDX-License-Identifier: Apache-2.0
#include "shell/information.h"

#include "platform/core/engine.h"
#include "platform/device/os_text.h"

namespace quorin::shell {

// Fills the information screen from the network and operating system services. on_start looks for
// an IPv4 address first and returns without one, leaving all three texts as the scene built them.
// The search passes over an interface whose addresses are all of another family and goes on to the
// next.
std::optional<std::string> first_ipv4_address(const std::vector<quorin::NetworkInterface>& interfaces) {
    for (const quorin::NetworkInterface& n : interfaces) {
        if (!n.supports_ipv4 || n.unicast.empty()) continue;
        for (const quorin::InterfaceAddress& a : n.unicast)
            if (a.family == quorin::AddressFamily::ipv4) return a.text;
    }
    return std::nullopt;
}

std::string connection_text(quorin::NetworkReachability reachability) {
    switch (reachability) {
        case quorin::NetworkReachability::none: return "無連接網路";
        case quorin::NetworkReachability::local_network: return "WiFi連接中";
        case quorin::NetworkReachability::mobile_data: return "移動網路連接中";
    }
    // Reached only by a value outside the three cases; the label then gets nothing appended.
    return {};
}

void Information::on_start() {
    auto& services = engine().services();
    std::optional<std::string> address = first_ipv4_address(services.get<quorin::NetworkInterfaces>().list());
    if (!address) return;
    IP->set_text(*address);
    // Appends to the text already there, so a second run would add the connection twice.
    NetWoker->set_text(NetWoker->text() + connection_text(services.get<quorin::NetworkStatus>().reachability()));
    DeviceSystem->set_text(services.get<quorin::OperatingSystem>().text());
}

}  // namespace quorin::shell
