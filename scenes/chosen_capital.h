// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <string>

namespace quorin {
class SceneObject;
}

namespace quorin::scenes {

class Kit;

// Makes a capital button show when it is chosen and waits for its partner: a gold ring and a
// raised look (see ChosenMark). Call it after the capital's other children are made, so their
// places among its children stay as they are.
void show_when_chosen(Kit& kit, SceneObject& capital, std::string group = "capitals");

}  // namespace quorin::scenes
