#pragma once
#include "platform/core/math.h"
#include "platform/core/scene_object.h"

namespace quorin {
class Scene;
}

namespace quorin::sdl {

// The top-most object (the last drawn) under a world point that takes pointer input: one with a
// button, event trigger, input field, slider or scroll view, or an image that is a raycast
// target (such an image blocks what lies below it). Nothing outside an enclosing scroll view.
SceneObject* hit_test(const Scene& scene, Vec2 world);

// The component T on the object or the nearest ancestor that has one enabled: the receiver of
// an event that bubbles up from the hit object.
template <class T>
T* receiver(SceneObject* hit) {
    for (SceneObject* o = hit; o; o = o->parent())
        if (T* t = o->get<T>(); t && t->enabled()) return t;
    return nullptr;
}

}  // namespace quorin::sdl
