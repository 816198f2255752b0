// SPDX-License-Identifier: Apache-2.0
// A monkey on the app through its driver: random taps, pointer events, drags, typed and pasted
// text of every kind, screen sizes and scene changes, over every scene, for a bounded time.
// It fails on a crash, a hang or a sanitizer report (the app then dies or exits non-zero).
// Replay a run with QUORIN_MONKEY_SEED=<seed>; run longer with QUORIN_MONKEY_SECONDS=<s>.
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "driver_process.h"

using nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

#ifndef QUORIN_MONKEY_DEFAULT_SECONDS
// The build can define another length, and QUORIN_MONKEY_SECONDS overrides either one at run time.
#define QUORIN_MONKEY_DEFAULT_SECONDS 15
#endif

// An unset or empty variable gives the fallback; text that does not start with a number gives 0,
// as strtod does.
double env_number(const char* name, double fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtod(v, nullptr) : fallback;
}

// Walks depth first, a parent before its children. A node without a string name is passed over but
// its children are still visited, and a name borne by two nodes is listed twice, so it is drawn
// twice as often.
void collect_names(const json& nodes, std::vector<std::string>& out) {
    for (const json& n : nodes) {
        if (n.contains("name") && n["name"].is_string()) out.push_back(n["name"]);
        if (n.contains("children")) collect_names(n["children"], out);
    }
}

// One engine feeds all the draws, so the seed fixes their sequence. An added, removed or reordered
// draw shifts those after it, and an old seed then replays a different run.
class Monkey {
public:
    explicit Monkey(std::uint64_t seed) : random_(seed) {}

    // n must be at least 1, since the range 0 to n - 1 is otherwise undefined; callers keep their
    // lists non-empty.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }

    // Text of one of many kinds; valid UTF-8 unless invalid is set.
    std::string text(bool& invalid) {
        // The NUL piece is built with a length because the plain literal would convert to an empty
        // string.
        static const std::vector<std::string> pieces = {
            "a", "Z", "7", " ", ".", "&", "=", "+", "%", "\\", "'", "<", ">", "小", "明", "王", "é",
            "e\xcc\x81", "\xe2\x80\x8b", "\xd7\xa9\xd7\x9c", "\xd8\xb3", "\xf0\x9f\x98\x80",
            "\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x92\xbb", "\xef\xbf\xbd", "\t", "\x01", "\x7f",
            "\x1b[2J", std::string(1, '\0'), "\xe2\x80\xae", "\xc2\xa0", "A", "b", "C"};
        static const std::vector<std::string> broken = {"\xff", "\xc3", "\xed\xa0\x80", "\xc0\xaf", "\x80"};
        invalid = chance(0.1);
        // One text in twenty has 100 to 299 pieces; the others have 0 to 7, so empty text occurs
        // too.
        const int length = chance(0.05) ? 100 + pick(200) : pick(8);
        std::string out;
        for (int i = 0; i < length; ++i) {
            out += pieces[static_cast<std::size_t>(pick(static_cast<int>(pieces.size())))];
            if (invalid && chance(0.3)) out += broken[static_cast<std::size_t>(pick(static_cast<int>(broken.size())))];
        }
        // A short or lucky text may have drawn no broken piece; this one makes the flag true in
        // any case.
        if (invalid) out += broken[0];
        return out;
    }

    std::string number(int low, int high) { return std::to_string(low + pick(high - low + 1)); }

private:
    std::mt19937_64 random_;
};

// A command line for the words: a JSON array, or quoted words when the text is not UTF-8
// (JSON cannot carry it; the quotes and line breaks it cannot hold are dropped).
std::string line_of(const std::vector<std::string>& words, bool invalid) {
    // dump() throws on invalid UTF-8, so the flag must be right. It also escapes line breaks,
    // which keeps a command on one line.
    if (!invalid) return json(words).dump();
    std::string line;
    for (const std::string& w : words) {
        std::string clean;
        for (char c : w)
            if (c != '"' && c != '\n' && c != '\0') clean += c;
        line += (line.empty() ? "\"" : " \"") + clean + "\"";
    }
    return line;
}

