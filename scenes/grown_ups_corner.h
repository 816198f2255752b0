#pragma once

namespace quorin::scenes {
class Kit;

// The menu's "GrownUps" button with its gate, and the panel behind it: Progress, Profile,
// Information, Log out and Quit.
void add_grown_ups_corner(Kit& kit);

}  // namespace quorin::scenes
