#pragma once
#include "platform/core/scene.h"

namespace quorin::scenes {

// The menu (build index 0): one big button per scene of the build list that has a menu label,
// grouped by section.
void build_menu(Scene& scene);

}  // namespace quorin::scenes
