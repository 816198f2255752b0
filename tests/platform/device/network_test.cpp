// SPDX-License-Identifier: Apache-2.0
#include "platform/device/network.h"
#include "platform/device/permissions.h"

#include <gtest/gtest.h>

namespace quorin {
namespace {

// Checks the reported network state with its override, the words that name each state, and the
// record of permission requests.
TEST(Network, OverrideWinsUntilCleared) {
    NetworkStatus net;
    // The real state depends on the machine, so it is read first and compared with later.
    const NetworkReachability detected = NetworkStatus::detect();
    EXPECT_EQ(net.reachability(), detected);
    for (auto v : {NetworkReachability::none, NetworkReachability::local_network, NetworkReachability::mobile_data}) {
        net.set_override(v);
        EXPECT_EQ(net.reachability(), v);
    }
    net.set_override(std::nullopt);
    EXPECT_EQ(net.reachability(), detected);
}

TEST(Network, DriverWords) {
    // Each state must survive being written as a word and read back; unknown words give no value.
    for (auto v : {NetworkReachability::none, NetworkReachability::local_network, NetworkReachability::mobile_data})
        EXPECT_EQ(parse_reachability(to_string(v)), v);
    EXPECT_FALSE(parse_reachability("wifi"));
    EXPECT_FALSE(parse_reachability(""));
}

TEST(Permissions, DesktopGrantsAtOnceAndRecordsTheRequest) {
    Permissions p;
    // Nothing is granted before it is requested, even on the desktop.
    EXPECT_FALSE(p.has(microphone_permission));
    p.request(microphone_permission);
    EXPECT_TRUE(p.has(microphone_permission));
    ASSERT_EQ(p.requested().size(), 1u);
    EXPECT_EQ(p.requested()[0], "android.permission.RECORD_AUDIO");
}

}  // namespace
}  // namespace quorin
