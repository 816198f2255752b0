// SPDX-License-Identifier: Apache-2.0
#pragma once
// A recording made by the browser's MediaRecorder: the pictures are the page's canvas as its
// stream shows it (the frames committed here are not needed), the sound is every buffer
// committed, played into the recording's own audio stream in the order it came. The file is
// MP4 where the browser writes MP4, else WebM; it is written under a hidden name beside `path`
// and renamed over it once the browser has handed over the whole recording.
//
// The browser finishes a recording in its own time, between frames: wait() cannot block and
// only tells whether the recording has finished.
#include <string>

#include "platform/media/media_backend.h"

namespace quorin::web {

class WebRecorder : public RecordingSink {
public:
    WebRecorder() = default;
    ~WebRecorder() override;
    WebRecorder(const WebRecorder&) = delete;
    WebRecorder& operator=(const WebRecorder&) = delete;

    bool start(const std::string& path, const RecorderSettings& settings) override;
    bool commit_frame(const uint8_t* rgba, int width, int height, int stride, int64_t timestamp_ns) override;
    bool commit_samples(const float* samples, int frames, int64_t timestamp_ns) override;
    bool stop() override;
    void cancel() override;
    State state() const override;
    RecordingResult result() const override;
    bool wait(std::chrono::milliseconds timeout) const override;
    std::string error() const override { return error_; }
    int64_t dropped_frames() const override { return 0; }
    std::string video_codec() const override { return codec_; }

private:
    void finish(bool ok, const std::string& why) const;

    int recording_ = 0;  // the page's number for the MediaRecorder, 0 when none
    mutable State state_ = State::Idle;
    mutable RecordingResult result_;
    RecorderSettings settings_;
    std::string path_;
    std::string error_;
    std::string codec_;
};

}  // namespace quorin::web
