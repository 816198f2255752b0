#pragma once
// The grown-ups' gate: hold the button for two seconds while its ring fills, then answer a
// question that needs reading. A right answer opens the grown-ups' panel; a wrong one, or
// letting go early, closes everything again.
#include <array>
#include <string>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace quorin {
class Random;
}

namespace quorin::shell {

inline constexpr double kGateHoldSeconds = 2.0;

// "Tap the number seven" among four different digits, one of them seven.
struct GateQuestion {
    int answer = 0;
    std::array<int, 4> choices{};
    std::string text;
};
GateQuestion draw_gate_question(Random& random);

class GrownUpsGate : public Component {
public:
    QUORIN_COMPONENT(GrownUpsGate)

    Ref<SceneObject> Ring;      // a line drawn round the button, growing while held
    Ref<SceneObject> Question;  // the question panel: texts "Prompt" and "Choice1".."Choice4"
    Ref<SceneObject> Panel;     // the grown-ups' panel

    void PointerDown();
    void PointerUp();
    // Answers the question with the digit shown on choice i (1..4).
    void Choose(int i);
    void Close();

    void on_start() override;
    void on_frame() override;
    void describe(Members& m) override;

    double held() const { return held_; }
    const GateQuestion& question() const { return question_; }

private:
    void draw_ring(double fraction);
    void ask();
    bool holding_ = false;
    double held_ = 0;
    GateQuestion question_;
};

}  // namespace quorin::shell
