// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <optional>

#include "platform/core/engine.h"

namespace quorin {

// Screen pixels of the drawn frame, origin at the top left.
struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;
};

// Where the object is drawn on the screen: after scroll views move their content, their masks
// cut it and scale sizes it (empty when masked away). None when the object is not shown at all
// (inactive in the hierarchy, or no scene).
std::optional<ScreenRect> screen_rect(const Engine& engine, const SceneObject& obj);

}  // namespace quorin
