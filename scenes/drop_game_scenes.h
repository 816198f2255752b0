// SPDX-License-Identifier: Apache-2.0
#pragma once
#include "platform/core/scene.h"

namespace quorin::scenes {

// Letter arranging by drag and drop, letters A to H: the side panels "Left" (holders
// "Orange5".."Orange16", each with its tile "Tile5".."Tile16") and "Right" (slots
// "Blue5".."Blue16"), three rows of four, the dealer on "Dealer" and the checker on "Controller".
void build_DropGame(Scene& scene);
// The same with letters A to Z.
void build_DropGame_AtoZ(Scene& scene);

}  // namespace quorin::scenes
