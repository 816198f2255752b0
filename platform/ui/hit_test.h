// SPDX-License-Identifier: Apache-2.0
#pragma once
#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/ui/receiver.h"

namespace quorin {

class Scene;


// The top-most object (the last drawn) under a world point that takes pointer input: one with a
// button, event trigger, input field, slider or scroll view, or an image that is a raycast
// target (such an image blocks what lies below it). Nothing outside an enclosing scroll view.
SceneObject* hit_test(const Scene& scene, Vec2 world);

}  // namespace quorin
