// SPDX-License-Identifier: Apache-2.0
#include "platform/testing/screen_rect.h"

#include <algorithm>

#include "platform/core/camera.h"
#include "platform/core/scene.h"
#include "platform/ui/scene_walk.h"

namespace quorin {

// Walks the scene to find the object's placed rectangle, cuts it to the clip that applies there,
// and converts its lower and upper corners to pixels measured from the top left.
std::optional<ScreenRect> screen_rect(const Engine& engine, const SceneObject& obj) {
    const Scene* scene = engine.scene();
    if (!scene || !obj.active_in_hierarchy()) return std::nullopt;
    std::optional<WorldRect> found;
    walk(*scene, [&](SceneObject& o, const Placement& place) {
        if (&o != &obj) return;
        WorldRect r = place.rect(o);
        if (place.clipped) r = intersect(place.clip, r);
        // Collapsing to a zero-size rectangle keeps the object found, so a masked object differs
        // from one not shown.
        if (r.empty()) r.max = r.min;  // masked away
        found = r;
    });
    if (!found) return std::nullopt;
    const ScreenSize size = engine.screen();
    Vec3 lo = Camera::world_to_screen(size, {found->min.x, found->min.y, 0});
    Vec3 hi = Camera::world_to_screen(size, {found->max.x, found->max.y, 0});
    // Screen y grows upwards here, so the top edge is flipped: height 1080 and hi.y 1000 give y =
    // 80.
    return ScreenRect{lo.x, static_cast<float>(size.height) - hi.y, std::max(0.0f, hi.x - lo.x),
                      std::max(0.0f, hi.y - lo.y)};
}

}  // namespace quorin
