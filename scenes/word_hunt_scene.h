// SPDX-License-Identifier: Apache-2.0
#pragma once
#include "platform/core/scene.h"

namespace quorin::scenes {

// Word hunt: the letter square "Field" (12 rows of 9 cells, "Cell0".."Cell107" row by row)
// on the left, the word pictures "TopicObject1".."TopicObject8" on the right in two pages of
// four, each with one letter slot per letter ("Slot1"... with child "Text").
void build_Initialization_5_1(Scene& scene);

}  // namespace quorin::scenes
