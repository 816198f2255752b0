#pragma once
#include <string>

#include "platform/core/scene_object.h"
#include "platform/ui/line.h"

namespace quorin::scenes {

// Colours and width of the drawn joins: thick enough for a child to follow from item to item.
inline constexpr Color kJoinColour{0.15f, 0.35f, 0.85f, 1};
inline constexpr Color kSampleColour{0.55f, 0.55f, 0.60f, 1};
inline constexpr float kJoinWidth = 10;

// A child carrying the line an exercise draws for a join, at its parent's centre. `scale` maps
// the exercise's line units to the parent's units.
inline Line& join_line_child(SceneObject& parent, Vec3 scale = {1, 1, 1}, Color colour = kJoinColour,
                             std::string name = "Line") {
    SceneObject& o = parent.add_child(std::move(name));
    o.transform().place({0, 0}, {0, 0});
    o.transform().set_local_scale(scale);
    Line& line = o.add<Line>();
    line.width = kJoinWidth;
    line.start_color = colour;
    line.end_color = colour;
    return line;
}

}  // namespace quorin::scenes
