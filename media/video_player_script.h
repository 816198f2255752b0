// SPDX-License-Identifier: Apache-2.0
#pragma once
// `video_player_script`: on the video screen's position slider. Starts clips by number, with or
// without their sound, keeps the slider on the current frame, seeks where the child lets go of
// it, and sets the machine's "play" when a clip reaches its end.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/tracked.h"
#include "platform/fsm/state_machine.h"
#include "platform/media/video_player.h"
#include "platform/ui/slider.h"

namespace quorin::media {

class video_player_script : public Component {
public:
    QUORIN_COMPONENT(video_player_script)

    Ref<StateMachine> fsm;
    Ref<VideoPlayer> aaa;
    std::vector<VideoClipRef> videoClips;

    void Number(int gamer);
    void Play();
    void Pause();
    void RecordPlay();
    void RecordPlaySong();
    void OnPointerDown();  // bound to the slider's pointer press
    void OnPointerUp();    // and release

    void on_start() override;
    void on_frame() override;
    void describe(Members& m) override;

    bool held() const { return slide; }

private:
    Ref<Slider> tracking;
    bool slide = false;
};

// The clip of that number, or EngineError naming the component.
const VideoClipRef& clip_at(const std::vector<VideoClipRef>& clips, int number, const char* who);

}  // namespace quorin::media
