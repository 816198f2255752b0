// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/tracked.h"

namespace quorin {

class SceneObject;

// A hint that things can be dragged: once nothing has been dragged for `idle_after` seconds,
// the targets wiggle (a short pulse of their size) and the wait starts again. A drag begun on
// any target (its EventTrigger's begin_drag) restarts the wait; a target being dragged is left
// alone. Only the size is touched, never a position the drag or its judging reads.
class IdleWiggle : public Component {
public:
    QUORIN_COMPONENT(IdleWiggle)
    static constexpr float kIdleAfter = 4.0f;
    static constexpr float kLength = 0.6f;  // one wiggle: three swells and back
    static constexpr float kSwell = 0.12f;

    std::vector<Ref<SceneObject>> targets;

    // Seconds since the last drag began (or the scene started).
    float idle() const { return idle_; }
    bool wiggling() const { return idle_ >= kIdleAfter; }

    void on_start() override;
    void on_frame() override;
    void describe(Members& m) override;

private:
    void apply(float scale);
    float idle_ = 0;
    Ref<SceneObject> held_;  // the target being dragged
};

}  // namespace quorin
