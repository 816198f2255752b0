// SPDX-License-Identifier: Apache-2.0
#include "platform/media/video_player.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace quorin {

// Plays a clip by advancing a play time on the engine clock and asking the decoder on each frame
// for the picture due then. set_clip() opens the decoder and sets prepared_, which the playback
// methods check before they use decoder_. on_frame() adds the clock step, shows what poll() gives
// and turns the clip's end into ended_ and an event. The audio stream is on the mixer only during
// playback, and read() then takes samples straight from the decoder.
VideoClipRef load_video_clip(Resources& resources, const std::string& path, const std::string& name) {
    auto clip = std::make_shared<VideoClip>();
    clip->name = name.empty() ? path.substr(path.find_last_of('/') + 1) : name;
    clip->file = resources.file(path, {".mp4"});
    return clip;
}

VideoPlayer::VideoPlayer() = default;

// on_destroy has let go of the mixer; the engine may be gone by now.
VideoPlayer::~VideoPlayer() = default;

RawImage* VideoPlayer::surface() {
    if (RawImage* t = target.get()) return t;
    return object().get<RawImage>();
}

void VideoPlayer::attach_audio(bool on) {
    AudioBackend* current = audio(engine()).backend();
    AudioBackend* wanted = on ? current : nullptr;
    // Repeated calls end here; without this, a second play() would add the same stream twice.
    if (wanted == audio_backend_) return;
    // A mixer that has gone (the window closed first) no longer reads the stream.
    if (audio_backend_ && audio_backend_ == current) audio_backend_->remove_stream(*this);  // read() stops here
    audio_backend_ = wanted;
    if (audio_backend_) audio_backend_->add_stream(*this);
}

// Runs on the audio thread, so decoder_ may be reset or replaced only after attach_audio(false)
// has taken the stream off the mixer.
std::size_t VideoPlayer::read(float* out, std::size_t frames) {
    return decoder_ ? decoder_->read_audio(out, frames) : 0;
}

void VideoPlayer::set_clip(VideoClipRef clip) {
    stop();
    attach_audio(false);
    clip_ = std::move(clip);
    prepared_ = false;
    if (!clip_) {
        decoder_.reset();
        return;
    }
    if (clip_->file.empty()) {
        decoder_.reset();
        engine().log().write("cannot play video " + clip_->name + ": the file is missing");
        return;
    }
    // A decoder is kept from clip to clip, so the mixer's format is read only when a new one has
    // to be made.
    if (!decoder_) {
        AudioSystem& sys = audio(engine());
        decoder_ = make_video_decoder(AudioFormat{sys.output_sample_rate(), sys.speaker_mode_channels()});
        if (!decoder_) {
            engine().log().write("cannot play video " + clip_->name + ": " + media_backend_error());
            return;
        }
    }
    decoder_->set_audio_enabled(audio_on_);
    decoder_->set_lockstep(engine().clock().lockstep());
    if (!decoder_->open(clip_->file.string())) {
        engine().log().write("cannot play video " + clip_->name + ": " + decoder_->error());
        decoder_.reset();
        return;
    }
    prepared_ = true;
}

bool VideoPlayer::is_prepared() const { return prepared_; }

void VideoPlayer::play() {
    if (!prepared_) {
        if (clip_) engine().log().write("cannot play video " + clip_->name + ": it could not be opened");
        return;
    }
    if (ended_) {  // played to the end: a new play starts over
        decoder_->seek(0);
        play_time_ = 0;
        ended_ = false;
    }
    playing_ = true;
    // last_clock_ begins at 0: without this, a play() at clock 12 before the first on_frame()
    // would start 12 s into the clip.
    last_clock_ = engine().clock().time();
    attach_audio(audio_on_);
}

void VideoPlayer::pause() {
    playing_ = false;
    attach_audio(false);
}

void VideoPlayer::stop() {
    playing_ = false;
    ended_ = false;
    attach_audio(false);
    play_time_ = 0;
    if (prepared_) decoder_->seek(0);
}

std::int64_t VideoPlayer::frame_count() const { return prepared_ ? decoder_->frame_count() : 0; }

std::int64_t VideoPlayer::frame() const {
    if (!prepared_) return 0;
    return ended_ ? decoder_->frame_count() : decoder_->current_frame();
}

// The inner max keeps the clamp range valid for a clip without frames. With 300 frames, 500
// becomes 299. Clearing ended_ lets a later play() go on from the target instead of from frame 0.
void VideoPlayer::set_frame(std::int64_t frame) {
    if (!prepared_) return;
    frame = std::clamp<std::int64_t>(frame, 0, std::max<std::int64_t>(0, decoder_->frame_count() - 1));
    decoder_->seek(frame);
    play_time_ = decoder_->frame_time(frame);
    ended_ = false;
}

void VideoPlayer::enable_audio_track(int track, bool on) {
    if (track != 0) return;
    audio_on_ = on;
    if (decoder_) decoder_->set_audio_enabled(on);
    attach_audio(on && playing_);
}

bool VideoPlayer::is_audio_track_enabled(int track) const { return track == 0 && audio_on_; }

void VideoPlayer::show(const std::shared_ptr<const VideoFrame>& frame) {
    RawImage* s = surface();
    if (!s || !frame) return;
    // Shares the decoded frame's pixels: no copy on the main loop.
    s->set_picture({frame->width, frame->height,
                    std::shared_ptr<const std::vector<std::uint8_t>>(frame, &frame->rgba)});
}

void VideoPlayer::on_frame() {
    gain_ = std::max(0.0f, volume);
    const double now = engine().clock().time();
    const double dt = std::max(0.0, now - last_clock_);
    last_clock_ = now;
    if (!prepared_) return;
    if (playing_) play_time_ += dt;
    // Paused or stopped, a frame after a jump is still shown.
    if (auto f = decoder_->poll(play_time_)) show(f);
    if (!playing_ || !decoder_->end_reached()) return;
    // The last frame stays on screen for its own duration before the clip counts as ended.
    if (play_time_ + 1e-9 < decoder_->frame_time(decoder_->frame_count())) return;
    // The state is settled before the event goes out, so a handler that calls play() finds ended_
    // set and restarts at frame 0.
    playing_ = false;
    ended_ = true;
    attach_audio(false);
    loop_point_reached.dispatch(engine());
}

// Needs a live engine, because attach_audio() looks up the mixer through it.
void VideoPlayer::on_destroy() {
    attach_audio(false);
    decoder_.reset();
}

}  // namespace quorin
