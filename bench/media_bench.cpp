// SPDX-License-Identifier: Apache-2.0
// Media speed: encoding a 1920x1080 30 fps screen recording and decoding a clip, as multiples
// of real time ("x_realtime": seconds of media per second of wall time). For the two-core
// figure run the program under `taskset -c 0,1`.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/media/media_reader.h"
#include "platform/media/recorder.h"
#include "platform/media/video_decoder.h"

namespace {

using namespace quorin;

// Measures how fast 3 s clips are encoded, decoded and played back, and how soon a newly opened
// clip yields a frame. The pictures are drawn once and kept; record_clip feeds them with a tone to
// the recorder, either as the timed work itself or to make the one clip that the three reading
// benchmarks share. All output goes into one scratch directory made on first use, which main
// removes after the last benchmark.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kRate = 48000;
constexpr double kSeconds = 3.0;

std::string scratch_dir() {
    static std::string dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorin-bench-XXXXXX");
        std::vector<char> name(pattern.begin(), pattern.end());
        // mkdtemp writes the chosen name over the X's in place, so it needs a writable buffer that
        // ends in a null.
        name.push_back('\0');
        return std::string(mkdtemp(name.data()));
    }();
    return dir;
}

// A screen-like picture: flat panels with a moving block and a gradient band.
std::vector<uint8_t> screen(int t) {
    std::vector<uint8_t> rgba(size_t(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            uint8_t* p = &rgba[(size_t(y) * kWidth + x) * 4];
            bool block = std::abs(x - (200 + t * 12) % kWidth) < 150 && std::abs(y - 540) < 150;
            // The band covers rows 801 to 899. Its colours wrap at 256 through the casts, so row
            // 801 gives a green of 33.
            bool band = y > 800 && y < 900;
            p[0] = block ? 250 : band ? uint8_t(x + t * 4) : 40;
            p[1] = block ? 200 : band ? uint8_t(y) : uint8_t(90 + (x / 480) * 30);
            p[2] = block ? 30 : band ? uint8_t(x / 8) : 160;
            p[3] = 255;
        }
    }
    return rgba;
}

// Thirty full pictures take about 249 MB, so they are drawn on the first call and then shared.
// Over 30 pictures the block's centre goes from x = 200 to 548, then jumps back when the sequence
// repeats.
const std::vector<std::vector<uint8_t>>& screens() {
    static std::vector<std::vector<uint8_t>> pictures = [] {
        std::vector<std::vector<uint8_t>> v;
        for (int t = 0; t < 30; ++t) v.push_back(screen(t));
        return v;
    }();
    return pictures;
}

// Records kSeconds of pictures and stereo sound on a virtual clock, every frame kept.
RecordingResult record_clip(const std::string& path, const std::string& preset) {
    RecorderSettings settings = RecorderSettings::mp4(kWidth, kHeight, kRate, 2);
    settings.x264_preset = preset;
    // Frames are handed over with no pacing, faster than a real screen would give them, so the
    // recorder has to hold the caller back for all 90 to be encoded.
    settings.block_when_behind = true;
    Recorder recorder;
    recorder.start(path, settings);
    // 1600 is kRate / 30, the stereo sample pairs that last one video frame. It must change
    // together with kRate or the frame rate, or sound and picture drift apart.
    std::vector<float> tone(1600 * 2);
    int frames = int(kSeconds * 30);
    for (int i = 0; i < frames; ++i) {
        // Multiplying before dividing keeps rounding from adding up: frame 1 is at 33,333,333 ns
        // and frame 30 at exactly 1,000,000,000 ns.
        int64_t ts = int64_t(i) * 1'000'000'000 / 30;
        // The phase runs on from the sample count of the whole clip, so the tone, about 440 Hz at
        // 48000 Hz, has no click between blocks.
        for (size_t s = 0; s < 1600; ++s)
            tone[2 * s] = tone[2 * s + 1] = float(0.3 * std::sin(0.0576 * double(i * 1600 + s)));
        recorder.commit_samples(tone.data(), 1600, ts);
        const auto& picture = screens()[size_t(i) % screens().size()];
        recorder.commit_frame(picture.data(), kWidth, kHeight, kWidth * 4, ts);
    }
    recorder.stop();
    // The result is read only after this wait, so the time of record_clip includes finishing the
    // file.
    recorder.wait();
    return recorder.result();
}

const char* const kPresets[] = {"veryfast", "superfast", "ultrafast"};

void BM_Encode1080p30(benchmark::State& state) {
    const std::string preset = kPresets[state.range(0)];
    state.SetLabel(preset);
    // Draws the pictures before the timed loop; otherwise the first iteration would pay for them.
    screens();
    std::string path = scratch_dir() + "/encode.mp4";
    for (auto _ : state) {
        RecordingResult result = record_clip(path, preset);
        if (!result.ok) state.SkipWithError(result.error.c_str());
    }
    // A rate counter is divided by the elapsed time, which UseRealTime makes wall time: 2
    // iterations in 4 s give 2 * 3 / 4 = 1.5.
    state.counters["x_realtime"] =
        benchmark::Counter(kSeconds * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Encode1080p30)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->MinTime(3.0);

const std::string& decode_clip() {
    static std::string path = [] {
        std::string p = scratch_dir() + "/decode.mp4";
        record_clip(p, "ultrafast");
        return p;
    }();
    return path;
}

void BM_Decode1080p30(benchmark::State& state) {
    const std::string& path = decode_clip();
    for (auto _ : state) {
        MediaReader reader;
        if (!reader.open(path)) state.SkipWithError(reader.error().c_str());
        VideoFrame video;
        AudioChunk audio;
        // Reading is the whole job, so the body is empty and nothing waits for a frame's time.
        while (reader.read(video, audio) != MediaReader::Item::End) {
        }
    }
    state.counters["x_realtime"] =
        benchmark::Counter(kSeconds * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Decode1080p30)->Unit(benchmark::kMillisecond)->UseRealTime();

// The player's path: background decoding, the main loop taking each frame as soon as it is due.
void BM_PlayBack1080p30(benchmark::State& state) {
    const std::string& path = decode_clip();
    std::vector<float> sound(1024 * 2);
    for (auto _ : state) {
        VideoDecoder decoder;
        if (!decoder.open(path)) state.SkipWithError(decoder.error().c_str());
        while (!decoder.end_reached()) {
            // A clock far past the clip's 3 s makes every frame due at once, so the loop measures
            // decoding and hand-over, not playing time.
            if (auto f = decoder.poll(1e9)) benchmark::DoNotOptimize(f->rgba.data());
            decoder.read_audio(sound.data(), 1024);
        }
    }
    state.counters["x_realtime"] =
        benchmark::Counter(kSeconds * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayBack1080p30)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opening a clip until its first frame is ready to show.
void BM_OpenToFirstFrame(benchmark::State& state) {
    const std::string& path = decode_clip();
    for (auto _ : state) {
        VideoDecoder decoder;
        decoder.open(path);
        // Spins without sleeping, so no sleep interval is added to the latency. The clip's first
        // picture is stamped 0, so it is due at clock 0.0.
        while (!decoder.poll(0.0)) {
        }
    }
}
BENCHMARK(BM_OpenToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Runs after all benchmarks, since the shared clip must last until then. If a filter left the
    // directory unused, this call makes it and removes it again.
    std::filesystem::remove_all(scratch_dir());
    return 0;
}
