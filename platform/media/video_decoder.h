// SPDX-License-Identifier: Apache-2.0
#pragma once
// VideoDecoder: plays one video file for the video player component without blocking the main
// loop. A background thread decodes ahead into a small bounded queue of RGBA frames and an audio
// buffer; the main loop only takes what is ready.
//
// Typical use by a player component:
//   open(clip) once; each frame while playing: play_time += dt; if (auto f = poll(play_time))
//   upload f->rgba; the mixer's source calls read_audio() for the clip's sound. To jump:
//   seek(n) and set play_time = frame_time(n). end_reached() once the last frame was shown.
//
// All functions are for the main loop's thread, except read_audio(), which the audio thread may
// call. Nothing here throws; failures show in error().

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/media/media_backend.h"
#include "platform/media/media_reader.h"

namespace quorin {

class VideoDecoder : public VideoSource {
public:
    // `audio` is the mixer's format; `queue_frames` how many frames are decoded ahead (>= 2).
    explicit VideoDecoder(AudioFormat audio = {}, int queue_frames = 4);
    ~VideoDecoder() override;
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Opens the clip and starts decoding from its first frame. False (with error()) for a
    // missing or corrupt file; the decoder is then closed. Opening again replaces the clip.
    // The file's header is read on the calling thread (a few milliseconds) so that the clip's
    // facts are known on return; all decoding happens in the background.
    bool open(const std::string& path) override;
    void close() override;
    bool is_open() const override;
    std::string error() const override;

    const VideoInfo& info() const override;  // of the open clip; all zero when closed
    double frame_time(int64_t frame) const override;  // seconds from the clip's start

    // The newest ready frame whose time is at or before `play_time` (seconds from the clip's
    // start), or null when no newer frame is ready: keep showing the previous one. Frames that
    // are already late are skipped, so a slow decoder drops frames instead of drifting.
    // In lockstep, poll() waits for the decoder instead: it gives the frame for `play_time`
    // whenever the clip has one, so a virtual clock sees the same frames on any machine.
    std::shared_ptr<const VideoFrame> poll(double play_time) override;
    void set_lockstep(bool on) override;

    // Index of the frame on screen: the last one poll() returned, or the target of a pending
    // seek; 0 before the first frame. It stops at frame_count() - 1: the end of the clip is
    // end_reached().
    int64_t current_frame() const override;

    // Jumps to `frame` (clamped into the clip). Returns at once; the frames queued before are
    // dropped and the next frame poll() gives is the target, once play time reaches frame_time.
    void seek(int64_t frame) override;

    // The clip's end was decoded and poll() has handed out its last frame.
    bool end_reached() const override;

    // Audio track 0 on or off. Off, read_audio() gives nothing and the track is not decoded.
    void set_audio_enabled(bool on) override;
    bool audio_enabled() const override;

    // Copies up to `frames` audio frames (interleaved floats in the AudioFormat given at
    // construction) into `out` and returns how many it copied; fewer than asked when the
    // decoder has not got that far, which the mixer fills with silence.
    size_t read_audio(float* out, size_t frames) override;

private:
    struct Shared;
    std::unique_ptr<Shared> shared_;
    void run();
};

}  // namespace quorin
