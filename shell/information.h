// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/device/network.h"
#include "platform/device/network_interfaces.h"
#include "platform/ui/text.h"

namespace quorin::shell {

// Fills the information screen when the scene starts: the device's IPv4 address, the kind of
// connection appended to the label already in `NetWoker`, and the operating system.
class Information : public quorin::Component {
public:
    QUORIN_COMPONENT(Information)

    quorin::Ref<quorin::Text> IP;
    quorin::Ref<quorin::Text> NetWoker;
    quorin::Ref<quorin::Text> DeviceSystem;

    void on_start() override;
};

// The first IPv4 address of the first interface that supports IPv4 and has unicast addresses,
// in listing order (loopback included); nullopt when there is none.
std::optional<std::string> first_ipv4_address(const std::vector<quorin::NetworkInterface>& interfaces);

// "無連接網路", "WiFi連接中" or "移動網路連接中".
std::string connection_text(quorin::NetworkReachability reachability);

}  // namespace quorin::shell
