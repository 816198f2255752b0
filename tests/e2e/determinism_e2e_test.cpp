// SPDX-License-Identifier: Apache-2.0
// Drive mode on a virtual clock: the same seed and commands give the same answers byte for
// byte, however busy the machine is, because every frame waits for the network replies and the
// video frames its time calls for.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "devservice/service_launcher.h"
#include "driver_process.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Threads that keep all cores but one busy for as long as they live (the one left is shared by
// the app and whatever else the test run has going).
class CpuLoad {
public:
    CpuLoad() {
        const unsigned n = std::max(2u, std::thread::hardware_concurrency()) - 1;
        for (unsigned i = 0; i < n; ++i)
            threads_.emplace_back([this] {
                volatile unsigned long spin = 0;
                while (!stop_.load(std::memory_order_relaxed)) spin = spin + 1;
            });
    }
    ~CpuLoad() {
        stop_ = true;
        for (auto& t : threads_) t.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

struct ServiceEnv {
    quorin::AccountServiceProcess service{std::vector<std::string>{"--account", "demo:pw"}};
    ServiceEnv() {
        setenv("QUORIN_ACCOUNT_TW_URL", service.base_url().c_str(), 1);
        setenv("QUORIN_ACCOUNT_CN_URL", service.base_url().c_str(), 1);
    }
    ~ServiceEnv() {
        unsetenv("QUORIN_ACCOUNT_TW_URL");
        unsetenv("QUORIN_ACCOUNT_CN_URL");
    }
};

// One fresh data directory at a fixed path, so log lines that name it match between runs.
fs::path fresh_data_dir() {
    const fs::path dir = fs::temp_directory_path() / ("quorin-determinism-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void collect_names(const json& nodes, std::set<std::string>& out) {
    if (!nodes.is_array()) return;
    for (const json& n : nodes) {
        out.insert(n.value("name", std::string()));
        collect_names(n.value("children", json::array()), out);
    }
}

std::vector<std::string> args(const fs::path& data) { return {"--data-dir", data.string(), "--seed", "7"}; }

// A fixed script over the scenes and the names of their objects: scene loads, taps, typing,
// waits and state reads, with logins against the service and plays of videos and songs.
std::vector<std::string> make_script(std::size_t length) {
    // Nothing listens on the discard port: the account screens meet a refused connection.
    setenv("QUORIN_ACCOUNT_TW_URL", "http://127.0.0.1:9", 1);
    setenv("QUORIN_ACCOUNT_CN_URL", "http://127.0.0.1:9", 1);
    const fs::path data = fresh_data_dir();
    DriverProcess app(args(data));
    std::vector<std::string> scenes;
    const json listed = app.send("scenes");
    for (const json& s : listed["scenes"]) scenes.push_back(s["name"]);
    std::vector<std::pair<std::string, std::vector<std::string>>> names;  // scene, its objects
    for (const std::string& scene : scenes) {
        app.cmd({"scene", scene});
        std::set<std::string> found;
        const json tree = app.send("tree");
        collect_names(tree["tree"], found);
        names.emplace_back(scene, std::vector<std::string>(found.begin(), found.end()));
    }
    app.send("quit");
    app.finish();

    std::mt19937 rng(2024);
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    std::vector<std::string> script{"now 2025-03-04T05:06:07Z"};  // the device's date, too
    std::size_t current = 0;
    auto quoted = [](const std::string& s) { return json(s).dump(); };
    while (script.size() < length) {
        const std::size_t roll = pick(100);
        if (roll < 6) {
            current = pick(names.size());
            script.push_back("scene " + quoted(names[current].first));
        } else if (roll < 8) {
            for (const char* line : {"scene login", "settext Account demo", "settext Password pw", "tap LoginButton",
                                     "wait 0.1", "time"})
                script.push_back(line);
        } else if (roll < 10) {
            for (const char* line : {"scene videos", "tap Clip1", "wait 2", "get Seek", "get VideoPlayer"})
                script.push_back(line);
        } else if (roll < 12) {
            for (const char* line : {"scene songs", "tap PlayPause", "wait 1.5", "sounds", "get MusicName"})
                script.push_back(line);
        } else {
            const auto& objects = names[current].second;
            const std::string& object = objects.empty() ? std::string("Canvas") : objects[pick(objects.size())];
            switch (pick(6)) {
                case 0: script.push_back("tap " + quoted(object)); break;
                case 1: script.push_back("get " + quoted(object)); break;
                case 2: script.push_back("wait " + std::to_string(0.05 * double(1 + pick(20)))); break;
                case 3: script.push_back("time"); break;
                case 4: script.push_back("events"); break;
                default: script.push_back("sounds"); break;
            }
        }
    }
    script.resize(length);
    return script;
}

// Each run meets a service of its own, so the first run's logins cannot change the second's.
std::vector<std::string> run(const std::vector<std::string>& script) {
    ServiceEnv env;
    const fs::path data = fresh_data_dir();
    DriverProcess app(args(data));
    std::vector<std::string> answers;
    for (const std::string& line : script) {
        app.send(line);
        answers.push_back(app.last_line());
    }
    app.send("quit");
    EXPECT_EQ(app.finish(), 0);
    fs::remove_all(data);
    return answers;
}

TEST(DeterminismE2E, TheSameScriptGivesTheSameAnswersUnderLoad) {
    const std::vector<std::string> script = make_script(2000);
    std::vector<std::string> first;
    std::vector<std::string> second;
    {
        CpuLoad load;
        first = run(script);
        second = run(script);
    }
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        ASSERT_EQ(first[i], second[i]) << "command " << i << ": " << script[i];
    // The same answers are those of a run that did reach the service and play the clips: a
    // login is seen 0.1 s after its tap, and a clip has moved its slider 2 s after its start.
    int logins = 0, tried = 0, clips_moving = 0;
    for (std::size_t i = 1; i < script.size(); ++i) {
        if (script[i] == "time" && script[i - 1] == "wait 0.1" && i >= 2 && script[i - 2] == "tap LoginButton") {
            ++tried;
            logins += json::parse(first[i]).value("scene", "") == "menu";
        }
        if (script[i] == "get Seek" && script[i - 1] == "wait 2" && script[i - 2] == "tap Clip1") {
            const json seek = json::parse(first[i]);
            clips_moving += seek.contains("slider") && seek["slider"].value("value", 0.0) > 0;
        }
    }
    EXPECT_GT(tried, 0) << "the script logs in";
    EXPECT_EQ(logins, tried) << "every login reply is seen in the frames right after its request";
    EXPECT_GT(clips_moving, 0) << "the script plays a clip";
}

TEST(DeterminismE2E, AVideoSliderFollowsTheVirtualClock) {
    const fs::path data = fresh_data_dir();
    DriverProcess app(args(data));
    ASSERT_EQ(app.send("scene videos")["ok"], true);
    ASSERT_EQ(app.send("tap Clip1")["delivered"], true);
    app.send("wait 5");
    // The generated clips last 10 s (300 frames): five seconds in is half way, within a frame.
    EXPECT_NEAR(app.send("get Seek")["slider"]["value"].get<double>(), 0.5, 2.0 / 300);
    app.send("wait 1");
    EXPECT_NEAR(app.send("get Seek")["slider"]["value"].get<double>(), 0.6, 2.0 / 300);
    app.send("quit");
    app.finish();
    fs::remove_all(data);
}

TEST(DeterminismE2E, ASongFollowsTheVirtualClockAndASlideSeeksIt) {
    const fs::path data = fresh_data_dir();
    DriverProcess app(args(data));
    ASSERT_EQ(app.send("scene songs")["ok"], true);
    ASSERT_EQ(app.send("tap PlayPause")["delivered"], true);
    app.send("wait 5");
    const double at5 = app.send("get Slider")["slider"]["value"].get<double>();
    ASSERT_GT(at5, 0) << app.last_line();
    app.send("wait 1");
    // One more second moves the slider a fifth as far as the first five did.
    EXPECT_NEAR(app.send("get Slider")["slider"]["value"].get<double>(), at5 * 6 / 5, at5 / 100);
    const json slid = app.send("slide Slider 0.5");
    ASSERT_EQ(slid["ok"], true) << app.last_line();
    EXPECT_NEAR(slid["value"].get<double>(), 0.5, 0.01);
    app.send("wait 1");
    // The song went on from the middle.
    EXPECT_NEAR(app.send("get Slider")["slider"]["value"].get<double>(), slid["value"].get<double>() + at5 / 5,
                at5 / 50);
    app.send("quit");
    app.finish();
    fs::remove_all(data);
}

}  // namespace
