// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace quorin {
class SceneObject;
}
namespace quorin::frame {
struct Exercise;
}

namespace quorin::scenes {

class Kit;

// An exercise's entry in a lesson panel: a card showing the thumbnail of the exercise's own
// scene with its short name underneath. Pressing the card says the exercise's name; the card
// is the panel's button (its tap opens the exercise, once the name is said).
SceneObject& exercise_card(Kit& kit, SceneObject& panel, const frame::Exercise& row, Vec2 pos, Vec2 size);

// A lesson's card on the menu: the thumbnails of its first exercises, one over the other, and its
// number (or "A-Z") underneath; a tap says the lesson's name (the caller binds what it opens).
SceneObject& lesson_card(Kit& kit, const std::string& name, Vec2 pos, Vec2 size, const std::string& caption,
                         const std::vector<const frame::Exercise*>& entries, const std::string& clip);

// The size of a card's picture that fits a card of `card` size (16:9, like the thumbnails).
Vec2 card_picture_size(Vec2 card);

}  // namespace quorin::scenes
