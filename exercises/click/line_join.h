// SPDX-License-Identifier: Apache-2.0
#pragma once
#include "platform/core/math.h"

namespace quorin {
class Engine;
class Line;
class SceneObject;
}  // namespace quorin

// Helpers of the exercises that join two tapped items with a drawn line.
namespace quorin::click {

// The screen-shape factor: sqrt(16/9 / (width / height)), 1 on a 16:9 landscape screen.
float screen_proportion(const Engine& engine);

// (world position of `to` - world position of `from`) * s.
Vec3 scaled_offset(const SceneObject& from, const SceneObject& to, float s);

// Marks the line as a drawn join (sorting order 1) and sets its two points.
void draw_join(Line& line, Vec3 start, Vec3 end);

// The number at the end of a name ("ButtonU3" gives 3); throws EngineError when there is none.
int trailing_number(const SceneObject& obj);

}  // namespace quorin::click
