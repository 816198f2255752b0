// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/device/device_services.h"
#include "platform/device/network.h"
#include "platform/device/network_interfaces.h"
#include "platform/device/os_text.h"
#include "platform/ui/text.h"
#include "shell/information.h"
#include "tests/shell/shell_test_util.h"
#include "tests/support/temp_dir.h"

using namespace quorin;
using namespace quorin::shell;

namespace {

// Tests the information screen from its parts upwards: which IPv4 address is picked from a list of
// interfaces, how the component fills three texts from the device services, how the system name is
// put together, and what the running machine reports. iface, v4 and v6 build interface lists for
// the first two. The support flag is derived from the addresses, which has to happen before they
// are moved into the result. In the screen tests the services are fed first and the component is
// started afterwards.
NetworkInterface iface(std::string name, std::vector<InterfaceAddress> addresses, bool loopback = false) {
    NetworkInterface n;
    n.name = std::move(name);
    n.loopback = loopback;
    for (const auto& a : addresses) n.supports_ipv4 |= a.family == AddressFamily::ipv4;
    n.unicast = std::move(addresses);
    return n;
}
InterfaceAddress v4(std::string t) { return {AddressFamily::ipv4, std::move(t)}; }
InterfaceAddress v6(std::string t) { return {AddressFamily::ipv6, std::move(t)}; }

// One row of the table: a label for the messages, the interfaces in listing order, and the address
// expected, or nullopt where there is none to find.
struct AddressCase {
    const char* what;
    std::vector<NetworkInterface> interfaces;
    std::optional<std::string> expected;
};

// googletest finds this by name and prints the label; without it a failing row would be shown as
// raw bytes.
void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.what; }

class AddressChoice : public ::testing::TestWithParam<AddressCase> {};

TEST_P(AddressChoice, FirstIpv4InListingOrder) {
    EXPECT_EQ(first_ipv4_address(GetParam().interfaces), GetParam().expected) << GetParam().what;
}

// Sets the flag by hand, since iface derives it from the addresses and so cannot make an interface
// that claims IPv4 but has none.
NetworkInterface claims_ipv4_without_addresses() {
    NetworkInterface n = iface("tun0", {});
    n.supports_ipv4 = true;
    return n;
}
// The reverse case: an IPv4 address is listed, but the flag says that IPv4 is not supported.
NetworkInterface lists_ipv4_without_support() {
    NetworkInterface n = iface("odd0", {v4("10.9.9.9")});
    n.supports_ipv4 = false;
    return n;
}

INSTANTIATE_TEST_SUITE_P(
    Interfaces, AddressChoice,
    ::testing::Values(
        AddressCase{"IPv6-only interface, then 192.168.1.20",
                    {iface("wlan0", {v6("fe80::1"), v6("2001:db8::5")}), iface("eth0", {v4("192.168.1.20")})},
                    "192.168.1.20"},
        AddressCase{"loopback first is taken",
                    {iface("lo", {v4("127.0.0.1"), v6("::1")}, true), iface("eth0", {v4("192.168.1.20")})},
                    "127.0.0.1"},
        AddressCase{"IPv6 before IPv4 within one interface",
                    {iface("eth0", {v6("2001:db8::5"), v4("10.0.0.7"), v4("10.0.0.8")})}, "10.0.0.7"},
        AddressCase{"no unicast address, then one",
                    {claims_ipv4_without_addresses(), iface("eth0", {v4("172.16.0.2")})}, "172.16.0.2"},
        AddressCase{"an interface without IPv4 support is skipped",
                    {lists_ipv4_without_support(), iface("eth0", {v4("172.16.0.3")})}, "172.16.0.3"},
        AddressCase{"no IPv4 anywhere", {iface("wlan0", {v6("2001:db8::5")}), iface("lo6", {v6("::1")}, true)},
                    std::nullopt},
        AddressCase{"no interfaces", {}, std::nullopt}));

