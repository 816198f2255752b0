// SPDX-License-Identifier: Apache-2.0
#pragma once
#include "platform/core/component.h"
#include "platform/core/module.h"
#include "platform/core/math.h"

namespace quorin {

class Engine;

// An axis-aligned box in world units (x and y; depth plays no part in 2D overlaps).
struct Box2D {
    Vec2 min, max;
    // Strict overlap: boxes that only touch at an edge do not overlap.
    bool overlaps(const Box2D& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

// A 2D box collider sized from its object's rectangle. Overlaps involving at least one trigger
// are found once per frame; when one begins or ends, every enabled component of both objects
// gets on_trigger_enter / on_trigger_exit with the other collider. Colliders take no part while
// disabled, inactive or being removed (an overlap in progress then ends); overlaps of an
// unloaded scene end without events.
class Collider2D : public Component {
public:
    QUORIN_COMPONENT(Collider2D)

    bool is_trigger = true;

    // The object's rectangle in world units, at its current position and scale.
    Box2D world_box() const;

    void on_create() override;
};

// 2D overlap detection, a frame system; colliders need it (a collider of an engine started
// without it logs an error).
Module overlaps_2d_module();
// Finds the overlaps of the current scene and delivers their begin and end (the frame system;
// benchmarks may also call it).
void detect_overlaps_2d(Engine& engine);

}  // namespace quorin
