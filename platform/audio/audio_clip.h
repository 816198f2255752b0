// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace quorin {

class Resources;

// A sound by resource path. Length and format come from the file's header; the samples are
// decoded by the mixer when it first plays the clip, or filled in directly (recordings).
struct AudioClip {
    std::string name;  // "A", "click", "very good", ...
    std::filesystem::path file;
    double length = 0;  // seconds
    int channels = 1;
    int frequency = 44100;
    // Interleaved samples for clips made in memory (microphone recordings); empty otherwise.
    std::vector<float> samples = {};
};
using AudioClipRef = std::shared_ptr<AudioClip>;

// Reads the format and length of a WAV or OGG Vorbis file; false when it is neither.
bool read_clip_info(const std::filesystem::path& file, AudioClip& clip);

// Loads "Sounds/<name>" (or any resource path) as a clip; a silent clip of that name when the
// file is missing (logged once by the resources).
AudioClipRef load_clip(Resources& resources, const std::string& path, const std::string& name = {});

}  // namespace quorin
