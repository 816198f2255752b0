// SPDX-License-Identifier: Apache-2.0
#include "platform/core/scene_lookup.h"

#include "platform/core/engine.h"
#include "platform/core/parse_int.h"

namespace quorin {

// A match by scene_index wins; otherwise "12" gives 12 and "12a" gives nothing. A negative number
// such as "-1" passes through.
std::optional<int> find_scene(const Engine& engine, std::string_view name_or_index) {
    const int index = engine.scene_index(name_or_index);
    if (index >= 0) return index;
    return parse_int<int>(name_or_index);
}

}  // namespace quorin
