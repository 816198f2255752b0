// SPDX-License-Identifier: Apache-2.0
#pragma once
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/resources.h"

namespace quorin {

// A tappable control. A click runs the bound handlers with the button's object selected.
class Button : public Component {
public:
    QUORIN_COMPONENT(Button)

    bool interactable = true;
    Event<> on_click;
    // Pictures drawn in place of `looks.normal` while pressed and while not interactable (the
    // scene kit sets them); without one, the object's picture is shaded instead.
    struct Looks {
        SpriteRef normal, pressed, disabled;
    } looks;

    // Would a finger's tap reach it now?
    bool can_click() const;
    // A finger's click: nothing when it cannot be clicked; otherwise selects the object and
    // dispatches on_click. Returns whether it was delivered.
    bool click();

    // Pressed look while a pointer is down on it.
    bool pressed() const { return pressed_; }
    void set_pressed(bool p) { pressed_ = p; }

private:
    bool pressed_ = false;
};

}  // namespace quorin
