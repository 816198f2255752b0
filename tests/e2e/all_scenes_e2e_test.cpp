// SPDX-License-Identifier: Apache-2.0
// Every scene of the build list, through `quorin-abc --drive`: it loads, runs ten seconds of
// frames showing something, and leads back to the menu, without an error line in the log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "driver_process.h"

using nlohmann::json;

namespace {

// Failures the engine catches and logs, and resources the scenes ask for but the build lacks.
bool is_error_line(const std::string& line) {
    return line.rfind("error", 0) == 0 || line.find("error in ") != std::string::npos ||
           line.rfind("missing resource", 0) == 0;
}

std::string current_scene(DriverProcess& app) { return app.send("time")["scene"]; }

// Active objects under the canvas besides its background.
int shown_objects(DriverProcess& app) {
    int n = 0;
    const json tree = app.send("tree")["tree"];
    for (const json& root : tree) {
        if (root["name"] != "Canvas" || !root["active"].get<bool>()) continue;
        for (const json& child : root["children"]) n += child["active"].get<bool>() && child["name"] != "Background";
    }
    return n;
}

TEST(AllScenesE2E, EachLoadsRunsTenSecondsAndLeadsBackToTheMenu) {
    // Nothing listens on the discard port: the account screens meet a refused connection at once.
    setenv("QUORIN_ACCOUNT_TW_URL", "http://127.0.0.1:9", 1);
    setenv("QUORIN_ACCOUNT_CN_URL", "http://127.0.0.1:9", 1);
    std::filesystem::path data = std::filesystem::temp_directory_path() / ("quorin-all-scenes-" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    DriverProcess app({"--seed", "5", "--data-dir", data.string()});
    json scenes = app.send("scenes")["scenes"];
    ASSERT_GT(scenes.size(), 20u);
    EXPECT_EQ(scenes[0]["name"], "menu");
    app.send("log");

    // The login screen is the gate: it leads on to the menu only through a login.
    const std::set<std::string> gates = {"login"};
    for (const json& s : scenes) {
        const std::string name = s["name"];
        SCOPED_TRACE(name);
        ASSERT_TRUE(app.cmd({"scene", name})["ok"].get<bool>()) << app.last_line();
        app.send("wait 10");
        std::string now = current_scene(app);  // a screen may lead on by itself (start -> login)
        EXPECT_GT(shown_objects(app), 0) << now << " shows nothing";
        if (now != "menu" && !gates.count(now)) {
            bool tapped = false;
            for (const char* back : {"Menu", "Back"}) {
                json answer = app.cmd({"tap", back});
                if (answer.value("ok", false)) {
                    tapped = answer["delivered"].get<bool>();
                    break;
                }
            }
            EXPECT_TRUE(tapped) << now << " has no working Menu or Back button";
            app.send("frame");
            EXPECT_EQ(current_scene(app), "menu");
        }
        const json lines = app.send("log")["lines"];
        for (const json& line : lines) EXPECT_FALSE(is_error_line(line)) << line;
    }
    EXPECT_EQ(app.send("quit")["ok"], true);
    EXPECT_EQ(app.finish(), 0);
    std::filesystem::remove_all(data);
}

}  // namespace
