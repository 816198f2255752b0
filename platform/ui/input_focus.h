// SPDX-License-Identifier: Apache-2.0
#pragma once
#include <string>

#include "platform/core/tracked.h"
#include "platform/ui/input_field.h"

namespace quorin {

class Engine;

// The input field that takes the keyboard: one per engine, whichever keyboard types (a hardware
// one through the front end or the harness, or the on-screen one). Moving the focus ends the
// edit of the field that had it before the new one is selected.
class InputFocus {
public:
    // The focused field; none once its edit has ended by any path.
    InputField* field() const;
    // Focus to `field` (nullptr: none). A field that cannot be edited takes no focus.
    void set(InputField* field);
    // Focus to `field` with no end of edit for the field that had it: the harness's direct
    // typing, where tests end edits themselves.
    void take(InputField* field);
    // The keyboard's text path: typed text, delete and Enter, for the focused field.
    bool type(const std::string& utf8);
    bool backspace();
    void end_edit() { set(nullptr); }

private:
    Ref<InputField> field_;
};

InputFocus& input_focus(Engine& engine);

}  // namespace quorin
