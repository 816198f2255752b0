// SPDX-License-Identifier: Apache-2.0
// The app itself, started with --drive against the local account service: the remembered
// login across two runs, the edition option and the driver's account commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "devservice/service_launcher.h"
#include "platform/store/preferences.h"
#include "tests/platform/net/fake_server.h"
#include "tests/e2e/driver_process.h"
#include "tests/e2e/grown_ups_gate.h"
#include "tests/support/temp_dir.h"

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// The scene shown after that many more frames. Each frame waits for the replies of the
// requests made before it, so a screen that asks the service moves on in a known frame.
std::string scene_after(DriverProcess& app, int frames) {
    app.send("frame " + std::to_string(frames));
    return app.send("time")["scene"];
}

struct Env {
    explicit Env(const quorin::AccountServiceProcess& s) : Env(s.base_url()) {}
    explicit Env(const std::string& base_url) {
        ::setenv("QUORIN_ACCOUNT_TW_URL", base_url.c_str(), 1);
        ::setenv("QUORIN_ACCOUNT_CN_URL", base_url.c_str(), 1);
        ::setenv("QUORIN_CLIENT_ID", "0123456789abc", 1);
    }
    ~Env() {
        ::unsetenv("QUORIN_ACCOUNT_TW_URL");
        ::unsetenv("QUORIN_ACCOUNT_CN_URL");
        ::unsetenv("QUORIN_CLIENT_ID");
    }
};

TEST(AccountApp, LoginIsRememberedAcrossRunsUntilLogout) {
    quorin::AccountServiceProcess service({"--account", "demo:pw", "--client-id", "0123456789abc"});
    Env env(service);
    quorin::test_support::TempDir dir;
    const std::string data = dir.path().string();
    {
        DriverProcess app({"--data-dir", data, "--scene", "start"});
        EXPECT_EQ(app.send("var APPLanguageTW")["value"], true);  // TW unless told otherwise
        // No login yet: the start screen asks the service, and the reply leads to the login.
        ASSERT_EQ(scene_after(app, 2), "login");
        app.send("settext Account demo");
        app.send("settext Password pw");
        EXPECT_EQ(app.send("tap LoginButton")["delivered"], true);
        ASSERT_EQ(scene_after(app, 1), "menu");
        EXPECT_EQ(app.send("var account")["value"], "demo");
        EXPECT_EQ(app.send("prefs")["prefs"]["SaveAccount"], 1);
        const json lines = app.send("log")["lines"];
        for (const auto& line : lines) EXPECT_EQ(std::string(line).find(":pw"), std::string::npos) << line;
        EXPECT_EQ(app.send("quit")["ok"], true);
        EXPECT_EQ(app.finish(), 0);
    }
    EXPECT_EQ(quorin::Preferences(dir.path()).get_int("SaveAccount"), 1);
    {
        // The service confirms this device's login; the account comes back with it.
        DriverProcess app({"--data-dir", data, "--scene", "start"});
        ASSERT_EQ(scene_after(app, 2), "menu");
        EXPECT_EQ(app.send("var account")["value"], "demo");
        app.send("scene menu");  // the logout button takes the login of the menu's start
        ASSERT_TRUE(open_grown_ups(app));
        EXPECT_EQ(app.send("tap Logout")["delivered"], true);
        ASSERT_EQ(scene_after(app, 1), "login");
        EXPECT_EQ(app.send("prefs")["prefs"]["SaveAccount"], 2);
        json events = app.send("events")["events"];
        EXPECT_NE(std::find(events.begin(), events.end(), json{{"machine", "LogoutScreen"}, {"event", "Quit"}}),
                  events.end())
            << events.dump();
        app.send("quit");
        EXPECT_EQ(app.finish(), 0);
    }
}

// Frames wait for the replies of earlier requests, so a slow service is still seen in the
// frames right after the tap, on every run, however loaded the machine is.
TEST(AccountApp, ALoginReplyIsSeenInTheFramesAfterItsRequest) {
    using namespace quorin::testing_net;
    FakeServer slow([](int fd, const std::string&) {
        std::this_thread::sleep_for(30ms);
        send_all(fd, http_reply(200, R"({"code":"100","token":"T-secret","acc":"demo"})"));
        return After::close;
    });
    Env env(slow.url(""));
    quorin::test_support::TempDir dir;
    DriverProcess app({"--data-dir", dir.path().string()});
    int seen = 0;
    for (int run = 0; run < 100; ++run) {
        ASSERT_EQ(app.send("scene login")["ok"], true);
        app.send("settext Account demo");
        app.send("settext Password pw");
        ASSERT_EQ(app.send("tap LoginButton")["delivered"], true);
        app.send("wait 0.05");
        if (app.send("time")["scene"] == "menu") ++seen;
    }
    EXPECT_EQ(seen, 100);
}

