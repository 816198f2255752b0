// SPDX-License-Identifier: Apache-2.0
#pragma once
// The grown-ups' gate answered as a parent does: the digits its question names, tapped in order
// on the pad; or the menu's corner the whole way, held past the gate's time first.
#include <string>

#include "platform/testing/harness.h"
#include "platform/ui/event_trigger.h"
#include "shell/grown_ups_gate.h"

namespace quorin::test_support {

// Answers the question of the gate on `gate_object`; returns whether the question closed
// without resting the gates.
inline bool answer_gate(Harness& h, const std::string& gate_object) {
    SceneObject* question = h.resolve("GateQuestion");
    if (!question || !question->active_self()) return false;
    const auto& q = h.get<quorin::shell::GrownUpsGate>(gate_object).question();
    for (int d : q.digits) h.tap("Digit" + std::to_string(d));
    return !question->active_self() && !h.get<quorin::shell::GrownUpsGate>(gate_object).resting();
}

inline bool open_grown_ups(Harness& h) {
    if (!h.pointer(EventTrigger::Kind::down, "GrownUps")) return false;
    h.wait(quorin::shell::kGateHoldSeconds + 0.05);
    h.pointer(EventTrigger::Kind::up, "GrownUps");
    answer_gate(h, "GrownUps");
    SceneObject* panel = h.resolve("GrownUpsPanel");
    return panel && panel->active_self();
}

}  // namespace quorin::test_support
