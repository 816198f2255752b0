// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <nlohmann/json.hpp>

#include "platform/core/scene_object.h"

namespace quorin {

// The driver's view of an object: the keys of `get` that apply to it.
nlohmann::json inspect(const SceneObject& obj);
// The nested tree of objects below a list of roots.
nlohmann::json tree(const std::vector<SceneObject*>& level);

}  // namespace quorin
