// SPDX-License-Identifier: Apache-2.0
// Without the network module every request fails at once as unreachable, and the engine's log
// says why once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/engine.h"
#include "platform/net/net_services.h"
#include "platform/testing/harness.h"

namespace quorin {
namespace {

using ::testing::HasSubstr;

TEST(NoNetModule, RequestsFailAtOnceAndTheLogSaysWhyOnce) {
    // Before the first request: the module is looked up once per process.
    setenv("QUORIN_CURL_MODULE", "/nonexistent/libquorin_curl.so", 1);
    ModuleList modules = headless_modules();
    modules.push_back(http_module());
    Harness h(modules, {{"empty", [](Scene&) {}}});
    ASSERT_TRUE(h.load("empty"));
    h.engine().clock().set_lockstep(true);  // the frame system settles: must not wait for anything
    h.engine().log().take();
    HttpClient& client = http_client(h.engine());
    for (int i = 0; i < 3; ++i) {
        auto r = client.post_form("http://127.0.0.1:9/api/login", Form().add("acc", "demo"));
        ASSERT_TRUE(r->done());
        EXPECT_TRUE(r->failed());
        EXPECT_EQ(r->status(), 0);
        EXPECT_EQ(r->error(), "the network module is not loaded");
        h.frame();
    }
    EXPECT_EQ(client.active(), 0u);
    const std::vector<std::string> lines = h.engine().log().take();
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_THAT(lines[0], HasSubstr("network: cannot load the network module"));
    EXPECT_THAT(lines[0], HasSubstr("/nonexistent/libquorin_curl.so"));
}

}  // namespace
}  // namespace quorin
