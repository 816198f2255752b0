// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace quorin::sdl {

// Decoded samples of a clip in the mixer's format: interleaved floats.
struct DecodedAudio {
    std::vector<float> samples;
    int channels = 0;
    int rate = 0;
    std::size_t frames() const { return channels ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

// Decodes a WAV or OGG Vorbis file into `channels` x `rate`. False with a reason in `error` when
// the file cannot be read or decoded.
bool decode_file(const std::filesystem::path& file, int channels, int rate, DecodedAudio& out, std::string& error);

// The same, playable while it runs: the file is decoded in pieces into `out`, whose sample
// buffer is sized once before the first `decoded(frames)` call and never moves afterwards, so
// another thread may read the first `frames` frames as soon as they are announced. A long song
// thus starts after its first piece rather than after the whole file.
bool decode_file_progressively(const std::filesystem::path& file, int channels, int rate, DecodedAudio& out,
                               std::string& error, const std::function<void(std::size_t frames)>& decoded);

// Converts interleaved float samples between channel counts and rates.
bool convert(const std::vector<float>& in, int in_channels, int in_rate, int channels, int rate,
             DecodedAudio& out, std::string& error);

}  // namespace quorin::sdl
