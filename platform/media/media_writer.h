// SPDX-License-Identifier: Apache-2.0
#pragma once
// MediaWriter: encodes and writes one MP4 or WAV file, synchronously, on the caller's thread.
// Recorder runs one on its worker thread and adds the clock, the queue and the safe file
// replacement; use Recorder unless blocking the caller is fine.
//
// MP4 video is H.264 (the encoder of the installed FFmpeg, else MPEG-4 part 2), fed RGBA
// pictures of any size (scaled to the file's size); audio is AAC in MP4 and 16-bit PCM in WAV,
// fed interleaved floats (values beyond +-1 are clipped).

#include <cstdint>
#include <memory>
#include <string>

#include "platform/media/recorder_settings.h"

namespace quorin {

class MediaWriter {
public:
    MediaWriter();
    ~MediaWriter();  // a file never finished is closed as it is
    MediaWriter(const MediaWriter&) = delete;
    MediaWriter& operator=(const MediaWriter&) = delete;

    // Creates (or truncates) `path` and writes the header. False with error() for bad settings,
    // a missing encoder or a file that cannot be written.
    bool open(const std::string& path, const RecorderSettings& settings);

    // One picture shown from `pts` (in frames of the file's frame rate; strictly increasing)
    // until the next one. Up to a second of skipped slots repeat the previous picture, so the
    // frame rate stays constant.
    bool write_video(const uint8_t* rgba, int width, int height, int stride, int64_t pts);
    // Audio appended after what was written before.
    bool write_audio(const float* samples, int64_t frames);
    bool write_silence(int64_t frames);
    int64_t audio_frames_written() const;

    // Flushes the encoders and completes the file. False with error() when anything failed to
    // reach the disk (full disk, size limit, I/O error).
    bool finish();
    // Closes without completing; the file is left unusable (the caller removes it).
    void abort();

    const std::string& error() const;
    std::string video_codec_name() const;  // "h264" or "mpeg4"; empty without video

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool open_file(const std::string& path, const RecorderSettings& settings);
};

}  // namespace quorin
