// SPDX-License-Identifier: Apache-2.0
#pragma once
#include "platform/core/scene.h"

namespace quorin::scenes {

// The menu (build index 0), built from the build list: a picture card per lesson of the first
// textbook and for the A-to-Z editions, each opening a panel with its exercises (buttons named
// after their scenes), and a row of picture buttons for the other screens and quit.
void build_menu(Scene& scene);

}  // namespace quorin::scenes
