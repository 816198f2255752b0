// SPDX-License-Identifier: Apache-2.0
#pragma once
#include "platform/core/scene.h"

namespace quorin::scenes {

// Capital-picture-small matching, full alphabet: columns "Upper1".."Upper4", "Image1".."Image4"
// (renamed to their letters by the deal) and "Lower1".."Lower4"; capitals and pictures carry a
// child "Line".
void build_Initialization_1_2_AtoZ(Scene& scene);
// I to L: capitals "letterButtons1".."letterButtons4", small letters "letterButtons5".."8",
// each with a first child "Line", the pictures "ImageI".."ImageL" and the sample pair "F", "f".
void build_Initialization_3_2(Scene& scene);
// The lesson-1 edition with A to D: "ButtonU1".."4", "MatchA".."D", "ButtonL1".."4" in rows
// laid out for the screen width the line rule expects.
void build_LetterInitialization2(Scene& scene);

}  // namespace quorin::scenes
