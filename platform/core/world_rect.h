// SPDX-License-Identifier: Apache-2.0
#pragma once
#include "platform/core/math.h"

namespace quorin {

class SceneObject;

// An axis-aligned rectangle in world units.
struct WorldRect {
    Vec2 min, max;
    bool contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
    bool empty() const { return !(max.x > min.x && max.y > min.y); }
};
// The object's rectangle in world units (its transform's rectangle, scaled and placed).
WorldRect world_rect(const SceneObject& obj);
WorldRect intersect(const WorldRect& a, const WorldRect& b);

}  // namespace quorin
