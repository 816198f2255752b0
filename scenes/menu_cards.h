#pragma once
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
// is the panel's button (its tap opens the exercise).
SceneObject& exercise_card(Kit& kit, SceneObject& panel, const frame::Exercise& row, Vec2 pos, Vec2 size);

// The size of a card's picture that fits a card of `card` size (16:9, like the thumbnails).
Vec2 card_picture_size(Vec2 card);

}  // namespace quorin::scenes
