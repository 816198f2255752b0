// SPDX-License-Identifier: Apache-2.0
#pragma once
#include "platform/core/scene.h"

namespace quorin::scenes {

// Capital-to-small pair matching, full alphabet: "Upper1".."Upper4" around the edges,
// "Lower1".."Lower9" in a square in the middle.
void build_Initialization_1_1_AtoZ(Scene& scene);
// The lesson-1 edition: "ButtonA".."ButtonD" and "Q1".."Q9".
void build_GameController(Scene& scene);

}  // namespace quorin::scenes
