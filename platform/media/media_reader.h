// SPDX-License-Identifier: Apache-2.0
#pragma once
// MediaReader: the synchronous core of video playback. It opens a local media file (MP4 with
// H.264 and AAC, or anything else FFmpeg reads), and hands out its video frames as RGBA pictures
// and its first audio track as interleaved float samples in a format chosen by the caller.
//
// It runs on whatever thread calls it and never starts threads of its own; VideoDecoder runs one
// of these on a background thread for the players. Use it directly where blocking is fine
// (tools, tests, benchmarks, reading back a picture).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quorin {

// The sample format delivered to the audio mixer: interleaved 32-bit floats.
struct AudioFormat {
    int sample_rate = 48000;
    int channels = 2;
};

// What a file holds, read once when it is opened.
struct VideoInfo {
    int width = 0;
    int height = 0;
    int frame_rate_num = 0;  // frame rate as a fraction, 30/1 or 30000/1001
    int frame_rate_den = 1;
    int64_t frame_count = 0;  // from the container's index, else estimated from the duration
    double duration = 0;      // seconds
    bool has_audio = false;   // the file has an audio track 0
    int audio_sample_rate = 0;  // of the file's track, before conversion
    int audio_channels = 0;

    double frame_rate() const {
        return frame_rate_den > 0 ? double(frame_rate_num) / frame_rate_den : 0.0;
    }
};

// One decoded picture: rows top-down, 4 bytes per pixel (R, G, B, A), no padding.
struct VideoFrame {
    int64_t index = 0;  // 0 for the clip's first frame
    double time = 0;    // index / frame rate, seconds from the clip's start
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// A run of decoded audio in the reader's AudioFormat.
struct AudioChunk {
    double time = 0;              // seconds from the clip's start of the first sample
    std::vector<float> samples;   // interleaved, samples.size() / channels frames
};

class MediaReader {
public:
    MediaReader();
    ~MediaReader();
    MediaReader(const MediaReader&) = delete;
    MediaReader& operator=(const MediaReader&) = delete;

    // Opens `path` (a local file; nothing in the name is read as a protocol). Audio is converted
    // to `audio`. False when the file is missing, unreadable, corrupt or has no video; error()
    // then says which and why. Opening again closes the previous file first.
    bool open(const std::string& path, const AudioFormat& audio = {});
    void close();
    bool is_open() const;
    const std::string& error() const;
    const VideoInfo& info() const;

    enum class Item { Video, Audio, End };
    // Decodes until the next video frame (into `video`) or audio chunk (into `audio`) is ready.
    // End once the file is exhausted (a truncated or damaged tail ends the clip early rather
    // than failing it; undecodable packets are skipped). The buffers are reused between calls.
    Item read(VideoFrame& video, AudioChunk& audio);

    // Positions the reader so that the next video frame is `frame` (clamped into the clip) and
    // the next audio starts at that frame's time. Accurate to the frame: it decodes forward from
    // the key frame before the target and drops what comes before it.
    bool seek(int64_t frame);

    // Audio track 0 on or off. Off skips its packets without decoding them.
    void set_audio_enabled(bool on);
    bool audio_enabled() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace quorin
