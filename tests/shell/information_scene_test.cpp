// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include "app/scene_list.h"
#include "platform/core/application.h"
#include "platform/device/device_services.h"
#include "platform/device/network.h"
#include "platform/device/network_interfaces.h"
#include "platform/device/os_text.h"
#include "platform/testing/harness.h"
#include "platform/ui/text.h"
#include "tests/shell/shell_test_util.h"
#include "tests/support/app_modules.h"
#include "tests/support/temp_dir.h"

using namespace quorin;

namespace {

// Loads the app's real information scene with the app's own modules and checks the texts it shows
// and the address its Website button opens. Network interfaces, reachability and system name are
// replaced by fixed values before the load, so the result does not depend on the machine running
// the test.
TEST(InformationSceneTest, ShowsTheDeviceAndOpensTheSite) {
    // The variables are set before the harness is built, so they are in place for whatever reads
    // them from then on.
    shell_test::EnvGuard name("QUORIN_PRODUCT_NAME", "Quorin ABC");
    shell_test::EnvGuard version("QUORIN_VERSION", "1.0.0");
    shell_test::EnvGuard site("QUORIN_WEBSITE_URL", "https://example.org/abc");
    test_support::TempDir data_dir;
    Harness h(test_support::app_modules(data_dir.path()), app::build_list());
    auto& services = h.engine().services();
    services.get<NetworkInterfaces>().set_source([] {
        // The first interface has just an IPv6 address, so the screen has to pass over it to show
        // the one of eth0.
        NetworkInterface six{"wlan0", false, false, {{AddressFamily::ipv6, "2001:db8::1"}}};
        NetworkInterface four{"eth0", false, true, {{AddressFamily::ipv4, "192.168.1.20"}}};
        return std::vector<NetworkInterface>{six, four};
    });
    services.get<NetworkStatus>().set_override(NetworkReachability::none);
    services.get<OperatingSystem>().set_override("Linux 6.1.0 x86_64");
    ASSERT_TRUE(h.load("information"));
    EXPECT_EQ(h.get<Text>("identifiertext").text(), "Quorin ABC  1.0.0");
    EXPECT_EQ(h.get<Text>("IP").text(), "192.168.1.20");
    EXPECT_EQ(h.get<Text>("NetWoker").text(), "網路狀態：無連接網路");
    EXPECT_EQ(h.get<Text>("DeviceSystem").text(), "Linux 6.1.0 x86_64");
    EXPECT_TRUE(h.tap("Website"));
    // The harness records the address, and the list must hold this one entry, so a double opening
    // fails too.
    EXPECT_EQ(services.get<Application>().opened_urls(), std::vector<std::string>{"https://example.org/abc"});
}

}  // namespace
