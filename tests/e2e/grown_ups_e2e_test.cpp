// SPDX-License-Identifier: Apache-2.0
// The grown-ups' gate opened through `quorin-abc --drive` as a parent does, and the progress
// screen over a fortnight of answers behind it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "driver_process.h"
#include "grown_ups_gate.h"
#include "tests/support/progress_history.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {
TEST(GrownUpsE2E, GateThenProgressScreen) {
    fs::path data = fs::temp_directory_path() / ("quorin-grown-ups-" + std::to_string(getpid()));
    fs::create_directories(data);
    quorin::test_support::write_progress_history(data / "progress.sqlite");
    {
        DriverProcess app({"--seed", "4", "--data-dir", data.string()});
        ASSERT_TRUE(app.send("now 2026-03-10T12:00:00Z")["ok"]) << app.last_line();
        ASSERT_TRUE(app.send("scene menu")["ok"]);
        EXPECT_TRUE(app.send("pointer down GrownUps")["ok"]) << app.last_line();
        app.send("wait 1");
        EXPECT_FALSE(app.send("get GateQuestion")["active"]) << "held for one second only";
        app.send("wait 1.05");
        app.send("pointer up GrownUps");
        EXPECT_TRUE(app.send("get GateQuestion")["active"]);
        const std::string prompt = app.send("get Prompt")["text"]["text"];
        EXPECT_EQ(gate_digits(prompt).size(), 3u) << prompt;
        // Read it as a parent would, and answer.
        ASSERT_TRUE(answer_gate(app));
        EXPECT_TRUE(app.send("get GrownUpsPanel")["active"]);
        EXPECT_TRUE(app.send("tap progress")["delivered"]);
        EXPECT_EQ(app.send("time")["scene"], "progress");
        json v = app.send("progress")["value"];
        EXPECT_GT(v["answers"].get<int>(), 1000);
        ASSERT_FALSE(v["confusions"].empty());
        // Export: a CSV of every answer in the data directory, offered to the share sheet.
        EXPECT_TRUE(app.send("tap Export")["delivered"]);
        json shared = app.send("shares")["shared"];
        ASSERT_EQ(shared.size(), 1u) << shared.dump();
        EXPECT_EQ(shared[0][0], (data / "progress.csv").string());
        std::ifstream csv(data / "progress.csv");
        int lines = 0;
        for (std::string line; std::getline(csv, line);) ++lines;
        EXPECT_EQ(lines, v["answers"].get<int>() + 1);
        // Forgetting asks first; keeping changes nothing, forgetting empties the record.
        app.send("tap Forget");
        EXPECT_TRUE(app.send("get ForgetConfirm")["active"]);
        app.send("tap ForgetNo");
        EXPECT_EQ(app.send("progress")["value"]["answers"], v["answers"]);
        app.send("tap Forget");
        app.send("tap ForgetYes");
        app.send("frame");
        EXPECT_EQ(app.send("progress")["value"]["answers"], 0);
        const json log = app.send("log");  // kept: the loop reads into it
        for (const json& line : log["lines"])
            EXPECT_EQ(line.get<std::string>().find("error"), std::string::npos) << line;
        EXPECT_EQ(app.send("quit"), (json{{"ok", true}}));
        EXPECT_EQ(app.finish(), 0);
    }
    fs::remove_all(data);
}

}  // namespace
