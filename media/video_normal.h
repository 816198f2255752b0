// SPDX-License-Identifier: Apache-2.0
#pragma once
// `video_normal`: the plain video starter. Starts a clip by number and tells the screen's
// machine at once with the event "1".
#include <vector>

#include "platform/core/component.h"
#include "platform/core/tracked.h"
#include "platform/fsm/state_machine.h"
#include "platform/media/video_player.h"

namespace quorin::media {

class video_normal : public Component {
public:
    QUORIN_COMPONENT(video_normal)

    Ref<StateMachine> fsm;
    Ref<VideoPlayer> aaa;
    std::vector<VideoClipRef> videoClips;

    void Number(int gamer);
    void describe(Members& m) override;
};

}  // namespace quorin::media
