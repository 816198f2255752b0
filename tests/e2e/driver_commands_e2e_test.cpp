// SPDX-License-Identifier: Apache-2.0
// The driver's finger and platform commands on the real app: touch meets what a finger meets
// (an open panel's veil, a closed panel); `opened`, `interfaces` and `mic` reach the platform.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "driver_process.h"
#include "grown_ups_gate.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wav_bytes.h"

using nlohmann::json;

namespace {

// A canvas point 20 units inside the left edge of an object, half way up.
std::string left_edge(DriverProcess& app, const std::string& ref) {
    json r = app.cmd({"get", ref})["screen_rect"];
    if (!r.is_array()) throw std::runtime_error(ref + " is not on the screen: " + app.last_line());
    double x = r[0].get<double>() + 20 - 960;
    double y = 540 - (r[1].get<double>() + r[3].get<double>() / 2);
    return std::to_string(x) + " " + std::to_string(y);
}

double scale_x(DriverProcess& app, const std::string& ref) { return app.cmd({"get", ref})["local_scale"][0]; }

std::string file_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Width and height from a PNG file's header.
std::pair<long, long> png_size(const std::string& png) {
    if (png.size() < 24 || png.substr(1, 3) != "PNG") return {-1, -1};
    auto be32 = [&](std::size_t at) {
        return (long(static_cast<unsigned char>(png[at])) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    return {be32(16), be32(20)};
}

}  // namespace

TEST(DriverCommandsE2E, AnOpenPanelsVeilKeepsTheFingerOffTheCardsBehindIt) {
    DriverProcess app;
    ASSERT_TRUE(app.send("scene menu")["ok"]) << app.last_line();
    // The far left of the first card lies under the open panel or its veil.
    const std::string lesson = left_edge(app, "Lesson 1");
    const std::string a_to_z = canvas_centre(app, "A to Z");
    // Closed panels lie over the cards at zero scale and must not take the touch.
    app.send("touch " + a_to_z);
    app.send("wait 1");
    ASSERT_GT(scale_x(app, "A to Z panel"), 0.5) << app.last_line();
    json touched = app.send("touch " + lesson);
    ASSERT_TRUE(touched["ok"]) << app.last_line();
    // The picture-card panels are wide enough that this point may lie on the open panel itself.
    EXPECT_NE(touched["object"], "Lesson 1") << "the open panel or its veil takes the finger";
    EXPECT_FALSE(touched["object"].is_null());
    app.send("wait 1");
    EXPECT_EQ(scale_x(app, "Lesson 1 panel"), 0);
    EXPECT_EQ(app.send("time")["scene"], "menu");
    // tap is unchanged: it reaches the card's button whatever lies over it.
    EXPECT_TRUE(app.cmd({"tap", "Lesson 1"})["delivered"]);
}

TEST(DriverCommandsE2E, OpenedTellsTheWebSiteVisitOnce) {
    DriverProcess app;
    ASSERT_TRUE(app.send("scene information")["ok"]) << app.last_line();
    json first = app.send("opened");
    ASSERT_TRUE(first["ok"]) << app.last_line();
    EXPECT_EQ(first["value"]["urls"], json::array());
    EXPECT_EQ(first["value"]["quit"], false);
    ASSERT_TRUE(app.send("touch " + canvas_centre(app, "Website"))["ok"]);
    json after = app.send("opened")["value"];
    ASSERT_EQ(after["urls"].size(), 1u) << app.last_line();
    EXPECT_EQ(after["urls"][0].get<std::string>().rfind("http", 0), 0u) << after.dump();
    EXPECT_EQ(after["shares"], json::array());
    EXPECT_EQ(app.send("opened")["value"]["urls"], json::array());
}

TEST(DriverCommandsE2E, TheInformationScreenShowsTheFirstIPv4OfTheInterfacesSet) {
    DriverProcess app;
    const std::string ipv6_only = R"({"name":"wlan0","addresses":[{"family":"ipv6","address":"fe80::1"}]})";
    const std::string both =
        R"({"name":"eth0","addresses":[{"family":"ipv6","address":"2001:db8::5"},{"family":"ipv4","address":"192.168.1.7"}]})";
    struct Case {
        std::string list, ip;
    };
    for (const Case& c : {Case{"[" + ipv6_only + "," + both + "]", "192.168.1.7"}, Case{"[" + ipv6_only + "]", "-"},
                          Case{"[]", "-"}}) {
        json set = app.cmd({"interfaces", c.list});
        ASSERT_TRUE(set["ok"]) << app.last_line();
        EXPECT_EQ(set["value"], app.send("interfaces")["value"]);
        ASSERT_TRUE(app.send("scene information")["ok"]);
        EXPECT_EQ(app.send("get IP")["text"]["text"], c.ip) << c.list;
    }
    EXPECT_FALSE(app.send("interfaces [{\"addresses\":[]}]")["ok"]);
    EXPECT_FALSE(app.send("interfaces {nope")["ok"]);
}

TEST(DriverCommandsE2E, TheVoiceScreenRecordsTheSoundFileFedAsTheMicrophone) {
    quorin::test_support::TempDir dir("quorin-e2e-mic");
    const std::filesystem::path file = dir.path() / "hello.wav";
    std::ofstream(file, std::ios::binary) << quorin::test_support::wav(1, 16000, std::vector<std::int16_t>(16000, 8000));
    DriverProcess app;
    ASSERT_TRUE(app.send("scene voice")["ok"]) << app.last_line();
    json fed = app.cmd({"mic", file.string()});
    ASSERT_TRUE(fed["ok"]) << app.last_line();
    EXPECT_DOUBLE_EQ(fed["seconds"].get<double>(), 1.0);
    ASSERT_TRUE(app.send("touch " + canvas_centre(app, "Record"))["ok"]);
    EXPECT_EQ(app.send("get Record")["image"]["sprite"], "Images/Stop") << app.last_line();
    app.send("wait 1");
    app.send("touch " + canvas_centre(app, "Record"));
    EXPECT_EQ(app.send("get Record")["image"]["sprite"], "Images/Record");
    EXPECT_FALSE(app.send("get Microphone_waring")["active"]);
    app.send("sounds");
    app.send("touch " + canvas_centre(app, "PlayBack"));
    EXPECT_TRUE(app.send("get Record")["audio"]["playing"]) << app.last_line();
    EXPECT_FALSE(app.cmd({"mic", (dir.path() / "missing.wav").string()})["ok"]);
}

TEST(DriverCommandsE2E, AShotIsThePictureOfTheScreenAtTheScreensSize) {
    quorin::test_support::TempDir dir("quorin-e2e-shot");
    DriverProcess app;
    ASSERT_TRUE(app.send("scene menu")["ok"]) << app.last_line();
    app.send("screen 1280 720");
    app.send("frame 2");
    const std::filesystem::path shot = dir.path() / "menu.png";
    json a = app.cmd({"shot", shot.string()});
    ASSERT_TRUE(a["ok"]) << app.last_line();
    const std::string png = file_bytes(shot);
    EXPECT_EQ(png_size(png), (std::pair<long, long>{1280, 720}));
    // A flat picture compresses to almost nothing; the menu's cards and texts do not.
    EXPECT_GT(png.size(), 20000u);
    // Kept for people to look at.
    std::filesystem::path kept = std::filesystem::path(QUORIN_APP).parent_path() / "artifacts" / "driver";
    std::filesystem::create_directories(kept);
    std::filesystem::copy_file(shot, kept / "menu.png", std::filesystem::copy_options::overwrite_existing);
    EXPECT_FALSE(app.cmd({"shot", (dir.path() / "no such folder" / "x.png").string()})["ok"]);
}

// Sizes beyond a real display get an error answer and leave the screen as it was.
TEST(DriverCommandsE2E, ScreenSizesBeyondARealDisplayAreRefused) {
    DriverProcess app;
    for (const char* size : {"8193 1080", "1920 8193", "16384 16384", "0 1080"}) {
        json refused = app.send(std::string("screen ") + size);
        EXPECT_FALSE(refused["ok"]) << size;
        EXPECT_EQ(refused["error"], "screen size out of range") << size;
    }
    EXPECT_TRUE(app.send("screen 8192 4608")["ok"]) << app.last_line();
}

TEST(DriverCommandsE2E, AScreenNarrowerThanTheCanvasIsLaidOutAndDrawnBetweenBars) {
    quorin::test_support::TempDir dir("quorin-e2e-letterbox");
    DriverProcess app;
    ASSERT_TRUE(app.send("scene information")["ok"]) << app.last_line();
    const std::string website = canvas_centre(app, "Website");  // canvas units, the same on any screen
    // A square window, narrower than 4:3: the scene gets its 4:3 part, the canvas fills it.
    json set = app.send("screen 800 800");
    ASSERT_TRUE(set["ok"]) << app.last_line();
    EXPECT_EQ(set["canvas"], json::array({800, 600}));
    json canvas = app.send("get Canvas")["screen_rect"];
    ASSERT_TRUE(canvas.is_array()) << app.last_line();
    EXPECT_EQ(canvas, json::array({0, 0, 800, 600}));
    EXPECT_EQ(app.send("touch " + website)["object"], "Website");
    const std::filesystem::path shot = dir.path() / "letterboxed.png";
    ASSERT_TRUE(app.cmd({"shot", shot.string()})["ok"]) << app.last_line();
    EXPECT_EQ(png_size(file_bytes(shot)), (std::pair<long, long>{800, 600}));
    // A 4:3 one is filled.
    EXPECT_EQ(app.send("screen 1024 768")["canvas"], json::array({1024, 768}));
}

TEST(DriverCommandsE2E, OpenedTellsTheSleepSettingTheSharesAndTheQuit) {
    quorin::test_support::TempDir dir("quorin-e2e-opened");
    DriverProcess app({"--data-dir", dir.path().string(), "--scene", "information"});
    json first = app.send("opened")["value"];
    EXPECT_EQ(first["sleep"], "system") << app.last_line();
    EXPECT_EQ(first["quit"], false);
    // The screenshot screen's button takes a picture and offers it to share, once a grown-up
    // has answered the gate.
    ASSERT_TRUE(app.send("scene screenshot")["ok"]) << app.last_line();
    app.send("wait 1");
    EXPECT_EQ(app.send("opened")["value"]["shares"], json::array()) << app.last_line();
    ASSERT_TRUE(app.send("touch " + canvas_centre(app, "TakeScreenshot"))["ok"]) << app.last_line();
    app.send("wait 1");
    EXPECT_EQ(app.send("opened")["value"]["shares"], json::array()) << "asked first";
    ASSERT_TRUE(answer_question(app)) << app.last_line();
    app.send("wait 1");
    json shared = app.send("opened")["value"]["shares"];
    ASSERT_EQ(shared.size(), 1u) << app.last_line();
    ASSERT_EQ(shared[0].size(), 1u) << shared.dump();
    EXPECT_TRUE(std::filesystem::exists(shared[0][0].get<std::string>())) << shared.dump();
    EXPECT_EQ(app.send("opened")["value"]["shares"], json::array()) << "each share is told once";
    // The menu keeps the screen awake; the quit card behind its grown-ups' gate asks the
    // platform to quit.
    ASSERT_TRUE(app.send("scene menu")["ok"]) << app.last_line();
    EXPECT_EQ(app.send("opened")["value"]["sleep"], "never") << app.last_line();
    ASSERT_TRUE(open_grown_ups(app)) << app.last_line();
    ASSERT_TRUE(app.send("touch " + canvas_centre(app, "quit"))["ok"]) << app.last_line();
    EXPECT_EQ(app.send("opened")["value"]["quit"], true) << app.last_line();
}
