// SPDX-License-Identifier: Apache-2.0
#pragma once
// A clip played by the browser's own <video> element: the element decodes and plays the sound
// itself, and each picture it presents is copied into the player's picture (with WebCodecs in
// the background, else through a 2D canvas). The facts of the clip (frame count and rate) come
// from the file's MP4 boxes.
//
// The player's clock leads: while the play time it polls with runs on, the element plays
// (seeking when it has drifted away); when the play time stands still, the element pauses. In
// lockstep (the driver's virtual clock) the element never plays: it is moved to each frame the
// play time asks for, and the frame shows once the browser has it.
#include <memory>
#include <string>
#include <vector>

#include "platform/media/media_backend.h"

namespace quorin::web {

class WebVideoSource : public VideoSource {
public:
    WebVideoSource() = default;
    ~WebVideoSource() override;
    WebVideoSource(const WebVideoSource&) = delete;
    WebVideoSource& operator=(const WebVideoSource&) = delete;

    bool open(const std::string& path) override;
    void close() override;
    bool is_open() const override { return element_ > 0; }
    std::string error() const override;
    const VideoInfo& info() const override { return info_; }
    double frame_time(int64_t frame) const override;
    std::shared_ptr<const VideoFrame> poll(double play_time) override;
    void set_lockstep(bool on) override { lockstep_ = on; }
    int64_t current_frame() const override;
    void seek(int64_t frame) override;
    bool end_reached() const override;
    void set_audio_enabled(bool on) override;
    bool audio_enabled() const override { return audio_on_; }
    // The element plays the sound itself: the mixer gets none of it.
    size_t read_audio(float*, size_t) override { return 0; }

private:
    int64_t frame_at(double seconds) const;
    void move_to(int64_t frame);
    std::shared_ptr<VideoFrame> spare_frame();

    int element_ = 0;  // the element's number in the page, 0 when closed
    VideoInfo info_;
    std::string error_;
    bool lockstep_ = false;
    bool audio_on_ = true;
    double last_play_time_ = -1;
    int64_t shown_ = 0;        // the frame on screen
    int64_t seek_target_ = -1;  // a jump the element has not shown yet
    bool shown_last_ = false;
    std::vector<std::shared_ptr<VideoFrame>> frames_;  // reused once the picture lets go of them
};

}  // namespace quorin::web
