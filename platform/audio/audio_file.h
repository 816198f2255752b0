// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace quorin {

// A sound file (WAV or OGG Vorbis) open for reading as interleaved float samples in [-1, 1],
// piece by piece. A file that is missing, malformed or of another kind does not open.
class AudioFileReader {
public:
    explicit AudioFileReader(const std::filesystem::path& file);
    ~AudioFileReader();
    AudioFileReader(const AudioFileReader&) = delete;
    AudioFileReader& operator=(const AudioFileReader&) = delete;

    bool is_open() const { return file_ != nullptr; }
    const std::string& error() const { return error_; }  // why it did not open, or why a read failed
    int channels() const { return channels_; }
    int rate() const { return rate_; }
    std::int64_t frames() const { return frames_; }  // in the whole file
    double length() const { return rate_ > 0 ? static_cast<double>(frames_) / rate_ : 0; }

    // Reads up to `frames` frames into `out` (room for frames x channels floats): the number
    // read, 0 at the end, -1 when the data is damaged (see error()).
    std::int64_t read(float* out, std::size_t frames);

private:
    void* file_ = nullptr;  // the decoder's handle: libsndfile's, or libvorbisfile's in the browser
    std::string error_;
    int channels_ = 0;
    int rate_ = 0;
    std::int64_t frames_ = 0;
};

}  // namespace quorin
