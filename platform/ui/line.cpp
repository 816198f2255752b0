// SPDX-License-Identifier: Apache-2.0
#include "platform/ui/line.h"

#include "platform/core/engine_error.h"

namespace quorin {

// Stores points by index: writing past the end grows the list, with value-initialised points in
// any gap, while reading there throws.
void Line::set_point(std::size_t index, Vec3 p) {
    if (index >= points.size()) points.resize(index + 1);
    points[index] = p;
}

Vec3 Line::point(std::size_t index) const {
    if (index >= points.size()) throw EngineError("line has no point " + std::to_string(index));
    return points[index];
}

}  // namespace quorin
