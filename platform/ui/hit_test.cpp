// SPDX-License-Identifier: Apache-2.0
#include "platform/ui/hit_test.h"

#include "platform/core/scene.h"
#include "platform/ui/scene_walk.h"
#include "platform/ui/button.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"

namespace quorin {

namespace {
// Walks the scene in drawing order and keeps the last object that takes the pointer, is visible at
// the point and contains it, so the top-most one wins.
template <class T>
bool has_enabled(const SceneObject& o) {
    const T* t = o.get<T>();
    return t && t->enabled();
}
bool takes_pointer(const SceneObject& o) {
    // An image that is no raycast target does not rule the object out: a Button beside it still
    // takes the pointer.
    if (const Image* img = o.get<Image>(); img && img->enabled() && img->raycast_target) return true;
    return has_enabled<Button>(o) || has_enabled<EventTrigger>(o) || has_enabled<InputField>(o) ||
           has_enabled<Slider>(o) || has_enabled<ScrollView>(o);
}
}  // namespace

SceneObject* hit_test(const Scene& scene, Vec2 world) {
    SceneObject* top = nullptr;
    walk(scene, [&](SceneObject& o, const Placement& place) {
        if (!takes_pointer(o) || !place.visible(world)) return;
        WorldRect r = place.rect(o);
        // Overwrites earlier hits on purpose; stopping at the first would return the lowest
        // object.
        if (!r.empty() && r.contains(world)) top = &o;
    });
    return top;
}

}  // namespace quorin
