// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <array>
#include <string_view>

#include "platform/core/scene.h"

namespace quorin::scenes {

// First-letter choice: rows "blank1".."blank4", each with its picture "Image" (child 0) and
// four letter buttons (children 1 to 4) that show a mark "Image" once answered.
void build_Initialization_6_1(Scene& scene);
void build_Initialization_6_1_AtoZ(Scene& scene);

// First-letter fill: word buttons "Word1".."Word17", each with its picture, its mark "Image"
// and its blank "AnswerWord1".."AnswerWord17" (child "Text").
void build_Initialization_4_2(Scene& scene);
// The seventeen words of the fill exercise; their pictures are "Images/Initialization_4_2/<word>".
extern const std::array<std::string_view, 17> kFillWords;

}  // namespace quorin::scenes
