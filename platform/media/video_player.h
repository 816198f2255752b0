// SPDX-License-Identifier: Apache-2.0
#pragma once
// VideoPlayer: the video surface of a scene. It plays one clip at a time, decoded off the main
// loop by the media module's VideoDecoder, shows its frames on a RawImage (which the window front end draws) and
// feeds the clip's audio track 0 to the mixer as a stream.
//
//   auto& player = obj.add<VideoPlayer>();       // draws on the object's RawImage
//   player.set_clip(load_video_clip(resources, "Videos/0_ABC"));
//   player.play();  ... player.set_frame(150);  player.frame() / player.frame_count()
//
// Time runs on the loop's clock. frame() is the frame on screen (or the target of a jump); once
// the clip has played to its end it is frame_count(), and end_reached() holds.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/audio_system.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/tracked.h"
#include "platform/media/media_backend.h"
#include "platform/ui/raw_image.h"

namespace quorin {

class Resources;

// A video by resource path ("Videos/0_ABC" is assets/Videos/0_ABC.mp4).
struct VideoClip {
    std::string name;
    std::filesystem::path file;  // empty when the resource is missing
};
using VideoClipRef = std::shared_ptr<const VideoClip>;

VideoClipRef load_video_clip(Resources& resources, const std::string& path, const std::string& name = {});

class VideoPlayer : public Component, private AudioStream {
public:
    QUORIN_COMPONENT(VideoPlayer)

    Ref<RawImage> target;  // where frames are shown; the object's own RawImage when unset
    float volume = 1;
    Event<> loop_point_reached;  // the clip has played to its end

    VideoPlayer();
    ~VideoPlayer() override;

    // Replaces the clip (stopping the one playing) and reads its header. A missing or corrupt
    // file is logged; the player then stays empty.
    void set_clip(VideoClipRef clip);
    const VideoClipRef& clip() const { return clip_; }

    void play();   // from where it was paused or stopped (the start after stop)
    void pause();
    void stop();   // back to the first frame
    bool is_playing() const { return playing_; }
    bool is_prepared() const;

    std::int64_t frame_count() const;  // 0 without a clip
    std::int64_t frame() const;
    void set_frame(std::int64_t frame);  // clamped into the clip
    bool end_reached() const { return ended_; }

    // Audio track 0 (the only one played); on by default.
    void enable_audio_track(int track, bool on);
    bool is_audio_track_enabled(int track) const;

    void on_frame() override;
    void on_destroy() override;

private:
    std::size_t read(float* out, std::size_t frames) override;  // the mixer's audio thread
    float gain() const override { return gain_; }
    void attach_audio(bool on);
    void show(const std::shared_ptr<const VideoFrame>& frame);
    RawImage* surface();

    VideoClipRef clip_;
    std::unique_ptr<VideoSource> decoder_;  // from the media module, on the first clip
    AudioBackend* audio_backend_ = nullptr;  // the mixer reading our stream, while attached
    bool prepared_ = false;
    bool playing_ = false;
    bool ended_ = false;
    bool audio_on_ = true;
    float gain_ = 1;
    double play_time_ = 0;  // seconds from the clip's start
    double last_clock_ = 0;
};

}  // namespace quorin
