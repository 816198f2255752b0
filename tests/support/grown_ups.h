#pragma once
// Opens the menu's grown-ups' corner as a parent does: holds the button past the gate's time,
// then taps the choice that answers the question. Returns whether the panel opened.
#include <string>

#include "platform/testing/harness.h"
#include "platform/ui/event_trigger.h"
#include "shell/grown_ups_gate.h"

namespace quorin::test_support {

inline bool open_grown_ups(Harness& h) {
    if (!h.pointer(EventTrigger::Kind::down, "GrownUps")) return false;
    h.wait(quorin::shell::kGateHoldSeconds + 0.05);
    h.pointer(EventTrigger::Kind::up, "GrownUps");
    const auto& q = h.get<quorin::shell::GrownUpsGate>("GrownUps").question();
    for (int i = 0; i < 4; ++i)
        if (q.choices[static_cast<std::size_t>(i)] == q.answer) h.tap("Choice" + std::to_string(i + 1));
    SceneObject* panel = h.resolve("GrownUpsPanel");
    return panel && panel->active_self();
}

}  // namespace quorin::test_support
