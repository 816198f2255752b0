// Answers recorded while exercises are played through `quorin-abc --drive`, read back with the
// `progress` command, and kept across runs in the data directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "driver_process.h"
#include "pair_deal.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// A small-letter button that matches no capital.
std::string a_distractor(const std::map<std::string, std::string>& pairs) {
    for (int n = 1; n <= 9; ++n) {
        const std::string name = "Lower" + std::to_string(n);
        bool used = false;
        for (const auto& [upper, lower] : pairs) used = used || lower == name;
        if (!used) return name;
    }
    ADD_FAILURE() << "every small letter matches a capital";
    return {};
}

TEST(ProgressE2E, ShowsExactlyTheAnswersGiven) {
    fs::path data = fs::temp_directory_path() / ("quorin-progress-e2e-" + std::to_string(getpid()));
    fs::create_directories(data);
    {
        DriverProcess app({"--seed", "7", "--data-dir", data.string()});
        json empty = app.send("progress");
        ASSERT_TRUE(empty["ok"]) << app.last_line();
        EXPECT_EQ(empty["value"]["answers"], 0);
        EXPECT_EQ(empty["value"]["account"], "this device");

        ASSERT_TRUE(app.send("scene Initialization_1_1_AtoZ")["ok"]);
        auto pairs = read_pairs(app);
        const std::string distractor = a_distractor(pairs);
        const std::string first_capital = app.cmd({"get", pairs.begin()->first})["text"]["text"];
        bool wrong_done = false;
        for (auto& [upper, lower] : pairs) {
            app.cmd({"tap", upper});
            if (!wrong_done) {
                app.cmd({"tap", distractor});  // the one deliberate wrong answer
                wrong_done = true;
            }
            app.cmd({"tap", lower});
        }
        app.send("frame 2");
        json v = app.send("progress")["value"];
        EXPECT_EQ(v["answers"], 6) << v.dump();
        EXPECT_EQ(v["exercises"]["Initialization_1_1_AtoZ"], (json{{"right", 4}, {"wrong", 1}, {"won", 1}}));
        EXPECT_EQ(v["letters"][first_capital]["attempts"], 2);
        EXPECT_EQ(v["letters"][first_capital]["right"], 1);
        ASSERT_EQ(v["confusions"].size(), 1u);
        EXPECT_EQ(v["confusions"][0]["count"], 1);
        EXPECT_EQ(v["exercises"].size(), 1u);
        EXPECT_EQ(app.send("quit"), (json{{"ok", true}}));
        EXPECT_EQ(app.finish(), 0);
    }
    {
        // Another run on the same data directory still has them; another account has none.
        DriverProcess app({"--seed", "8", "--data-dir", data.string()});
        EXPECT_EQ(app.send("progress")["value"]["answers"], 6);
        app.send("var account amy");
        EXPECT_EQ(app.send("progress")["value"]["answers"], 0);
        EXPECT_EQ(app.send("quit"), (json{{"ok", true}}));
        EXPECT_EQ(app.finish(), 0);
    }
    fs::remove_all(data);
}

}  // namespace
