// SPDX-License-Identifier: Apache-2.0
#include "exercises/click/line_join.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/engine_error.h"
#include "platform/core/parse_int.h"
#include "platform/core/scene_object.h"
#include "platform/ui/line.h"

namespace quorin::click {

// Computes the screen-shape factor and a scaled offset between two objects, sets up a join on a
// line, and reads a row number from an object's name; none of it keeps state between calls.
float screen_proportion(const Engine& engine) {
    const ScreenSize s = engine.screen();
    const float aspect = static_cast<float>(s.width) / static_cast<float>(s.height);
    // A 1024 by 768 screen has aspect 1.3333, so the factor is sqrt(1.3333), about 1.155.
    return std::sqrt(1.7777778f / aspect);
}

Vec3 scaled_offset(const SceneObject& from, const SceneObject& to, float s) {
    const Vec3 d = to.transform().position() - from.transform().position();
    return {s * d.x, s * d.y, s * d.z};
}

void draw_join(Line& line, Vec3 start, Vec3 end) {
    line.sorting_order = 1;
    line.set_point(0, start);
    line.set_point(1, end);
}

int trailing_number(const SceneObject& obj) {
    const std::string& name = obj.name();
    std::size_t i = name.size();
    while (i > 0 && name[i - 1] >= '0' && name[i - 1] <= '9') --i;
    // Only the closing run of digits is parsed: "Row12" gives 12 and "Row-3" gives 3.
    const std::optional<int> row = parse_int<int>(std::string_view(name).substr(i));
    if (!row) throw EngineError("object " + obj.path() + " has no row number in its name");
    return *row;
}

}  // namespace quorin::click
