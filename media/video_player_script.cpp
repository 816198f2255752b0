// SPDX-License-Identifier: Apache-2.0
#include "media/video_player_script.h"

#include <string>

#include "platform/core/engine_error.h"
#include "platform/core/scene_object.h"

namespace quorin::media {

// Ties a slider to a video player in both directions. While the slider is free, on_frame moves it
// to the player's position; OnPointerDown sets slide to suspend that, and OnPointerUp seeks and
// clears it. Clips are chosen through clip_at, which returns a reference into the caller's vector
// and throws on a bad number.
const VideoClipRef& clip_at(const std::vector<VideoClipRef>& clips, int number, const char* who) {
    // With three clips, 0 to 2 pass, while -1 and 3 throw.
    if (number < 0 || number >= static_cast<int>(clips.size()))
        throw EngineError(std::string(who) + " has no video " + std::to_string(number) + " (it has " +
                          std::to_string(clips.size()) + ")");
    return clips[static_cast<std::size_t>(number)];
}

void video_player_script::describe(Members& m) {
    for (int i = 0; i < 10; ++i) m.operation("Number(" + std::to_string(i) + ")", [this, i] { Number(i); });
    m.operation("Play", [this] { Play(); });
    m.operation("Pause", [this] { Pause(); });
    m.operation("RecordPlay", [this] { RecordPlay(); });
    m.operation("RecordPlaySong", [this] { RecordPlaySong(); });
    m.operation("OnPointerDown", [this] { OnPointerDown(); });
    m.operation("OnPointerUp", [this] { OnPointerUp(); });
    m.field("slide", &slide);
}

void video_player_script::on_start() { tracking = object().require<Slider>(); }

void video_player_script::Number(int gamer) {
    aaa->set_clip(clip_at(videoClips, gamer, "video_player_script"));
    Play();
}

void video_player_script::Play() {
    aaa->enable_audio_track(0, true);
    aaa->play();
}

void video_player_script::Pause() { aaa->pause(); }

void video_player_script::RecordPlay() {
    // Track 0 stays off until Play turns it on again.
    aaa->enable_audio_track(0, false);
    aaa->stop();
    aaa->play();
}

void video_player_script::RecordPlaySong() {
    // Needs at least three clips. The sound track is left as the last call set it.
    aaa->set_clip(clip_at(videoClips, 2, "video_player_script"));
    aaa->stop();
    aaa->play();
}

void video_player_script::OnPointerDown() { slide = true; }

void video_player_script::OnPointerUp() {
    VideoPlayer& player = *aaa;
    const auto frames = static_cast<float>(player.frame_count());
    // A slider at 0.5 over 300 frames seeks to frame 150; fractions are cut off.
    const float product = tracking->value() * frames;
    player.set_frame(static_cast<std::int64_t>(product));
    // Cleared last, so on_frame cannot move the slider before its value has been used.
    slide = false;
}

void video_player_script::on_frame() {
    if (slide) return;
    Slider* s = tracking.get();
    VideoPlayer* player = aaa.get();
    if (!s || !player || player->frame_count() <= 0) return;  // no clip yet: nothing to follow
    // The casts avoid an integer division, which would give 0 for frame 75 of 300 instead of 0.25.
    // Setting without notice keeps this from looking like a move by the user.
    s->set_value_without_notify(static_cast<float>(player->frame()) / static_cast<float>(player->frame_count()));
    if (s->value() >= 1) {
        if (StateMachine* m = fsm.get()) m->variables().set("play", FsmValue(true));
        s->set_value_without_notify(0);
    }
}

}  // namespace quorin::media
