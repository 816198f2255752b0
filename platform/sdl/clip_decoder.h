#pragma once
#include <filesystem>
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

// Converts interleaved float samples between channel counts and rates.
bool convert(const std::vector<float>& in, int in_channels, int in_rate, int channels, int rate,
             DecodedAudio& out, std::string& error);

}  // namespace quorin::sdl
