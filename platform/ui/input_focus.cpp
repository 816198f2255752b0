// SPDX-License-Identifier: Apache-2.0
#include "platform/ui/input_focus.h"

#include "platform/core/engine.h"

namespace quorin {

// Routes typed text and deletes to the one field holding the keyboard, and reports false when
// there is none. The stored reference can outlast an edit, so readers go through field(), which
// also checks the field's own focus flag.
InputFocus& input_focus(Engine& engine) { return engine.services().state<InputFocus>(); }

InputField* InputFocus::field() const {
    InputField* f = field_.get();
    return f && f->focused() ? f : nullptr;
}

void InputFocus::set(InputField* field) {
    InputField* old = field_.get();
    if (old == field) {
        if (field && !field->select()) field_ = nullptr;  // locked since it took the focus
        return;
    }
    // Replaced first, so code reached from end_edit() no longer finds the old field here.
    field_ = field;
    if (old && old->focused()) old->end_edit();  // an edit that already ended ends once
    if (field && !field->select()) field_ = nullptr;
}

void InputFocus::take(InputField* field) { field_ = field && field->select() ? field : nullptr; }

bool InputFocus::type(const std::string& utf8) {
    InputField* f = field();
    return f && f->type(utf8);
}

bool InputFocus::backspace() {
    InputField* f = field();
    return f && f->backspace();
}

}  // namespace quorin
