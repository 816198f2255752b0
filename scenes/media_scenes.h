// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <string>

#include "platform/core/math.h"
#include "platform/core/scene.h"

namespace quorin::scenes {

class Kit;

// The media screens: the song player, the videos, the child's voice, screen recording and the
// screenshot.
void build_songs(Scene& scene);
void build_videos(Scene& scene);
void build_voice(Scene& scene);
void build_recording(Scene& scene);
void build_screenshot(Scene& scene);

// The menu button of a media screen, leading back to the menu.
void media_menu_button(Kit& kit);
// The screen's title at the top.
void media_title(Kit& kit, const char* text);
// A picture to look at, not to tap: flat, in a thin white frame, named `name`.
SceneObject& media_photo(Kit& kit, SceneObject& parent, const std::string& name, Vec2 at, Vec2 size,
                         const std::string& sprite);

}  // namespace quorin::scenes
