// SPDX-License-Identifier: Apache-2.0
// The network module: found, loaded, refused.
#include "platform/net/http_transport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace quorin {
namespace {

using ::testing::HasSubstr;

// The module the build put beside the app; the test runner names the directory.
std::string built_module() { return std::getenv("QUORIN_MODULE_DIR") ? net_module_path() : ""; }

TEST(NetModule, MissingModuleGivesNullAndSaysWhere) {
    std::string error;
    EXPECT_EQ(load_net_backend("/nonexistent/libquorin_curl.so", error), nullptr);
    EXPECT_THAT(error, HasSubstr("cannot load the network module"));
    EXPECT_THAT(error, HasSubstr("/nonexistent/libquorin_curl.so"));
}

// The C library loads without trouble but has no entry for a backend, so this reaches the check
// after loading, unlike the missing file above.
TEST(NetModule, FileWithoutTheEntryIsRefused) {
    std::string error;
    EXPECT_EQ(load_net_backend("libc.so.6", error), nullptr);
    EXPECT_THAT(error, HasSubstr("no network backend"));
}

TEST(NetModule, EnvironmentNamesTheModule) {
    setenv("QUORIN_CURL_MODULE", "/elsewhere/mod.so", 1);
    EXPECT_EQ(net_module_path(), "/elsewhere/mod.so");
    // Removes the override so that it does not leak into later tests in this process.
    unsetenv("QUORIN_CURL_MODULE");
    // Only the file name is compared, because the directory depends on where the tests run.
    EXPECT_EQ(std::filesystem::path(net_module_path()).filename(), "libquorin_curl.so");
}

TEST(NetModule, BuiltModuleMakesTransportsThatApplyTheUrlPolicy) {
    // built_module() is empty when the variable is not set; stopping here gives a clear reason
    // instead of a puzzling load error.
    ASSERT_FALSE(built_module().empty()) << "QUORIN_MODULE_DIR is not set";
    std::string error;
    NetBackend* backend = load_net_backend(built_module(), error);
    ASSERT_NE(backend, nullptr) << error;
    auto transport = backend->make_transport({});
    ASSERT_NE(transport, nullptr);
    std::string why;
    // start() returns 0 for a refused URL and puts the reason into why.
    EXPECT_EQ(transport->start("http://example.org/api", nullptr, why), 0u);
    EXPECT_THAT(why, HasSubstr("loopback"));
    EXPECT_EQ(transport->start("not a url", nullptr, why), 0u);
    EXPECT_THAT(why, HasSubstr("malformed URL"));
}

}  // namespace
}  // namespace quorin
