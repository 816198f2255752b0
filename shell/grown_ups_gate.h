// SPDX-License-Identifier: Apache-2.0
#pragma once
// The grown-ups' gate: a question that needs reading (three digits named in words, tapped in
// order on a pad of ten) in front of what a child should not do alone. The menu's corner is held
// for two seconds while its ring fills before it asks; a button that sends something out of the
// app asks when tapped. A right answer opens the panel and runs `on_open`; a wrong digit closes
// the question and rests every gate for a minute, shown on the button.
#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/scene_object.h"
#include "shell/gate_code.h"

namespace quorin::shell {

inline constexpr double kGateHoldSeconds = 2.0;

class GrownUpsGate : public Component {
public:
    QUORIN_COMPONENT(GrownUpsGate)

    Ref<SceneObject> Ring;      // a hold gate's line round the button, growing while held
    Ref<SceneObject> Question;  // the question panel: texts "Prompt" and "Entered", keys "Digit0".."Digit9"
    Ref<SceneObject> Panel;     // what opens (the grown-ups' panel); may be empty
    Ref<SceneObject> Resting;   // shown on the button while the gates rest
    bool hold = true;           // false: a tap (Ask) asks at once
    Event<> on_open;

    void PointerDown();
    void PointerUp();
    void Ask();
    void Press(int digit);
    void Close();

    void on_start() override;
    void on_frame() override;
    void describe(Members& m) override;

    double held() const { return held_; }
    const GateQuestion& question() const { return question_; }
    bool resting() const;

private:
    void draw_ring(double fraction);
    void show_entered();
    bool holding_ = false;
    double held_ = 0;
    GateQuestion question_;
    std::optional<GateAnswer> answer_;
};

}  // namespace quorin::shell
