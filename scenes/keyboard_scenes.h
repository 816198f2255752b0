// SPDX-License-Identifier: Apache-2.0
#pragma once
#include "platform/core/scene.h"

namespace quorin::scenes {

// Alphabetical-sequence fill-in: "Top1".."Top8" over "Bot1".."Bot8" (1..5 for V to Z).
void build_Initialization2(Scene& scene);
void build_Initialization2_AtoZ(Scene& scene);
void build_InItialization_6_2(Scene& scene);

// Four-times keying: "Upper1".."Upper4" and "Lower1".."Lower4" with their blanks "Image";
// the lesson-1 edition's blanks "InputField1".."InputField8" carry their letters.
void build_Initialization_1_3_AtoZ(Scene& scene);
void build_LetterInitialization3(Scene& scene);

// Middle-letter fill-in: questions "Question0".."Question9", blanks "Answer0".."Answer4".
void build_Initialization_3_1(Scene& scene);
void build_Initialization_3_1_AtoZ(Scene& scene);

// Picture initial-letter keying: "Image1".."Image4" over "BlankO1".."BlankO4" (capitals) and
// "BlankB1".."BlankB4" (small letters).
void build_Initialization_3_3(Scene& scene);
void build_Initialization_4_3(Scene& scene);
void build_Initialization_3_3_AtoZ(Scene& scene);

// The crossword: picture panel "LeftBG" and board "Puzzle" inside "Blank".
void build_Initialization_6_4(Scene& scene);

}  // namespace quorin::scenes
