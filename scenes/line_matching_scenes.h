// SPDX-License-Identifier: Apache-2.0
#pragma once
#include "platform/core/scene.h"

namespace quorin::scenes {

// Line matching V to Z: capitals "texts1".."texts5" in the top row (each with a first child
// "Line"), small letters "texts6".."texts10" in the bottom row.
void build_Initialization_6_3(Scene& scene);
// The same with five random capitals from A to Z.
void build_Initialization_6_3_AtoZ(Scene& scene);

}  // namespace quorin::scenes
