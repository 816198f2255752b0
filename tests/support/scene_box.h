// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <string>

#include "platform/core/scene_object.h"

namespace quorin::test_support {

// A child rectangle of `parent` at a canvas position and size, for scenes built in tests.
inline SceneObject& box(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size) {
    SceneObject& o = parent.add_child(name);
    o.transform().place(pos, size);
    return o;
}

}  // namespace quorin::test_support
