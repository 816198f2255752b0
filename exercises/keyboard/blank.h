// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <string>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/ui/text.h"

// What every keyboard exercise does with a blank: an object carrying an input field and an
// event trigger, whose child "Text" (child index 1) shows what was typed.
namespace quorin::keyboard {

// The text component that shows the blank's content, found by the name "Text".
Text& blank_text(SceneObject& blank);
// The text component at child index 1, where given letters are written.
Text& blank_label(SceneObject& blank);

void disable_input(SceneObject& blank);
void disable_trigger(SceneObject& blank);
// Locks a blank: input field, then event trigger, so it can be neither edited nor tapped.
void lock_blank(SceneObject& blank);
// Locks the listed blanks in order.
void lock_blanks(const std::vector<Ref<SceneObject>>& blanks);

// The text written `times` times in a row.
std::string repeated(const std::string& s, int times);

}  // namespace quorin::keyboard
