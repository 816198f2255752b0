// SPDX-License-Identifier: Apache-2.0
#pragma once
// Helpers of the media tests: temporary folders, child processes (ffmpeg makes the fixtures,
// ffprobe judges the written files) and synthetic pictures and sounds.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace quorin::media_test {

namespace fs = std::filesystem;

using test_support::TempDir;

struct ProcessResult {
    int exit_code = -1;
    std::string out;
};
// Runs argv[0] (looked up in PATH) with no shell; stdout is captured, stderr passes through.
ProcessResult run_process(const std::vector<std::string>& argv);

// ffmpeg -y -v error <args...>; fails the test when ffmpeg fails.
void run_ffmpeg(const std::vector<std::string>& args);

// ffprobe's streams and format of a file, as JSON.
nlohmann::json probe(const std::string& path);
const nlohmann::json* stream_of(const nlohmann::json& probed, const std::string& type);
double as_number(const nlohmann::json& value);  // ffprobe gives numbers as text
double rate_of(const std::string& fraction);   // "30/1" -> 30
std::vector<double> key_frame_times(const std::string& path);

// A 2 s clip: 1 s red then 1 s blue, 320 x 240 at 30 fps, H.264 with a key frame every 10
// frames and reordered frames, and a 440 Hz mono AAC tone at 44100 Hz.
void make_red_blue_clip(const std::string& path);

// A picture whose content changes with `seed`; moving gradients, or noise when `noise`.
std::vector<uint8_t> make_picture(int width, int height, int seed, bool noise = false);
// `frames` interleaved samples of a sine, starting at sample `first`.
std::vector<float> make_tone(int64_t first, int frames, int rate, int channels,
                             double frequency = 440.0);

struct Rgb {
    int r, g, b;
};
Rgb centre_colour(const std::vector<uint8_t>& rgba, int width, int height);

}  // namespace quorin::media_test

#include "platform/media/recorder.h"

namespace quorin::media_test {

// A take fed to a recorder on a virtual clock: pictures at `frame_rate` per second and audio
// in buffers of 1024 frames from `audio_start` on, for `seconds`.
struct Take {
    double seconds = 1.0;
    int frame_rate = 30;
    int picture_width = 0;  // 0: the recording's own size
    int picture_height = 0;
    bool noise = false;
    double audio_start = 0;
};
// Starts, feeds (never dropping a frame), stops and waits; the test fails if start or a
// commit is refused.
RecordingResult record(Recorder& recorder, const std::string& path,
                       const RecorderSettings& settings, const Take& take = {});

}  // namespace quorin::media_test
