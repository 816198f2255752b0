// SPDX-License-Identifier: Apache-2.0
#include "platform/audio/audio_file.h"

#include <sndfile.h>

namespace quorin {

namespace {
// Decodes a sound file through libsndfile, from an open in the constructor, through sequential
// read() calls, to the close in the destructor, with error_ keeping the reason for a failure.
SNDFILE* handle(void* file) { return static_cast<SNDFILE*>(file); }
}  // namespace

AudioFileReader::AudioFileReader(const std::filesystem::path& file) {
    SF_INFO info{};
    file_ = sf_open(file.c_str(), SFM_READ, &info);
    if (!file_) {
        // A failed open leaves no handle, so the reason is asked for with a null one.
        error_ = sf_strerror(nullptr);
        return;
    }
    if (info.channels <= 0 || info.samplerate <= 0 || info.frames < 0) {
        error_ = "bad sample format";
        sf_close(handle(file_));
        file_ = nullptr;
        return;
    }
    channels_ = info.channels;
    rate_ = info.samplerate;
    frames_ = info.frames;
}

AudioFileReader::~AudioFileReader() {
    if (file_) sf_close(handle(file_));
}

std::int64_t AudioFileReader::read(float* out, std::size_t frames) {
    if (!file_) return -1;
    const sf_count_t n = sf_readf_float(handle(file_), out, static_cast<sf_count_t>(frames));
    if (n > 0) return n;
    // No frames can mean the end or a decoding error; the handle's error state tells them apart.
    if (sf_error(handle(file_)) != SF_ERR_NO_ERROR) {
        error_ = sf_strerror(handle(file_));
        return -1;
    }
    return 0;
}

}  // namespace quorin
