// SPDX-License-Identifier: Apache-2.0
#pragma once

namespace quorin {
class SceneObject;
}

namespace quorin::scenes {
class Kit;

// The menu's "GrownUps" button, top right; made before the menu's panels, so that an open
// panel lies over it.
SceneObject& add_grown_ups_button(Kit& kit);
// The button's gate, and the panel behind it: Progress, Profile, Information, Log out and
// Quit; made last, over everything else.
void add_grown_ups_corner(Kit& kit, SceneObject& button);

}  // namespace quorin::scenes
