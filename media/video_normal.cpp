// SPDX-License-Identifier: Apache-2.0
#include "media/video_normal.h"

#include "media/video_player_script.h"

namespace quorin::media {

// Registers ten numbered operations that each switch the player to a clip, start it and send the
// machine "1".
void video_normal::describe(Members& m) {
    for (int i = 0; i < 10; ++i) m.operation("Number(" + std::to_string(i) + ")", [this, i] { Number(i); });
}

void video_normal::Number(int gamer) {
    // An invalid number throws here, before playback or the event.
    aaa->set_clip(clip_at(videoClips, gamer, "video_normal"));
    aaa->play();
    fsm->send("1");
}

}  // namespace quorin::media
