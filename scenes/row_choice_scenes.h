// SPDX-License-Identifier: Apache-2.0
#pragma once
#include "platform/core/scene.h"

namespace quorin::scenes {

// Row letter choice: rows "Blanks1".."Blanks6", each with its capital "Upper" and the small
// letter buttons "Lower1".."Lower6" (child 0 of each: the mark "Mark"); a to p.
void build_Initialization_4_1(Scene& scene);
// The same over the whole alphabet.
void build_Initialization_4_1_AtoZ(Scene& scene);

}  // namespace quorin::scenes
