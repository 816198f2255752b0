// SPDX-License-Identifier: Apache-2.0
// The five media screens in the real window under their own X server, used with the mouse from
// outside the process: a screen recording made there has picture and sound, the screenshot
// screen writes a real PNG, and every screen is kept as a screenshot in
// <build>/artifacts/media/ for people to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "app_window.h"
#include "driver_process.h"
#include "grown_ups_gate.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace window_test;

namespace {
const fs::path kArtifacts = fs::path(QUORIN_APP).parent_path() / "artifacts" / "media";

// Where the driver places the objects of a scene, as window pixels.
std::map<std::string, std::pair<int, int>> places(const std::string& scene, std::initializer_list<std::string> names) {
    DriverProcess d({"--scene", scene});
    std::map<std::string, std::pair<int, int>> at;
    for (const std::string& n : names) {
        json g = d.cmd({"get", n});
        EXPECT_TRUE(g.value("ok", false)) << d.last_line();
        if (g.value("ok", false))
            at[n] = AppWindow::pixel(g["position"][0].get<double>(), g["position"][1].get<double>());
    }
    return at;
}

// Where the digits that answer the gate on `button` are, in the order to tap them: the window
// app runs with the same seed, so it asks the same question.
std::vector<std::pair<int, int>> gate_answer(const std::string& scene, const std::string& button) {
    DriverProcess d({"--seed", "3", "--scene", scene});
    d.cmd({"tap", button});
    std::vector<std::pair<int, int>> at;
    for (int digit : gate_digits(d.cmd({"get", "Prompt"})["text"]["text"])) {
        json g = d.cmd({"get", "Digit" + std::to_string(digit)});
        at.push_back(AppWindow::pixel(g["position"][0].get<double>(), g["position"][1].get<double>()));
    }
    EXPECT_EQ(at.size(), 3u) << d.last_line();
    return at;
}

std::vector<unsigned char> head_of(const fs::path& file, std::size_t n) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes(n);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(n));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// A statistic of a picture's grey levels, 0 to 1 ("mean", "standard_deviation").
double grey(const fs::path& file, const std::string& statistic) {
    return std::atof(
        output_of("convert '" + file.string() + "' -colorspace Gray -format '%[fx:" + statistic + "]' info:").c_str());
}

// "codec_name,codec_type" of every stream of a file, by ffprobe.
std::string streams_of(const fs::path& file) {
    return output_of("ffprobe -v error -show_entries stream=codec_type,codec_name -of csv=p=0:nk=1 '" + file.string() +
                     "' 2>/dev/null");
}

struct MediaWindowE2E : ::testing::Test {
    std::unique_ptr<AppWindow> w;
    fs::path data;

    void SetUp() override {
        if (std::string why = AppWindow::missing_programs(); !why.empty()) GTEST_SKIP() << why;
        if (!have("ffprobe") || !have("ffmpeg")) GTEST_SKIP() << "ffmpeg is not installed";
        w = std::make_unique<AppWindow>();
        ASSERT_TRUE(w->has_display()) << "Xvfb did not start";
        fs::create_directories(kArtifacts);
        data = fs::temp_directory_path() / ("quorin-media-window-" + std::to_string(getpid()));
        fs::create_directories(data);
        // The mixer runs on the clock of a sound card that writes to a file.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (data / "speaker.raw").c_str(), 1);
    }
    void TearDown() override {
        w.reset();
        if (!data.empty()) fs::remove_all(data);
    }
    void open(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(w->start(QUORIN_APP, {"--seed", "3", "--data-dir", data.string(), "--scene", scene},
                             kArtifacts / (scene + ".log"), error))
            << error;
        sleep(0.5);
    }
    fs::path shot(const std::string& name) {
        fs::path file = kArtifacts / (name + ".png");
        EXPECT_TRUE(AppWindow::shot(file)) << file;
        return file;
    }
    // Clicks, lets the screen answer for that many seconds, then keeps what it shows.
    fs::path click_then_shot(std::pair<int, int> at, double seconds, const std::string& name) {
        w->click(at);
        sleep(seconds);
        return shot(name);
    }
    static void sleep(double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }
};
}  // namespace

