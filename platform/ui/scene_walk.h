// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <functional>

#include "platform/core/world_rect.h"

namespace quorin {

class Scene;
class SceneObject;
class ScrollView;

// Where an object is drawn and hit: scroll views move their content and clip their subtree.
struct Placement {
    Vec2 offset;           // world units added to the object's own position
    WorldRect clip;        // only meaningful when `clipped`
    bool clipped = false;
    WorldRect rect(const SceneObject& obj) const;      // the object's rectangle, moved
    bool visible(Vec2 world) const { return !clipped || clip.contains(world); }
};

// Visits every object active in the hierarchy, in hierarchy order (the draw order), with its
// placement; an object with an enabled DrawnOnTop comes, with its subtree, after the rest of its
// root. Drawing and hit-testing both walk the scene through this.
void walk(const Scene& scene, const std::function<void(SceneObject&, const Placement&)>& visit);

// How far a scroll view moves its content for its normalised position: at 0 horizontally the
// content's left edge sits at the view's left edge, at 1 its right edge at the right edge;
// vertically 1 is the top and 0 the bottom.
Vec2 scroll_offset(const ScrollView& view);

}  // namespace quorin
