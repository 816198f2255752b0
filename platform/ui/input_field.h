// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/tracked.h"
#include "platform/ui/text.h"

namespace quorin {

// A text entry box. Its text is shown through `text_component` (usually the child "Text"),
// updated as soon as the text changes.
class InputField : public Component {
public:
    QUORIN_COMPONENT(InputField)

    bool interactable = true;
    int character_limit = 0;  // 0: no limit, in characters (UTF-8 code points)
    // When set (a password entry), the shown text is this once per character; text() is not.
    std::string mask_character;
    Ref<Text> text_component;
    Ref<Text> placeholder;

    Event<std::string> on_value_changed;
    Event<std::string> on_end_edit;

    const std::string& text() const { return text_; }
    // Replaces the text at once (a paste or the code), notifying value-changed listeners.
    void set_text(std::string text);
    // Sets the text without notifying anyone.
    void set_text_without_notify(std::string text);

    // Can it take the keyboard now?
    bool can_edit() const { return interactable && active_and_enabled(); }
    // Focus: the field that receives typing. Selecting makes it the selected object.
    bool select();
    bool focused() const { return focused_; }
    // One typed piece of UTF-8 text (a character or an IME commit); ignored when not editable.
    bool type(const std::string& utf8);
    // Deletes the last character.
    bool backspace();
    // Ends editing: drops the focus and dispatches on_end_edit with the text. Nothing happens
    // when the field cannot be edited.
    bool end_edit();

private:
    void show();
    std::string text_;
    bool focused_ = false;
};

}  // namespace quorin
