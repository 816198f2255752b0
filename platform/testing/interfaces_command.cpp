// SPDX-License-Identifier: Apache-2.0
// The driver's `interfaces` command: reads, or replaces, the network interfaces the device
// reports, so what the app shows for "no IPv4" or "first IPv4" can be driven.
#include "platform/device/network_interfaces.h"
#include "platform/testing/driver.h"

namespace quorin {

namespace {

using nlohmann::json;

// Arguments of the command are joined into one text, which either selects the device source or is
// parsed by from_json into a fixed list for the service to report. The reply is built by to_json
// from the service's list after any replacement, so the caller sees the effect at once. A new list
// is checked in full before the source is set, so a rejected one leaves the former source in
// place.
json to_json(const std::vector<NetworkInterface>& list) {
    json out = json::array();
    for (const NetworkInterface& n : list) {
        json addresses = json::array();
        for (const InterfaceAddress& a : n.unicast)
            addresses.push_back({{"family", a.family == AddressFamily::ipv4 ? "ipv4" : "ipv6"}, {"address", a.text}});
        out.push_back({{"name", n.name}, {"loopback", n.loopback}, {"ipv4", n.supports_ipv4}, {"addresses", addresses}});
    }
    return out;
}

// [{"name":"eth0","loopback":false,"addresses":[{"family":"ipv4","address":"10.0.0.2"}]}, ...];
// "ipv4" (whether the interface carries IPv4) defaults to having an IPv4 address.
std::vector<NetworkInterface> from_json(const json& in) {
    if (!in.is_array()) throw DriverError("interfaces: a JSON array of interfaces, or \"device\"");
    std::vector<NetworkInterface> list;
    for (const json& j : in) {
        // The order matters: the key must be known to exist before a const JSON object is indexed
        // with it, and to be a string before it is read as one.
        if (!j.is_object() || !j.contains("name") || !j["name"].is_string())
            throw DriverError("interfaces: each interface needs a \"name\"");
        NetworkInterface n;
        n.name = j["name"].get<std::string>();
        n.loopback = j.value("loopback", false);
        for (const json& a : j.value("addresses", json::array())) {
            // A missing family reads as an empty string and is refused by the same check as an
            // unknown word.
            const std::string family = a.value("family", "");
            if (family != "ipv4" && family != "ipv6") throw DriverError("interfaces: family must be ipv4 or ipv6");
            if (!a.contains("address") || !a["address"].is_string())
                throw DriverError("interfaces: each address needs an \"address\"");
            n.unicast.push_back({family == "ipv4" ? AddressFamily::ipv4 : AddressFamily::ipv6, a["address"].get<std::string>()});
            if (family == "ipv4") n.supports_ipv4 = true;
        }
        // An explicit "ipv4" wins over what the addresses implied: with an IPv4 address and
        // "ipv4": false, the address stays listed but supports_ipv4 is false.
        n.supports_ipv4 = j.value("ipv4", n.supports_ipv4);
        list.push_back(std::move(n));
    }
    return list;
}

}  // namespace

void Driver::add_interfaces_command() {
    add("interfaces", 0, -1, [](Driver& d, const Driver::Args& a) {
        NetworkInterfaces* service = d.engine().services().find<NetworkInterfaces>();
        if (!service) throw DriverError("interfaces: the device services are not installed");
        if (!a.empty()) {
            std::string text;
            // JSON with spaces in it arrives as several arguments, so they are put back together
            // with single spaces before parsing.
            for (const std::string& word : a) text += (text.empty() ? "" : " ") + word;
            if (text == "device") {
                service->set_source({});
            } else {
                // The last argument turns parse exceptions off; bad text gives a discarded value,
                // which becomes a DriverError quoting the text.
                json parsed = json::parse(text, nullptr, false);
                if (parsed.is_discarded()) throw DriverError("interfaces: not JSON: " + text);
                // The list is converted once, here, and owned by the lambda, so it outlives the
                // parsed JSON and each call returns a copy.
                service->set_source([list = from_json(parsed)] { return list; });
            }
        }
        return json{{"value", to_json(service->list())}};
    });
}

}  // namespace quorin
