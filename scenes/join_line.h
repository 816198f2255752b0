// SPDX-License-Identifier: Apache-2.0
#pragma once
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/line.h"

namespace quorin::scenes {

// Colours and width of the drawn joins: thick enough for a child to follow from item to item.
inline constexpr Color kJoinColour{0.15f, 0.35f, 0.85f, 1};
inline constexpr Color kSampleColour{0.55f, 0.55f, 0.60f, 1};
inline constexpr float kJoinWidth = 10;
// Letters stand on light cards, which keep both the capital and the small colours readable.
inline constexpr const char* kLetterCard = "Images/Panel";

// A child carrying the line an exercise draws for a join, at `origin` from its parent's centre.
// `scale` maps the exercise's line units to the parent's units. The width is drawn in the
// line's own units, so it is divided by their size on the canvas to stay kJoinWidth there.
inline Line& join_line_child(SceneObject& parent, Vec3 scale = {1, 1, 1}, Color colour = kJoinColour,
                             Vec2 origin = {0, 0}) {
    SceneObject& o = parent.add_child("Line");
    o.transform().place(origin, {0, 0});
    o.transform().set_local_scale(scale);
    Line& line = o.add<Line>();
    line.width = kJoinWidth * kWorldPerCanvas / o.transform().lossy_scale().y;
    line.start_color = colour;
    line.end_color = colour;
    return line;
}

}  // namespace quorin::scenes
