// SPDX-License-Identifier: Apache-2.0
#pragma once
// Recorder: records drawn frames and audio sample buffers into an MP4 (H.264 + AAC, or AAC
// alone) or a WAV file without blocking the main loop.
//
//   Recorder rec;
//   RealtimeClock clock;                       // one clock for every input of the recording
//   rec.start(dir + "/take.mp4", RecorderSettings::mp4(1920, 1080, 48000, 2));
//   each drawn frame:      rec.commit_frame(pixels, w, h, w * 4, clock.now_ns());
//   each audio buffer:     rec.commit_samples(samples, frames, clock.now_ns());
//   rec.stop();                                 // returns at once
//   each frame after that: if (rec.finished()) use rec.result().path / .error
//
// Time stamps are nanoseconds of the caller's clock, 0 at the start of the recording (tests pass
// a virtual clock). Frames are placed on the file's 30 fps grid: a second frame in the same slot
// is ignored, missing slots (up to a second of them) repeat the previous picture. Audio that
// starts late or skips ahead is padded with silence so that it stays with the pictures.
//
// Encoding runs on a worker thread; a frame committed while the encoder is behind by
// RecorderSettings::max_queued_frames is dropped and counted. The file is written under a hidden
// temporary name in the target's directory and renamed over `path` only once it is complete and
// on disk: a failed or cancelled recording leaves no partial file there and whatever `path` held
// before stays untouched until the new file replaces it.
//
// Call every function from one thread (the main loop's); the worker is internal.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/media/media_backend.h"
#include "platform/media/recorder_settings.h"

namespace quorin {

class Recorder : public RecordingSink {
public:
    Recorder();
    // Waits for a finishing recording to complete; a recording still running is cancelled.
    ~Recorder() override;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Starts recording into `path`. False, with error() telling why, when a recording is
    // already running or finishing (it carries on undisturbed), the settings are invalid, or
    // the directory cannot be written; in the last two cases the recorder is also finished with
    // that error as its result, so code waiting for the outcome sees it.
    bool start(const std::string& path, const RecorderSettings& settings) override;

    // Adds a picture of width x height RGBA pixels (rows `stride` bytes apart, top row first);
    // it is scaled to the recording's size. False (error()) when not recording, the recording
    // has no video, or the arguments are bad.
    bool commit_frame(const uint8_t* rgba, int width, int height, int stride,
                      int64_t timestamp_ns) override;

    // Adds `frames` interleaved float samples with the recording's rate and channel count.
    bool commit_samples(const float* samples, int frames, int64_t timestamp_ns) override;

    // Ends the recording; the worker then flushes the encoders, completes the file and moves it
    // to its path. Returns at once. False (error()) when no recording is running. A recording
    // that received no frame and no sample ends with an error result and writes nothing.
    bool stop() override;
    // Ends the recording and throws it away; `path` keeps what it held.
    void cancel() override;

    State state() const override;
    RecordingResult result() const override;  // meaningful once finished()
    // Blocks until finished (for shutdown and tests); false on time-out.
    bool wait(std::chrono::milliseconds timeout = std::chrono::minutes(10)) const override;

    std::string error() const override;  // why the last start, commit or stop was refused
    int64_t dropped_frames() const override;  // of the current or last recording
    std::string video_codec() const override;  // "h264" or "mpeg4" while or after recording video

private:
    struct Shared;
    std::unique_ptr<Shared> shared_;
    void run();
};

}  // namespace quorin
