// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <string>

#include "scenes/kit.h"

namespace quorin::scenes {

// Look of the keyboard exercises' blanks and letters.
namespace keyboard_look {
inline constexpr Color typed{0.15f, 0.15f, 0.25f, 1};
inline constexpr Color given{0.45f, 0.45f, 0.55f, 1};
}  // namespace keyboard_look

// A blank: an input box picture with an input field and an event trigger; child 0
// "Placeholder" (empty), child 1 "Text", the typed text. Tapping it asks for the keyboard when
// the scene binds the trigger.
SceneObject& blank(Kit& kit, SceneObject& parent, std::string name, Vec2 pos, Vec2 size, int max_size = 120);

// A letter shown on a card, the text on the object itself.
SceneObject& letter_card(Kit& kit, SceneObject& parent, std::string name, Vec2 pos, Vec2 size, Color color,
                         int max_size = 120);

}  // namespace quorin::scenes