// The information screen's three texts with the device services fed by the test.
struct InformationScreen : ::testing::Test {
    // Declared before the harness, which is given its path: members are built in this order and
    // destroyed in reverse, so the directory outlasts the harness.
    test_support::TempDir data_dir;
    Harness h = shell_test::one_scene([](Scene& s) {
        // Each text starts with its own wording, so a test can tell a text that was filled from
        // one left as it was.
        auto text = [&](const char* name, const char* initial) -> Text& {
            Text& t = s.create(name).add<Text>();
            t.set_text(initial);
            return t;
        };
        SceneObject& o = s.create("Information");
        o.set_active(false);  // started by the test once the services are set
        auto& info = o.add<Information>();
        info.IP = text("IP", "no address");
        info.NetWoker = text("NetWoker", "網路：");
        info.DeviceSystem = text("DeviceSystem", "unknown");
    }, with(headless_modules(), device_module({data_dir.path(), "C"})));
    // Sets the defaults for each test; a test may override them again as long as it does so before
    // start().
    void SetUp() override {
        h.engine().services().get<OperatingSystem>().set_override("Debian GNU/Linux 12, Linux 6.1.0 x86_64");
        h.engine().services().get<NetworkStatus>().set_override(NetworkReachability::local_network);
        ASSERT_TRUE(h.load("test"));
    }
    void feed(std::vector<NetworkInterface> list) {
        // The list is captured by copy because the source is called later, when the parameter no
        // longer exists.
        h.engine().services().get<NetworkInterfaces>().set_source([list] { return list; });
    }
    void start() {
        // Activating the object and running one frame lets the component start with the services
        // as the test has set them.
        h.object("Information").set_active(true);
        h.frame();
    }
    std::string text(const char* n) { return h.get<Text>(n).text(); }
};

TEST_F(InformationScreen, FillsAddressConnectionAndSystem) {
    feed({iface("wlan0", {v6("2001:db8::5")}), iface("eth0", {v4("192.168.1.20")})});
    start();
    EXPECT_EQ(text("IP"), "192.168.1.20");
    // The label's own wording is kept as a prefix and the connection text is added after it.
    EXPECT_EQ(text("NetWoker"), "網路：WiFi連接中");
    EXPECT_EQ(text("DeviceSystem"), "Debian GNU/Linux 12, Linux 6.1.0 x86_64");
    EXPECT_TRUE(h.engine().log().lines().empty());
}

TEST_F(InformationScreen, ConnectionTextPerReachability) {
    feed({iface("eth0", {v4("10.0.0.1")})});
    h.engine().services().get<NetworkStatus>().set_override(NetworkReachability::mobile_data);
    start();
    EXPECT_EQ(text("NetWoker"), "網路：移動網路連接中");
    EXPECT_EQ(connection_text(NetworkReachability::none), "無連接網路");
}

// Reachability and system name are both available here, yet their texts stay untouched too:
// without an IPv4 address the screen fills in nothing.
TEST_F(InformationScreen, NoIpv4LeavesAllThreeTexts) {
    feed({iface("wlan0", {v6("2001:db8::5")})});
    start();
    EXPECT_EQ(text("IP"), "no address");
    EXPECT_EQ(text("NetWoker"), "網路：");
    EXPECT_EQ(text("DeviceSystem"), "unknown");
}

// The distribution comes first, then a comma, then kernel name, release and machine with spaces
// between. An empty part takes its separator with it, so no stray comma or space is left. The last
// check reads the running system and can ask no more than that the text is not empty.
TEST(OperatingSystemText, Format) {
    EXPECT_EQ(format_operating_system("Debian GNU/Linux 12 (bookworm)", "Linux", "6.1.0-18-amd64", "x86_64"),
              "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-18-amd64 x86_64");
    EXPECT_EQ(format_operating_system("", "Linux", "6.1.0", "aarch64"), "Linux 6.1.0 aarch64");
    EXPECT_EQ(format_operating_system("Alpine Linux v3.19", "", "", ""), "Alpine Linux v3.19");
    EXPECT_FALSE(operating_system_text().empty());
}

// Reads the real interfaces of the machine, so it needs a loopback interface with IPv4 there.
TEST(DeviceInterfaces, LoopbackIsListedWithItsAddress) {
    auto list = read_network_interfaces();
    auto lo = std::find_if(list.begin(), list.end(), [](const NetworkInterface& n) { return n.loopback; });
    ASSERT_NE(lo, list.end());
    EXPECT_TRUE(lo->supports_ipv4);
    bool has_127 = false;
    // Accepts any address starting with 127., as the whole range is loopback and a machine need
    // not use 127.0.0.1.
    for (const auto& a : lo->unicast) has_127 |= a.family == AddressFamily::ipv4 && a.text.rfind("127.", 0) == 0;
    EXPECT_TRUE(has_127);
    // One entry per interface name.
    for (std::size_t i = 0; i < list.size(); ++i)
        for (std::size_t j = i + 1; j < list.size(); ++j) EXPECT_NE(list[i].name, list[j].name);
}

}  // namespace
