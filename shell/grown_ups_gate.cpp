// SPDX-License-Identifier: Apache-2.0
#include "shell/grown_ups_gate.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/ui/line.h"
#include "platform/ui/text.h"

namespace quorin::shell {

namespace {
// Runs the gate from the first touch to the open panel. On a hold gate PointerDown starts the
// timer, and on_frame fills the ring and calls Ask when the time is up. Ask draws a question and
// shows it; Press feeds digits to answer_ until it reports Right, which shows the panel and runs
// on_open, or Wrong, which starts the rest that blocks PointerDown and Ask. answer_ is filled by
// Ask and emptied by the deciding Press or by Close.
constexpr int kRingPoints = 48;
constexpr float kRingRadius = 98;  // just round the 170-unit button, clear of the screen edge
}  // namespace

bool GrownUpsGate::resting() const { return gate_rest(engine()).resting(engine().clock().time()); }

// The builder makes the question and the panel inactive: a button that first shows later starts
// after a tap may already have asked.
void GrownUpsGate::on_start() {
    if (Ring.get()) draw_ring(0);
    on_frame();
}

void GrownUpsGate::PointerDown() {
    // A tap gate has hold false and never starts the timer; an open question or panel also keeps a
    // new hold from starting.
    if (!hold || resting() || Question->active_self() || (Panel.get() && Panel->active_self())) return;
    holding_ = true;
    held_ = 0;
}

void GrownUpsGate::PointerUp() {
    holding_ = false;
    held_ = 0;
    if (Ring.get()) draw_ring(0);
}

void GrownUpsGate::on_frame() {
    if (SceneObject* r = Resting.get()) r->set_active(resting());
    if (!holding_) return;
    held_ += engine().clock().delta();
    if (held_ + 1e-9 < kGateHoldSeconds) {  // frame steps of 1/60 s add up to 2 s exactly
        draw_ring(held_ / kGateHoldSeconds);
        return;
    }
    // Ends the hold before asking, so a finger that stays down does not count on towards a second
    // question.
    holding_ = false;
    held_ = 0;
    draw_ring(0);
    Ask();
}

void GrownUpsGate::Ask() {
    if (resting() || Question->active_self()) return;
    question_ = draw_gate_question(engine().random());
    answer_.emplace(question_);
    Question->child("Prompt").require<Text>().set_text(question_.text);
    engine().log().write("grown-ups' gate asks: " + question_.text);  // what the screen shows
    show_entered();
    Question->set_active(true);
}

void GrownUpsGate::Press(int digit) {
    // A key tapped after the question has closed is ignored, and answer_ is not read while empty.
    if (!Question->active_self() || !answer_) return;
    const GateAnswer::Result r = answer_->press(digit);
    show_entered();
    if (r == GateAnswer::Result::More) return;
    Question->set_active(false);
    answer_.reset();
    if (r == GateAnswer::Result::Wrong) {
        gate_rest(engine()).start(engine().clock().time());
        // Updates the Resting mark at once instead of a frame later; the rest must already have
        // started.
        on_frame();
        return;
    }
    // The panel is shown first, so handlers of on_open find it active.
    if (SceneObject* p = Panel.get()) p->set_active(true);
    on_open.dispatch(engine());
}

void GrownUpsGate::show_entered() {
    std::string shown;
    const int n = answer_ ? answer_->entered() : 0;
    for (int i = 0; i < kGateDigits; ++i) {
        if (i) shown += "  ";
        shown += i < n ? std::to_string(question_.digits[static_cast<std::size_t>(i)]) : "_";
    }
    Question->child("Entered").require<Text>().set_text(shown);
}

void GrownUpsGate::Close() {
    Question->set_active(false);
    answer_.reset();
    if (SceneObject* p = Panel.get()) p->set_active(false);
}

void GrownUpsGate::draw_ring(double fraction) {
    Line& line = Ring->require<Line>();
    // Rounds up, so the first piece shows as soon as any time has passed. Points run clockwise
    // from the top: a fraction of 0.5 gives n = 24, 25 points and an end at the bottom.
    const int n = static_cast<int>(std::ceil(fraction * kRingPoints));
    Ring->set_active(n > 0);
    line.points.clear();
    for (int k = 0; k <= n; ++k) {
        const double a = M_PI / 2 - 2 * M_PI * std::min(1.0, static_cast<double>(k) / kRingPoints);
        line.points.push_back({kRingRadius * static_cast<float>(std::cos(a)), kRingRadius * static_cast<float>(std::sin(a)), 0});
    }
    // At n = 0 there is only the top point; doubling it keeps at least two points in the line.
    if (line.points.size() < 2) line.points.push_back(line.points.back());
}

void GrownUpsGate::describe(Members& m) {
    m.operation("PointerDown", [this] { PointerDown(); });
    m.operation("PointerUp", [this] { PointerUp(); });
    m.operation("Ask", [this] { Ask(); });
    // The digit is captured by value, since the operation runs after the loop variable is gone.
    for (int d = 0; d <= 9; ++d) m.operation("Press" + std::to_string(d), [this, d] { Press(d); });
    m.operation("Close", [this] { Close(); });
}

}  // namespace quorin::shell
