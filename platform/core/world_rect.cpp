// SPDX-License-Identifier: Apache-2.0
#include "platform/core/world_rect.h"

#include <algorithm>

#include "platform/core/scene_object.h"

namespace quorin {

// Places an object's local rectangle in the world by scaling its corners and adding its position.
// A negative scale swaps the corners, so they are sorted to keep min below max.
WorldRect world_rect(const SceneObject& obj) {
    const Transform& t = obj.transform();
    Vec3 p = t.position();
    Vec3 s = t.lossy_scale();
    Vec2 lo = t.rect_min(), hi = t.rect_max();
    float x0 = p.x + lo.x * s.x, x1 = p.x + hi.x * s.x;
    float y0 = p.y + lo.y * s.y, y1 = p.y + hi.y * s.y;
    return {{std::min(x0, x1), std::min(y0, y1)}, {std::max(x0, x1), std::max(y0, y1)}};
}

// Rectangles that do not overlap give a result that empty() reports as true.
WorldRect intersect(const WorldRect& a, const WorldRect& b) {
    return {{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)},
            {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
}

}  // namespace quorin