// Whether the process has a file whose name holds `part` mapped.
bool maps_library(pid_t pid, const std::string& part) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
    std::string line;
    while (std::getline(in, line))
        if (line.find(part) != std::string::npos) return true;
    return false;
}

// The network stack loads with the first request, not at start.
TEST(AccountApp, NetworkModuleLoadsOnTheFirstRequest) {
    Env env("http://127.0.0.1:" + std::to_string(quorin::testing_net::closed_port()));
    quorin::test_support::TempDir dir;
    DriverProcess app({"--data-dir", dir.path().string()});
    ASSERT_EQ(app.send("scene login")["ok"], true);
    app.send("frame");
    for (const char* library : {"libquorin_curl", "libcurl", "libcrypto", "libssl"})
        EXPECT_FALSE(maps_library(app.pid(), library)) << library;
    app.send("settext Account demo");
    app.send("settext Password pw");
    ASSERT_EQ(app.send("tap LoginButton")["delivered"], true);
    app.send("wait 0.5");
    EXPECT_TRUE(maps_library(app.pid(), "libquorin_curl.so"));
    EXPECT_EQ(app.send("get Message")["text"]["text"], "無法連線，請檢查網路後再試 Cannot reach the service");
    app.send("quit");
    EXPECT_EQ(app.finish(), 0);
}

// Without its network module the app says the service cannot be reached, as for a service that
// is away, and logs the missing module once however often the child tries.
TEST(AccountApp, WithoutTheNetworkModuleTheServiceCannotBeReached) {
    quorin::AccountServiceProcess service({"--account", "demo:pw", "--client-id", "0123456789abc"});
    Env env(service);
    ::setenv("QUORIN_CURL_MODULE", "/nonexistent/libquorin_curl.so", 1);
    quorin::test_support::TempDir dir;
    DriverProcess app({"--data-dir", dir.path().string()});
    ::unsetenv("QUORIN_CURL_MODULE");
    ASSERT_EQ(app.send("scene login")["ok"], true);
    app.send("settext Account demo");
    app.send("settext Password pw");
    for (int attempt = 0; attempt < 2; ++attempt) {
        ASSERT_EQ(app.send("tap LoginButton")["delivered"], true);
        app.send("wait 1");
        EXPECT_EQ(app.send("time")["scene"], "login");
        EXPECT_EQ(app.send("get Message")["text"]["text"], "無法連線，請檢查網路後再試 Cannot reach the service");
    }
    int missing = 0;
    const json lines = app.send("log")["lines"];
    for (const auto& line : lines) {
        const std::string text = line;
        if (text.find("cannot load the network module") != std::string::npos) {
            ++missing;
            EXPECT_NE(text.find("/nonexistent/libquorin_curl.so"), std::string::npos) << text;
        }
    }
    EXPECT_EQ(missing, 1) << lines.dump();
    app.send("quit");
    EXPECT_EQ(app.finish(), 0);
}

TEST(AccountApp, CnEditionTrustsAFreshLoginWithoutAsking) {
    quorin::AccountServiceProcess service;
    Env env(service);
    quorin::test_support::TempDir dir;
    DriverProcess app({"--data-dir", dir.path().string(), "--edition", "cn"});
    EXPECT_EQ(app.send("time")["scene"], "menu");  // the driver opens on the menu
    EXPECT_EQ(app.send("var APPLanguageTW")["value"], false);
    app.send("now 2024-01-02T00:00:00Z");
    app.send("prefs set StartTime text 5250082658427387904");
    app.send("prefs set SaveAccount int 1");
    app.send("events");
    EXPECT_EQ(app.send("scene start")["scene"], "start");
    EXPECT_EQ(app.send("events")["events"].back(), (json{{"machine", "Screen"}, {"event", "Correct"}}));
    app.send("frame");
    EXPECT_EQ(app.send("time")["scene"], "menu");
    app.send("quit");
    EXPECT_EQ(app.finish(), 0);
}

}  // namespace
