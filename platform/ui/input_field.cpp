// SPDX-License-Identifier: Apache-2.0
#include "platform/ui/input_field.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/core/utf8.h"

namespace quorin {

namespace {
// Keeps at most `limit` code points.
std::string clip_utf8(const std::string& s, int limit) {
    if (limit <= 0) return s;
    std::size_t i = 0;
    // Steps by whole code points, so the cut never falls inside one; a text shorter than the limit
    // ends the loop early and is kept whole.
    for (int n = 0; n < limit && i < s.size(); ++n) i = utf8_next(s, i);
    return s.substr(0, i);
}
}  // namespace

void InputField::show() {
    if (Text* t = text_component.get()) {
        if (mask_character.empty()) {
            t->set_text(text_);
        } else {
            std::string shown;
            // Counts code points, not bytes, so a two-byte letter shows one mask.
            for (std::size_t n = utf8_length(text_); n > 0; --n) shown += mask_character;
            t->set_text(std::move(shown));
        }
    }
    if (Text* p = placeholder.get()) p->object().set_active(text_.empty());
}

void InputField::set_text_without_notify(std::string text) {
    text_ = clip_utf8(text, character_limit);
    show();
}

void InputField::set_text(std::string text) {
    std::string clipped = clip_utf8(text, character_limit);
    // Compared after clipping: with a limit of 3, "abc" plus "d" clips back to "abc", so nothing
    // is redrawn and no listener is told.
    if (clipped == text_) return;
    text_ = std::move(clipped);
    show();
    on_value_changed.dispatch(engine(), text_);
}

bool InputField::select() {
    if (!can_edit()) return false;
    focused_ = true;
    engine().set_selected(&object());
    return true;
}

bool InputField::type(const std::string& utf8) {
    if (!can_edit()) return false;
    focused_ = true;
    // The result is true even when the limit drops the new text; false means only that the field
    // could not be edited.
    set_text(text_ + utf8);
    return true;
}

bool InputField::backspace() {
    if (!can_edit() || text_.empty()) return false;
    // Cuts at the start of the last code point, so a multi-byte character goes in one press.
    set_text(text_.substr(0, utf8_previous(text_, text_.size())));
    return true;
}

bool InputField::end_edit() {
    if (!can_edit()) return false;
    focused_ = false;
    on_end_edit.dispatch(engine(), text_);
    return true;
}

}  // namespace quorin
