// SPDX-License-Identifier: Apache-2.0
#pragma once
// The grown-ups' gate on a button: its question panel (over everything made before it) and the
// "Resting" sign shown on the button while the gates rest after a wrong answer.
namespace quorin {
class SceneObject;
struct Vec2;
}  // namespace quorin

namespace quorin::shell {
class GrownUpsGate;
}

namespace quorin::scenes {
class Kit;

// A dim veil over the screen that keeps taps off what lies behind a panel.
void gate_veil(Kit& kit, SceneObject& parent);
// A framed card, returned filled.
SceneObject& gate_card(Kit& kit, SceneObject& parent, const char* name, Vec2 pos, Vec2 size);

// Adds the gate to `button` (`hold`: held for two seconds first, else asked on a tap, which the
// caller binds to Ask) with the question panel "GateQuestion".
shell::GrownUpsGate& add_gate(Kit& kit, SceneObject& button, Vec2 button_size, bool hold);

}  // namespace quorin::scenes
