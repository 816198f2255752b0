// SPDX-License-Identifier: Apache-2.0
#pragma once
#include "platform/core/scene.h"

namespace quorin::scenes {

// O/X true-false: four rows of "Upper"i and "Lower"i letter cards with the answer buttons
// "O"i and "X"i; capitals A to H.
void build_Initailization3(Scene& scene);
// The same over the whole alphabet.
void build_Initailization3_AtoZ(Scene& scene);

}  // namespace quorin::scenes
