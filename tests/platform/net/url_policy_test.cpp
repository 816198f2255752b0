// SPDX-License-Identifier: Apache-2.0
#include "platform/net/url_policy.h"

#include <gtest/gtest.h>

namespace quorin {
namespace {

// Pins down which hosts count as loopback and which scheme and host pairs may be used. A host has
// to match as a whole: 127.0.0.1.example.org begins like a loopback address but is not one.
TEST(UrlPolicy, LoopbackHosts) {
    struct Case { const char* host; bool loopback; };
    const Case cases[] = {
        {"localhost", true},       {"LocalHost", true},        {"127.0.0.1", true},
        {"127.255.10.2", true},    {"[::1]", true},            {"::1", true},
        {"::ffff:127.0.0.1", true}, {"128.0.0.1", false},      {"10.0.0.1", false},
        {"127.0.0.1.example.org", false}, {"localhost.example.org", false}, {"", false},
        {"::2", false},            {"example.org", false},
    };
    for (const auto& c : cases) EXPECT_EQ(is_loopback_host(c.host), c.loopback) << c.host;
}

// An empty result means allowed, other text is the refusal. The loopback exception belongs to
// http, so ftp is refused even to 127.0.0.1.
TEST(UrlPolicy, PlainHttpOnlyToLoopback) {
    EXPECT_EQ(transport_refusal("https", "example.org"), "");
    EXPECT_EQ(transport_refusal("http", "127.0.0.1"), "");
    EXPECT_NE(transport_refusal("http", "example.org").find("loopback"), std::string::npos);
    EXPECT_NE(transport_refusal("ftp", "127.0.0.1"), "");
    EXPECT_NE(transport_refusal("file", ""), "");
}

}  // namespace
}  // namespace quorin
