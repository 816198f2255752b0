// SPDX-License-Identifier: Apache-2.0
#include "platform/ui/event_trigger.h"

#include "platform/core/engine.h"

namespace quorin {

// deliver checks that the trigger can receive, then dispatches the event that this lookup picks
// for the kind; parse_pointer_kind turns a word into such a kind.
Event<>& EventTrigger::event(Kind kind) {
    switch (kind) {
        case Kind::enter: return pointer_enter;
        case Kind::exit: return pointer_exit;
        case Kind::down: return pointer_down;
        case Kind::up: return pointer_up;
        case Kind::click: return pointer_click;
        case Kind::begin_drag: return begin_drag;
        case Kind::drag: return drag;
        case Kind::end_drag: return end_drag;
    }
    // Reached just for a value outside the enumerators, since a reference must still be returned.
    return pointer_click;
}

bool EventTrigger::deliver(Kind kind) {
    // The result tells whether the trigger could receive, not whether a handler was bound.
    if (!active_and_enabled()) return false;
    event(kind).dispatch(engine());
    return true;
}

// The match is exact, so "Drag" is unknown; out is written on a match and otherwise keeps the
// caller's value.
bool parse_pointer_kind(const std::string& w, EventTrigger::Kind& out) {
    using K = EventTrigger::Kind;
    static const std::pair<const char*, K> names[] = {
        {"enter", K::enter}, {"exit", K::exit}, {"down", K::down}, {"up", K::up}, {"click", K::click},
        {"begin_drag", K::begin_drag}, {"drag", K::drag}, {"end_drag", K::end_drag}};
    for (auto& [n, k] : names)
        if (w == n) {
            out = k;
            return true;
        }
    return false;
}

}  // namespace quorin
