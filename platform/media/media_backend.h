// SPDX-License-Identifier: Apache-2.0
#pragma once
// The media library's FFmpeg side, reached only through these interfaces. Its code lives in a
// module (libquorin_ffmpeg.so beside the executable) that is opened on first use, so the app
// starts without loading FFmpeg: a video that plays or a recording that starts loads it.
//
//   auto decoder = make_video_decoder(format);  // null without the module
//   auto recorder = make_recorder();
//
// QUORIN_FFMPEG_MODULE names another module file (tests, installs elsewhere).

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/media/media_reader.h"
#include "platform/media/recorder_settings.h"

namespace quorin {

// A clip decoded in the background for a player; VideoDecoder documents each call.
class VideoSource {
public:
    virtual ~VideoSource() = default;
    virtual bool open(const std::string& path) = 0;
    virtual void close() = 0;
    virtual bool is_open() const = 0;
    virtual std::string error() const = 0;
    virtual const VideoInfo& info() const = 0;
    int64_t frame_count() const { return info().frame_count; }
    double frame_rate() const { return info().frame_rate(); }
    int width() const { return info().width; }
    int height() const { return info().height; }
    virtual double frame_time(int64_t frame) const = 0;
    virtual std::shared_ptr<const VideoFrame> poll(double play_time) = 0;
    virtual void set_lockstep(bool on) = 0;
    virtual int64_t current_frame() const = 0;
    virtual void seek(int64_t frame) = 0;
    virtual bool end_reached() const = 0;
    virtual void set_audio_enabled(bool on) = 0;
    virtual bool audio_enabled() const = 0;
    virtual size_t read_audio(float* out, size_t frames) = 0;
};

struct RecordingResult {
    bool ok = false;
    std::string path;   // the written file, when ok
    std::string error;  // what went wrong, when not ok
};

// A recording fed from the main loop; Recorder documents each call.
class RecordingSink {
public:
    enum class State {
        Idle,       // nothing started yet
        Recording,  // after start()
        Finishing,  // after stop() or cancel(), until the file is complete (or given up)
        Finished,   // result() holds the outcome; start() may begin a new recording
    };

    virtual ~RecordingSink() = default;
    virtual bool start(const std::string& path, const RecorderSettings& settings) = 0;
    virtual bool commit_frame(const uint8_t* rgba, int width, int height, int stride,
                              int64_t timestamp_ns) = 0;
    virtual bool commit_samples(const float* samples, int frames, int64_t timestamp_ns) = 0;
    virtual bool stop() = 0;
    virtual void cancel() = 0;
    virtual State state() const = 0;
    bool finished() const { return state() == State::Finished; }
    virtual RecordingResult result() const = 0;
    virtual bool wait(std::chrono::milliseconds timeout = std::chrono::minutes(10)) const = 0;
    virtual std::string error() const = 0;
    virtual int64_t dropped_frames() const = 0;
    virtual std::string video_codec() const = 0;
};

// What the module hands out. One instance lives in the module for the life of the process.
class MediaBackend {
public:
    virtual ~MediaBackend() = default;
    virtual std::unique_ptr<VideoSource> make_video_decoder(AudioFormat audio, int queue_frames) = 0;
    virtual std::unique_ptr<RecordingSink> make_recorder() = 0;
};

// The module's backend, loaded on the first call; null when it cannot be loaded, with the
// reason in media_backend_error(). Thread-safe; a failed load is not retried.
MediaBackend* media_backend();
std::string media_backend_error();

// Loads the module at `path` (no caching; for tests and media_backend()). Null with `error`.
MediaBackend* load_media_backend(const std::string& path, std::string& error);

// Where media_backend() looks: $QUORIN_FFMPEG_MODULE, else module_path()'s places.
std::string media_module_path();

// Null when the module is missing: the caller logs media_backend_error() and carries on
// without video or recording.
std::unique_ptr<VideoSource> make_video_decoder(AudioFormat audio = {}, int queue_frames = 4);
std::unique_ptr<RecordingSink> make_recorder();

}  // namespace quorin

// The one symbol the module exports.
extern "C" quorin::MediaBackend* quorin_ffmpeg_backend();
