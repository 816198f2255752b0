// SPDX-License-Identifier: Apache-2.0
// The driver's manual (docs/driver.md) shows each command with the answer the app gives: its
// examples are run in order against the app and must answer as written, `...` standing for
// any text.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "driver_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wav_bytes.h"

namespace {

struct Example {
    std::string line, answer;
};

// The "> command" lines of the manual's examples and the answer line under each.
std::vector<Example> examples(const std::string& manual) {
    std::vector<Example> out;
    std::istringstream in(manual);
    std::string line, answer;
    while (std::getline(in, line))
        if (line.rfind("> ", 0) == 0 && std::getline(in, answer)) out.push_back({line.substr(2), answer});
    return out;
}

// Whether the answer matches the shown one, where each "..." stands for any text.
bool matches(const std::string& got, const std::string& shown) {
    std::vector<std::string> parts;
    for (std::size_t at = 0;;) {
        const std::size_t dots = shown.find("...", at);
        parts.push_back(shown.substr(at, dots == std::string::npos ? std::string::npos : dots - at));
        if (dots == std::string::npos) break;
        at = dots + 3;
    }
    if (parts.size() == 1) return got == shown;
    if (got.rfind(parts.front(), 0) != 0) return false;
    std::size_t at = parts.front().size();
    for (std::size_t i = 1; i + 1 < parts.size(); ++i) {
        at = got.find(parts[i], at);
        if (at == std::string::npos) return false;
        at += parts[i].size();
    }
    return got.size() >= at + parts.back().size() && got.compare(got.size() - parts.back().size(), std::string::npos, parts.back()) == 0;
}

std::string replaced(std::string s, const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size()) s.replace(at, from.size(), to);
    return s;
}

}  // namespace

TEST(DriverManualE2E, EveryExampleAnswersAsTheManualShows) {
    std::ifstream in(std::string(QUORIN_SOURCE_DIR) + "/docs/driver.md");
    ASSERT_TRUE(in) << "docs/driver.md";
    const std::string manual((std::istreambuf_iterator<char>(in)), {});
    const std::vector<Example> shown = examples(manual);
    ASSERT_FALSE(shown.empty());
    // The files the examples name are made in a folder of the test's own.
    quorin::test_support::TempDir dir("quorin-e2e-manual");
    std::ofstream(dir.path() / "hello.wav", std::ios::binary)
        << quorin::test_support::wav(1, 16000, std::vector<std::int16_t>(16000, 8000));
    quorin::test_support::TempDir data("quorin-e2e-manual-data");
    DriverProcess app({"--data-dir", data.path().string()});
    std::set<std::string> commands;
    for (const Example& e : shown) {
        const std::string line = replaced(e.line, "/tmp/", dir.path().string() + "/");
        app.send(line);
        EXPECT_TRUE(matches(app.last_line(), replaced(e.answer, "/tmp/", dir.path().string() + "/")))
            << "> " << e.line << "\nthe manual: " << e.answer << "\nthe app:    " << app.last_line();
        commands.insert(line[0] == '[' ? nlohmann::json::parse(line)[0].get<std::string>() : line.substr(0, line.find(' ')));
    }
    // Every command of the driver's contract has its example.
    for (const char* c : {"scenes", "scene", "frame", "wait", "time", "screen", "tap", "type", "settext", "endedit", "drag",
                          "pointer", "get", "tree", "log", "sounds", "events", "var", "fsm", "prefs", "call", "field", "now",
                          "network", "quit", "touch", "slide", "shot", "mic", "opened", "interfaces", "keyboard",
                          "progress"})
        EXPECT_EQ(commands.count(c), 1u) << c << " has no example in docs/driver.md";
    EXPECT_EQ(app.finish(), 0);
}
