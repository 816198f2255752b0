// SPDX-License-Identifier: Apache-2.0
#include "platform/ui/idle_wiggle.h"

#include <cmath>
#include <numbers>

#include "platform/core/engine.h"
#include "platform/core/members.h"
#include "platform/core/scene_object.h"
#include "platform/ui/event_trigger.h"

namespace quorin {

// Pulses the scale of the targets after a spell without drags. The drag handlers registered at
// start and the per-frame update share idle_ and held_: while held_ is set, the update neither
// counts time nor changes a size.
void IdleWiggle::on_start() {
    Ref<IdleWiggle> self(*this);
    for (const Ref<SceneObject>& t : targets) {
        auto* trigger = t ? t->get<EventTrigger>() : nullptr;
        if (!trigger) continue;
        Ref<SceneObject> target = t;
        trigger->begin_drag.add(
            [self, target] {
                if (!self) return;
                // Must run before held_ is assigned: apply() skips the held target, which would
                // otherwise stay swollen if caught in mid-pulse.
                self->apply(1);
                self->idle_ = 0;
                self->held_ = target;
            },
            "IdleWiggle.drag");
        trigger->end_drag.add(
            [self] {
                if (self) self->held_ = {};
            },
            "IdleWiggle.drop");
    }
}

void IdleWiggle::on_frame() {
    if (held_) return;  // a drag is going on: no hint, and the wait starts when it ends
    idle_ += static_cast<float>(engine().clock().delta());
    if (!wiggling()) return;
    const float t = idle_ - kIdleAfter;
    if (t >= kLength) {
        apply(1);
        idle_ = 0;
        return;
    }
    // With t = 0.1 the sine peaks and the scale is 1.12; at 0.2 it is back to 1, so 0.6 seconds
    // hold three swells.
    apply(1 + kSwell * static_cast<float>(std::fabs(std::sin(3 * std::numbers::pi_v<float> * t / kLength))));
}

void IdleWiggle::apply(float scale) {
    for (const Ref<SceneObject>& t : targets)
        if (t && t != held_) t->transform().set_local_scale({scale, scale, 1});
}

void IdleWiggle::describe(Members& m) {
    m.field("idle", &idle_);
}

}  // namespace quorin
