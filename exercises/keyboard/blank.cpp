// SPDX-License-Identifier: Apache-2.0
#include "exercises/keyboard/blank.h"

#include "platform/ui/event_trigger.h"
#include "platform/ui/input_field.h"

namespace quorin::keyboard {

// Reaches a blank's text by child name or by child index, and locks a blank by disabling the input
// field and event trigger on the blank object itself.
Text& blank_text(SceneObject& blank) { return blank.child("Text").require<Text>(); }

Text& blank_label(SceneObject& blank) { return blank.child(1).require<Text>(); }

void disable_input(SceneObject& blank) { blank.require<InputField>().set_enabled(false); }

void disable_trigger(SceneObject& blank) { blank.require<EventTrigger>().set_enabled(false); }

void lock_blank(SceneObject& blank) {
    disable_input(blank);
    disable_trigger(blank);
}

void lock_blanks(const std::vector<Ref<SceneObject>>& blanks) {
    // Blanks ahead of one that throws stay locked.
    for (const auto& b : blanks) lock_blank(*b);  // a reference not set throws
}

// Zero or negative times gives an empty string.
std::string repeated(const std::string& s, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += s;
    return out;
}

}  // namespace quorin::keyboard