TEST_F(MediaWindowE2E, ARecordingMadeInTheWindowHasPictureAndSound) {
    auto at = places("recording", {"WithSound", "Stop"});
    open("recording");
    shot("recording_1_idle");
    click_then_shot(at["WithSound"], 2.2, "recording_2_while_recording");  // the light blinks: one of two shows it
    sleep(0.5);
    shot("recording_2_while_recording_b");
    w->click(at["Stop"]);
    const fs::path saved = data / "Quorinvideo.mp4";
    ASSERT_TRUE(wait_for([&] { return fs::exists(saved); }, 20)) << "no recording was saved";
    sleep(0.5);
    shot("recording_3_saved");

    const std::string streams = streams_of(saved);
    EXPECT_NE(streams.find("h264,video"), std::string::npos) << streams;
    EXPECT_NE(streams.find("aac,audio"), std::string::npos) << streams;
    // A frame from the middle shows the screen, not one flat colour.
    const fs::path frame = data / "frame.png";
    output_of("ffmpeg -nostdin -loglevel error -y -ss 1 -i '" + saved.string() + "' -frames:v 1 '" + frame.string() +
              "'");
    ASSERT_TRUE(fs::exists(frame));
    EXPECT_GT(grey(frame, "standard_deviation"), 0.05) << "the recorded frame is all one colour";
    // The song was playing: the sound is no silence.
    const std::string volume =
        output_of("ffmpeg -nostdin -i '" + saved.string() + "' -af volumedetect -vn -f null - 2>&1 | grep max_volume");
    const auto pos = volume.find("max_volume:");
    ASSERT_NE(pos, std::string::npos) << volume;
    EXPECT_GT(std::atof(volume.c_str() + pos + 11), -40.0) << volume;
}

TEST_F(MediaWindowE2E, TheScreenshotScreenWritesARealPngWithoutTheFlash) {
    auto at = places("screenshot", {"TakeScreenshot"});
    open("screenshot");
    const fs::path file = data / "Screenshot.png", first = data / "first.png";
    ASSERT_TRUE(wait_for([&] { return fs::exists(file); }, 10)) << "the screen takes a picture when it opens";
    fs::rename(file, first);
    w->click(at["TakeScreenshot"]);
    sleep(0.5);
    shot("screenshot_gate");
    EXPECT_FALSE(fs::exists(file)) << "a grown-up answers the gate first";
    for (auto digit : gate_answer("screenshot", "TakeScreenshot")) w->click(digit);
    shot("screenshot_flash");
    ASSERT_TRUE(wait_for([&] { return fs::exists(file); }, 10)) << "Take a picture wrote no file";
    EXPECT_EQ(head_of(file, 4), (std::vector<unsigned char>{0x89, 'P', 'N', 'G'}));
    // The picture shows the screen as it was before the flash: as bright as the first one.
    EXPECT_NEAR(grey(file, "mean"), grey(first, "mean"), 0.03) << "the flash is in the picture";
}

TEST_F(MediaWindowE2E, TheFiveMediaScreensAsAChildSeesThem) {
    {
        auto at = places("songs", {"PlayPause", "Next"});
        open("songs");
        shot("songs_1_open");
        click_then_shot(at["PlayPause"], 0.5, "songs_2_first_song");
        for (int i = 0; i < 4; ++i) w->click(at["Next"]);
        sleep(0.5);
        shot("songs_3_last_song");
    }
    {
        auto at = places("videos", {"Clip1"});
        open("videos");
        shot("videos_1_open");
        click_then_shot(at["Clip1"], 1.5, "videos_2_playing");
    }
    open("voice");
    shot("voice");
    open("screenshot");
    shot("screenshot");
    open("recording");
    sleep(1.5);  // the camera status shows after the preview's look for a camera
    fs::path recording = shot("recording");
    EXPECT_TRUE(fs::exists(recording));
}
