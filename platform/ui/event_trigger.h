// SPDX-License-Identifier: Apache-2.0
#pragma once
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"

namespace quorin {

// Pointer events of one object, bound by the scene: enter, exit, down, up, click and dragging.
// Nothing is delivered while the component is disabled or its object inactive.
class EventTrigger : public Component {
public:
    QUORIN_COMPONENT(EventTrigger)

    Event<> pointer_enter, pointer_exit, pointer_down, pointer_up, pointer_click;
    Event<> begin_drag, drag, end_drag;

    enum class Kind { enter, exit, down, up, click, begin_drag, drag, end_drag };
    // Delivers one event; false when the trigger cannot receive it now.
    bool deliver(Kind kind);
    Event<>& event(Kind kind);
};

// "enter", "exit", ... ; false for an unknown word.
bool parse_pointer_kind(const std::string& word, EventTrigger::Kind& out);

}  // namespace quorin
