// SPDX-License-Identifier: Apache-2.0
#pragma once
// Doubles for the media tests: a screen that "draws" a small picture every frame and writes
// screenshots, a microphone that hears a tone on the loop's clock, a mixer without a device,
// and ffprobe's view of a written file.
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/microphone.h"
#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/testing/harness.h"
#include "tests/support/temp_dir.h"

namespace quorin::testing {

// Every frame step, a 64 x 36 picture whose colour changes with the frame goes to the frame tap
// (as the window does after drawing); screenshots are written as PNG files.
class FakeScreen : public Screen {
public:
    explicit FakeScreen(Engine& engine);
    void capture_screenshot(std::filesystem::path file, ScreenshotDone done = {}) override;
    void draw();  // once a frame
    int frames_drawn = 0;
    bool fail_screenshots = false;

private:
    Engine& engine_;
    std::vector<std::uint8_t> pixels_;
};

// A microphone named "Test microphone" that hears a 440 Hz tone, delivered in blocks that
// follow the loop's clock; `caps` are what it reports as its rate range.
class FakeMicrophone : public Microphone {
public:
    explicit FakeMicrophone(Engine& engine, int min_rate = 0, int max_rate = 0, bool present = true);
    std::vector<std::string> devices() const override;
    bool device_caps(const std::string& device, int& min_freq, int& max_freq) const override;
    void feed() override;
    int opened_rate = 0;
    std::int64_t delivered = 0;  // frames pushed while open

protected:
    bool open_capture(const std::string& device, int frequency, std::string& error) override;
    void close_capture() override { open_ = false; }

private:
    Engine& engine_;
    int min_, max_;
    bool present_;
    bool open_ = false;
    double started_ = 0;
};

// Test scaffolding around a harness: a temporary data directory, the virtual recording clock,
// the fake screen and microphone, a mixer without a device mixed on the loop's clock, and the
// share sheet double.
struct MediaRig {
    explicit MediaRig(std::vector<SceneEntry> list, bool with_microphone = true, int mic_max_rate = 0);
    ~MediaRig();
    test_support::TempDir temp{"quorin-media"};  // outlives the harness
    std::filesystem::path data_dir = temp.path();
    // Made by the harness's modules as the engine starts.
    std::shared_ptr<FakeScreen> screen;
    std::shared_ptr<FakeMicrophone> mic;
    std::unique_ptr<class MixerHolder> mixer;
    Harness harness;
    std::vector<std::string> log();  // taken since the last call
    std::vector<std::vector<std::string>> shared() const;
    std::string saved() const { return data_dir.string() + "/Quorinvideo.mp4"; }
};

// ffprobe -show_streams -show_format as JSON; null when ffprobe fails.
nlohmann::json probe(const std::string& file);
// The first stream of that codec_type, or null.
nlohmann::json stream_of(const nlohmann::json& probed, const std::string& type);
double seconds_of(const nlohmann::json& j, const char* key);

}  // namespace quorin::testing
