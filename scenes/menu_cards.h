#pragma once
#include "platform/core/math.h"

namespace quorin {
class SceneObject;
struct SceneEntry;
}

namespace quorin::scenes {

class Kit;

// An exercise's entry in a lesson panel: a card showing the thumbnail of the exercise's own
// scene with its short name underneath. Pressing the card says the exercise's name; the card
// is the panel's button (its tap opens the exercise). A scene without a row in the exercise
// table gets a plain card with its menu label.
SceneObject& exercise_card(Kit& kit, SceneObject& panel, const SceneEntry& entry, Vec2 pos, Vec2 size);

// The size of a card's picture that fits a card of `card` size (16:9, like the thumbnails).
Vec2 card_picture_size(Vec2 card);

}  // namespace quorin::scenes