TEST(MonkeyE2E, RandomInputOverEveryScene) {
    // A 32-bit random_device value passes through double unchanged, so the printed seed is the one
    // used.
    const std::uint64_t seed = static_cast<std::uint64_t>(env_number("QUORIN_MONKEY_SEED", std::random_device{}()));
    const double seconds = env_number("QUORIN_MONKEY_SECONDS", QUORIN_MONKEY_DEFAULT_SECONDS);
    std::cout << "monkey seed " << seed << " (replay: QUORIN_MONKEY_SEED=" << seed << ")" << std::endl;
    SCOPED_TRACE("monkey seed " + std::to_string(seed));

    // Both account URLs are loopback addresses and are set before the app starts, so it inherits
    // them.
    setenv("QUORIN_ACCOUNT_TW_URL", "http://127.0.0.1:9", 1);
    setenv("QUORIN_ACCOUNT_CN_URL", "http://127.0.0.1:9", 1);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("quorin-monkey-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);  // a first start: the data directory does not exist yet
    Monkey monkey(seed);
    // The app's seed is derived from the monkey's, so one number replays both: 123456 gives the
    // app 456.
    DriverProcess app({"--seed", std::to_string(seed % 1000), "--data-dir", data.string()});

    // A command that takes this long is a hang: the app is killed, and the read fails.
    std::atomic<bool> hung{false}, done{false};
    std::atomic<std::int64_t> command_started{Clock::now().time_since_epoch().count()};
    std::mutex m;
    std::condition_variable cv;
    // From here to the join, nothing may leave the test early: destroying a thread that is still
    // joinable ends the whole test program.
    std::thread watchdog([&] {
        std::unique_lock lock(m);
        // Wakes each second to check the clock, or sooner when done is notified.
        while (!cv.wait_for(lock, std::chrono::seconds(1), [&] { return done.load(); })) {
            const auto started = Clock::time_point(Clock::duration(command_started.load()));
            if (Clock::now() - started > std::chrono::seconds(90)) {
                // Set before the kill, so the catch block that follows the failed read can tell a
                // hang from a crash.
                hung = true;
                ::kill(app.pid(), SIGKILL);
                return;
            }
        }
    });

    std::vector<std::string> scenes;
    std::vector<std::string> names;
    std::string last;
    long commands = 0, scene_loads = 0;
    auto send = [&](const std::vector<std::string>& words, bool invalid = false) {
        // Recorded before sending, so a failure report names the command that was under way.
        last = line_of(words, invalid);
        command_started = Clock::now().time_since_epoch().count();
        const json answer = app.send(last);
        ++commands;
        // An answer with ok false is accepted, as random commands may well be refused; one without
        // ok ends the run.
        if (!answer.is_object() || !answer.contains("ok")) throw std::runtime_error("bad answer: " + app.last_line());
        return answer;
    };
    auto load = [&](const std::string& scene) {
        send({"scene", scene});
        ++scene_loads;
        names.clear();
        const json tree = send({"tree"});
        collect_names(tree.value("tree", json::array()), names);
        // Keeps the list non-empty for object(), which picks from it.
        if (names.empty()) names.push_back("Canvas");
    };
    auto object = [&] { return names[static_cast<std::size_t>(monkey.pick(static_cast<int>(names.size())))]; };

    try {
        const json listed = send({"scenes"});
        for (const json& s : listed.value("scenes", json::array())) scenes.push_back(s["name"]);
        if (scenes.empty()) throw std::runtime_error("no scenes: " + app.last_line());
        const auto end = Clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
        std::size_t next_scene = 0;  // every scene in turn first, then at random
        load(scenes[next_scene++]);
        while (Clock::now() < end) {
            bool invalid = false;
            switch (monkey.pick(12)) {
            case 0:
                if (monkey.chance(0.3)) {
                    // Reached in about one round in forty: 1/12 times 0.3.
                    load(next_scene < scenes.size() ? scenes[next_scene++]
                                                    : scenes[static_cast<std::size_t>(monkey.pick(static_cast<int>(scenes.size())))]);
                }
                break;
            case 1: case 2: send({"tap", object()}); break;
            case 3: {
                static const char* kinds[] = {"enter", "exit", "down", "up", "click"};
                send({"pointer", kinds[monkey.pick(5)], object()});
                break;
            }
            case 4:
                // Braced lists are evaluated left to right, so the draws keep their order and a
                // seed stays replayable.
                if (monkey.chance(0.5)) send({"drag", object(), monkey.number(-1500, 1500), monkey.number(-900, 900)});
                else send({"drag", object(), object()});
                break;
            case 5: case 6: {
                // Drawn ahead of send because text() sets invalid, which decides how the line is
                // written.
                const std::string t = monkey.text(invalid);
                send({"type", object(), t}, invalid);
                break;
            }
            case 7: {
                const std::string t = monkey.text(invalid);
                send({"settext", object(), t}, invalid);
                break;
            }
            case 8: send({"endedit", object()}); break;
            case 9: send({"frame", monkey.number(1, 20)}); break;
            case 10: send({"wait", monkey.chance(0.9) ? "0.5" : monkey.number(1, 6)}); break;
            case 11:
                if (monkey.chance(0.2)) send({"screen", monkey.number(200, 3840), monkey.number(200, 2160)});
                else send({"log"});
                break;
            }
            // Screens that moved on by themselves bring new objects.
            if (monkey.chance(0.02)) {
                names.clear();
                const json tree = send({"tree"});
                collect_names(tree.value("tree", json::array()), names);
                if (names.empty()) names.push_back("Canvas");
            }
        }
        send({"quit"});
    } catch (const std::exception& e) {
        // A non-fatal failure, so the watchdog is still joined and the app's status still read
        // below.
        ADD_FAILURE() << (hung ? "the app hung" : "the app died") << " after " << commands
                      << " commands; last: " << last << " (" << e.what() << ")";
    }
    done = true;
    cv.notify_all();
    // Joined before finish(), so the watchdog cannot signal the pid of a process already waited
    // for.
    watchdog.join();
    const int status = app.finish();
    EXPECT_FALSE(hung);
    EXPECT_EQ(status, 0) << "the app exited abnormally (a sanitizer report is above)";
    std::cout << "monkey: " << commands << " commands, " << scene_loads << " scene loads of " << scenes.size()
              << " scenes in " << seconds << " s, seed " << seed << std::endl;
    std::filesystem::remove_all(data);
}

}  // namespace
