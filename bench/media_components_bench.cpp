// SPDX-License-Identifier: Apache-2.0
// Song start latency: from the child's tap (MusicPlay.StartAudio) to the first audible samples
// leaving the mixer, for a song played the first time (decoded from its OGG file) and again
// (decoded samples kept). Mixed in device-sized blocks of 1024 frames, as the audio thread does.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "app/scene_list.h"
#include "media/music_play.h"
#include "platform/sdl/clip_decoder.h"
#include "platform/sdl/sdl_mixer.h"
#include "platform/testing/harness.h"
#include "tests/support/app_harness.h"

namespace {

using namespace quorin;

constexpr std::size_t kBlock = 1024;

// Mixes blocks at the pace of a 44100 Hz device until one holds sound; seconds from `start`.
// (Faster than real time, a song still decoding would be over before it was heard.)
double until_audible(sdl::SdlMixer& mixer, std::chrono::steady_clock::time_point start) {
    std::vector<float> block(kBlock * 2);
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(static_cast<double>(kBlock) / 44100));
    auto next = start;
    for (;;) {
        std::this_thread::sleep_until(next);
        mixer.mix(block.data(), kBlock);
        next += period;
        if (std::any_of(block.begin(), block.end(), [](float s) { return s != 0.0f; })) break;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_SongStartLatency(benchmark::State& state) {
    const bool first_play = state.range(0) == 0;
    quorin::test_support::AppHarness h;
    h.load("songs");
    auto mixer = std::make_unique<sdl::SdlMixer>(h.engine(), sdl::SdlMixer::Format{44100, 2});
    auto& player = h.get<media::MusicPlay>("MusicPlay");
    // A song may open with a moment of silence; that is the song, not latency.
    std::vector<double> lead;
    for (const auto& clip : player.clipNames) {
        sdl::DecodedAudio a;
        std::string error;
        sdl::decode_file(clip->file, 2, 44100, a, error);
        auto first = std::find_if(a.samples.begin(), a.samples.end(), [](float v) { return v != 0.0f; });
        lead.push_back(static_cast<double>((first - a.samples.begin()) / 2) / 44100);
    }
    int song = 0;
    for (auto _ : state) {
        if (first_play) {
            state.PauseTiming();
            mixer.reset();  // its decoded songs go with it
            mixer = std::make_unique<sdl::SdlMixer>(h.engine(), sdl::SdlMixer::Format{44100, 2});
            state.ResumeTiming();
        }
        auto start = std::chrono::steady_clock::now();
        player.StartAudio(song);
        state.SetIterationTime(std::max(0.0, until_audible(*mixer, start) - lead[static_cast<std::size_t>(song)]));
        song = (song + 1) % 5;
    }
    mixer.reset();
    state.SetLabel(first_play ? "first play (decode)" : "played before");
}
BENCHMARK(BM_SongStartLatency)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
