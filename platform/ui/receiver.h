// SPDX-License-Identifier: Apache-2.0
#pragma once
#include "platform/core/scene_object.h"

namespace quorin {

// The component T on the object or the nearest ancestor that has one enabled: the receiver of
// an event that bubbles up from the hit object.
template <class T>
T* receiver(SceneObject* hit) {
    for (SceneObject* o = hit; o; o = o->parent())
        if (T* t = o->get<T>(); t && t->enabled()) return t;
    return nullptr;
}

}  // namespace quorin
